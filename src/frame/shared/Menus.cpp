/*
 * Routes the other windows' reads and writes of main-window state through one MainFrame, whose
 * QPointer fields the main window fills as it is built. Every helper here allows for a missing
 * item: setChecked does nothing with a null action and isChecked counts it as unchecked. So with
 * no main window, the level and dialog reads find nothing checked and the document hooks return
 * nullptr, while showColours stays true. The takhrij level, the search dialog and the print and
 * colour options are all read from the items when they are needed, not cached.
 */
#include "frame/shared/Menus.h"

#include "frame/shared/Module1.h"
#include "frame/shared/StatusBar.h"

namespace shared {

namespace {

void setChecked(QAction *item, bool checked)
{
    if (item)
        item->setChecked(checked);
}

bool isChecked(const QAction *item)
{
    return item && item->isChecked();
}

} // namespace

QString mainCaption()
{
    return QStringLiteral("مكتبة الزمركي - الشاشة الرئيسية");
}

QString programTitle()
{
    return QStringLiteral("مكتبة الزمركي ");
}

MainFrame &mainFrame()
{
    // A function-local static, built on the first call and shared by every caller after it; its
    // QPointer members become null by themselves when the registered objects are destroyed.
    static MainFrame frame;
    return frame;
}

void clear_status()
{
    MainFrame &f = mainFrame();
    if (f.sbr) {
        // Panels are indexed from 1, as StatusBar uses them; panel 1 is kept, and an index past
        // the bar's count is ignored by setText.
        for (int i = 2; i <= 5; ++i)
            f.sbr->setText(i, QString());
    }
    setMainCaption(mainCaption());
}

void setMainCaption(const QString &caption)
{
    if (QWidget *w = mainFrame().window)
        w->setWindowTitle(caption);
}

void clear_open_menus()
{
    MainFrame &f = mainFrame();
    setChecked(f.open_advance, false);
    setChecked(f.open_fast, false);
    setChecked(f.open_near, false);
}

void clear_takh_menus()
{
    MainFrame &f = mainFrame();
    // data() gives each QPointer as a raw pointer, null when that item was never registered or is
    // gone, so the list has one element type.
    for (QAction *item : {f.e25.data(), f.e50.data(), f.e75.data(), f.e90.data()})
        setChecked(item, false);
}

std::optional<qint16> get_takh_level()
{
    const MainFrame &f = mainFrame();
    // Checked in the order 25, 50, 75, 90, and the first checked item wins: with e50 and e90 both
    // checked the result is 3.
    if (isChecked(f.e25))
        return 2;
    if (isChecked(f.e50))
        return 3;
    if (isChecked(f.e75))
        return 4;
    if (isChecked(f.e90))
        return 5;
    return std::nullopt;
}

void enable_takh_menus(bool enabled)
{
    MainFrame &f = mainFrame();
    for (QAction *item : {f.e25.data(), f.e50.data(), f.e75.data(), f.e90.data()}) {
        if (item)
            item->setEnabled(enabled);
    }
}

void set_search_form()
{
    const MainFrame &f = mainFrame();
    QString &form = module1().search_form;
    // The first checked item of the three wins.
    if (isChecked(f.open_advance))
        form = QStringLiteral("form3");
    else if (isChecked(f.open_fast))
        form = QStringLiteral("form6");
    else if (isChecked(f.open_near))
        form = QStringLiteral("form7");
}

bool quickPrint()
{
    return isChecked(mainFrame().iqprint);
}

bool showColours()
{
    // Colouring is on by design; without a main window (a window tested alone) it stays on.
    const QAction *item = mainFrame().italween;
    return !item || item->isChecked();
}

QMdiSubWindow *addDocumentWindow(QWidget *w)
{
    const MainFrame &f = mainFrame();
    // An empty std::function means the main window has not registered that hook.
    return f.addDocument ? f.addDocument(w) : nullptr;
}

QWidget *activeDocumentWindow()
{
    const MainFrame &f = mainFrame();
    return f.activeDocument ? f.activeDocument() : nullptr;
}

} // namespace shared
