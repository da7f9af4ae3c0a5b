#include "frame/MainWindow.h"

#include "db/Convert.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "frame/Arrange.h"
#include "frame/Exits.h"
#include "frame/Splash.h"
#include "frame/TextCollection.h"
#include "frame/Wiring.h"
#include "frame/shared/Menus.h"
#include "frame/shared/Module1.h"
#include "frame/shared/Prompts.h"
#include "frame/shared/SearchHub.h"
#include "frame/shared/Services.h"
#include "frame/shared/StatusBar.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

namespace frame {

namespace {

const QString kExitPanelText = QStringLiteral("خروج");

// A command that the old program left without handling would have ended it
// with a runtime error; here the error is shown and the program goes on.
template<class F>
void guarded(QWidget *parent, F &&command)
{
    try {
        command();
    } catch (const db::Error &e) {
        shared::info(parent,
                     QStringLiteral("رقم  الخطأ : ") + QString::number(e.number()) + QLatin1Char('\n')
                         + QStringLiteral("وصف الخطأ : ") + e.description(),
                     QStringLiteral("خطأ"), shared::Icon::Critical);
    }
}

// Commands whose window may close itself while it opens: errors are ignored.
void quietly(const std::function<void()> &command)
{
    if (!command)
        return;
    try {
        command();
    } catch (const std::exception &) {
    }
}

QBrush backgroundBrush()
{
    QLinearGradient g(0, 0, 1, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, QColor(0x2E, 0x5E, 0x55));
    g.setColorAt(1, QColor(0x12, 0x33, 0x2E));
    return QBrush(g);
}

void putOnClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMdi"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(shared::mainCaption());

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    m_area->setBackground(backgroundBrush());
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);

    m_sbr = new shared::StatusBar({
                                      {QStringLiteral("iexit"), kExitPanelText, true, 0, 50},
                                      {QString(), QString(), true, 3, 0},
                                      {QString(), QString(), true, 2, 0},
                                      {QString(), QString(), true, 3, 0},
                                      {QString(), QString(), false, 2, 0},
                                  },
                                  this);
    m_sbr->setObjectName(QStringLiteral("sbr"));
    setStatusBar(m_sbr);

    m_menu = std::make_unique<MainMenu>(menuBar());

    // The main window fills the 800 x 600 design screen.
    m_layout.setWindow({0, 0, 12000, 9000});
    m_layout.applyWindow();

    connectCommands();
    registerFrame();
    refreshCommands();
}

MainWindow::~MainWindow()
{
    shared::MainFrame &f = shared::mainFrame();
    f.addDocument = nullptr;
    f.activeDocument = nullptr;
}

void MainWindow::registerFrame()
{
    shared::MainFrame &f = shared::mainFrame();
    f.window = this;
    f.sbr = m_sbr;
    f.e25 = m_menu->e25;
    f.e50 = m_menu->e50;
    f.e75 = m_menu->e75;
    f.e90 = m_menu->e90;
    f.open_advance = m_menu->open_advance;
    f.open_fast = m_menu->open_fast;
    f.open_near = m_menu->open_near;
    f.iqprint = m_menu->iqprint;
    f.italween = m_menu->italween;
    f.ika = m_menu->ika;
    f.addDocument = [this](QWidget *w) -> QMdiSubWindow * {
        QMdiSubWindow *sub = m_area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return sub;
    };
    f.activeDocument = [this]() -> QWidget * {
        QMdiSubWindow *sub = activeSubWindow();
        return sub ? sub->widget() : nullptr;
    };
}

void MainWindow::connectCommands()
{
    MainMenu &m = *m_menu;
    using shared::DialogKind;
    auto showDialog = [](DialogKind kind) {
        if (const auto &show = shared::searchHub().showDialog)
            show(kind);
    };

    connect(m.mnumain2, &QAction::triggered, this, [this] {
        quietly(shared::services().hideAdvanced);
        if (QMdiSubWindow *sub = activeSubWindow())
            sub->showMinimized();
    });
    connect(m.icom, &QAction::triggered, this, [] { quietly(shared::services().showComments); });
    connect(m.mnuend, &QAction::triggered, this, &MainWindow::exitNow);

    connect(m.mnusearch, &QAction::triggered, this, [=] { showDialog(DialogKind::Advanced); });
    connect(m.ifast, &QAction::triggered, this, [=] { showDialog(DialogKind::Fast); });
    connect(m.itaka, &QAction::triggered, this, [=] { showDialog(DialogKind::Near); });
    connect(m.isfile, &QAction::triggered, this, [] { quietly(shared::services().showSavedResults); });

    connect(m.mnufile, &QAction::triggered, this, &MainWindow::collectText);
    connect(m.mnuclip, &QAction::triggered, this, &MainWindow::copyCollection);

    connect(m.ifoont, &QAction::triggered, this, [] {
        if (const auto &show = shared::services().showFontDialog)
            show();
    });
    connect(m.iqprint, &QAction::triggered, this, &MainWindow::toggleQuickPrint);
    connect(m.open_advance, &QAction::triggered, this,
            [this] { CHange_default_Seach(m_menu->open_advance, QStringLiteral("form3")); });
    connect(m.open_fast, &QAction::triggered, this,
            [this] { CHange_default_Seach(m_menu->open_fast, QStringLiteral("form6")); });
    connect(m.open_near, &QAction::triggered, this,
            [this] { CHange_default_Seach(m_menu->open_near, QStringLiteral("form7")); });
    connect(m.e25, &QAction::triggered, this, [this] { SET_E_takh_Percent(m_menu->e25, 2); });
    connect(m.e50, &QAction::triggered, this, [this] { SET_E_takh_Percent(m_menu->e50, 3); });
    connect(m.e75, &QAction::triggered, this, [this] { SET_E_takh_Percent(m_menu->e75, 4); });
    connect(m.e90, &QAction::triggered, this, [this] { SET_E_takh_Percent(m_menu->e90, 5); });

    connect(m.imax, &QAction::triggered, this, [this] {
        if (QMdiSubWindow *sub = activeSubWindow())
            sub->showMaximized();
    });
    connect(m.imin, &QAction::triggered, this, [this] {
        if (QMdiSubWindow *sub = activeSubWindow())
            sub->showMinimized();
    });
    connect(m.iclose_all, &QAction::triggered, this, &MainWindow::closeAll);
    connect(m.iicon, &QAction::triggered, this, [this] { arrangeIcons(*m_area); });
    connect(m.itata, &QAction::triggered, m_area, &QMdiArea::cascadeSubWindows);
    connect(m.itaga, &QAction::triggered, this, [this] { tileHorizontally(*m_area); });
    connect(m.itaga2, &QAction::triggered, this, [this] { tileVertically(*m_area); });
    connect(m.iactive, &QMenu::aboutToShow, this, &MainWindow::fillWindowList);

    connect(m.mnuabout, &QAction::triggered, this, [] {
        if (const auto &show = shared::services().showAbout)
            show();
    });
    connect(m.icopy1, &QAction::triggered, this, &MainWindow::copyPopup);

    for (QMenu *top : {m.mnumain, m.mnusear, m.ikedmah, m.mnuhelp})
        connect(top, &QMenu::aboutToShow, this, &MainWindow::refreshCommands);

    connect(m_sbr, &shared::StatusBar::panelClicked, this, [this](int index) {
        if (m_sbr->text(index) == kExitPanelText)
            exitNow();
    });
}

void MainWindow::refreshCommands()
{
    const shared::Services &s = shared::services();
    const bool dialogs = static_cast<bool>(shared::searchHub().showDialog);
    m_menu->mnusearch->setEnabled(dialogs);
    m_menu->ifast->setEnabled(dialogs);
    m_menu->itaka->setEnabled(dialogs);
    m_menu->isfile->setEnabled(static_cast<bool>(s.showSavedResults));
    m_menu->icom->setEnabled(static_cast<bool>(s.showComments));
    m_menu->ifoont->setEnabled(static_cast<bool>(s.showFontDialog));
    m_menu->mnuabout->setEnabled(static_cast<bool>(s.showAbout));
}

void MainWindow::showEvent(QShowEvent *event)
{
    refreshCommands();
    QMainWindow::showEvent(event);
}

QMdiSubWindow *MainWindow::activeSubWindow() const
{
    // The frame's own notion of the active window, also while the
    // application itself is in the background.
    return m_area->currentSubWindow();
}

MainWindow::ChangeResult MainWindow::ChangeRes(int w, int h, int bpp)
{
    platform::DisplayModeSwitcher &display = platform::displayModeSwitcher();
    ChangeResult result;
    result.test = display.test(w, h, bpp);
    switch (result.test) {
    case platform::DisplayModeSwitcher::Test::CanSet:
        result.applied = display.apply(w, h, bpp);
        break;
    case platform::DisplayModeSwitcher::Test::RestartNeeded: {
        // The machine is never restarted from here; either answer goes on.
        shared::Message question;
        question.text = QStringLiteral("لا بد من إعادة تشغيل الجهاز ، هل تود المتابعة");
        question.title = QStringLiteral("إعادة التشغيل");
        question.buttons = shared::Buttons::YesNo;
        question.defaultAnswer = shared::Answer::Yes;
        question.rightToLeft = false;
        shared::ask(this, question);
        break;
    }
    case platform::DisplayModeSwitcher::Test::CannotSet:
        break;
    }
    return result;
}

bool MainWindow::SetKbLayout(const QString &layoutId)
{
    return platform::activateKeyboardLayout(layoutId);
}

void MainWindow::setBookMenus(const BookMenus &menus)
{
    auto fill = [this](QMenu *menu, QMap<qint16, QAction *> &array, const BookMenu &items) {
        for (const BookMenuItem &item : items) {
            QAction *a = MainMenu::addBook(menu, array, item.order_id, item.caption);
            const qint16 id = item.order_id;
            connect(a, &QAction::triggered, this, [this, id] { bookClicked(id); });
        }
    };
    fill(m_menu->ikotoob, m_menu->Mainkotob, menus.kotob);
    fill(m_menu->ihadith, m_menu->MainHadith, menus.hadith);
}

void MainWindow::applySavedOptions(const SavedOptions &o)
{
    shared::Module1 &m = shared::module1();
    m.font_name = o.font_name;
    m.font_size = o.font_size;
    m.font_bold = o.font_bold;
    m.font_italic = o.font_italic;

    shared::clear_open_menus();
    if (o.search == u"form6")
        m_menu->open_fast->setChecked(true);
    else if (o.search == u"form3")
        m_menu->open_advance->setChecked(true);
    else if (o.search == u"form7")
        m_menu->open_near->setChecked(true);
    shared::set_search_form();

    shared::clear_takh_menus();
    if (o.takh == u"2")
        m_menu->e25->setChecked(true);
    else if (o.takh == u"3")
        m_menu->e50->setChecked(true);
    else if (o.takh == u"4")
        m_menu->e75->setChecked(true);
    else if (o.takh == u"5")
        m_menu->e90->setChecked(true);

    m_menu->iqprint->setChecked(o.qprint);
}

void MainWindow::bookClicked(qint16 orderId)
{
    guarded(this, [&] {
        db::Recordset *books = shared::module1().rs_books.get();
        if (!books)
            return;
        // order_id is unique over the whole table; a row that has gone opens nothing.
        if (!books->FindFirst(db::Criterion{QStringLiteral("order_id"), orderId}))
            return;
        selectbook(books->text(QStringLiteral("secret")), books->text(QStringLiteral("Short")));
    });
}

void MainWindow::selectbook(const QString &table, const QString &shortName)
{
    guarded(this, [&] { shared::selectbook(table, shortName); });
}

bool MainWindow::writeSetting(const QString &section, const QString &key, const QString &value)
{
    QString error;
    if (platform::write_ini(section, key, value, shared::settingsFile(), &error))
        return true;
    shared::info(this, QStringLiteral("تعذر حفظ الإعداد في ملف الإعدادات") + QLatin1Char('\n') + error,
                 QStringLiteral("خطأ"), shared::Icon::Critical);
    return false;
}

void MainWindow::SET_E_takh_Percent(QAction *item, qint16 level)
{
    shared::clear_takh_menus();
    item->setChecked(true);
    writeSetting(QStringLiteral("etakh"), QStringLiteral("takh"), QString::number(level));
}

void MainWindow::CHange_default_Seach(QAction *item, const QString &value)
{
    shared::clear_open_menus();
    item->setChecked(true);
    writeSetting(QStringLiteral("search"), QStringLiteral("search"), value);
    shared::set_search_form();
}

void MainWindow::toggleQuickPrint()
{
    // The item toggles itself as it is chosen; its new state is stored.
    writeSetting(QStringLiteral("qprint"), QStringLiteral("qpr"), db::boolText(m_menu->iqprint->isChecked()));
}

void MainWindow::collectText()
{
    QMdiSubWindow *sub = activeSubWindow();
    QWidget *reader = shared::module1().gReader;
    if (!sub || !reader || (sub != reader && sub->widget() != reader))
        return;
    const auto *source = dynamic_cast<const shared::ReaderText *>(reader);
    if (!source)
        return;
    QString error;
    const TextCollection::Entry entry{source->shownText(), source->refText(), source->partCaption(),
                                      source->pagCaption()};
    if (!TextCollection::append(entry, &error)) {
        shared::info(this, QStringLiteral("لم يتم نسخ النص") + QLatin1Char('\n') + error, QStringLiteral("خطأ"),
                     shared::Icon::Critical);
        return;
    }
    shared::info(this, QStringLiteral("تم نسخ النص بنجاح"), QStringLiteral("تم النسخ"), shared::Icon::None, false);
}

void MainWindow::copyCollection()
{
    const std::optional<QString> content = TextCollection::read();
    if (!content)
        return; // nothing collected: nothing changes, nothing is said
    putOnClipboard(*content);
    TextCollection::remove();
    shared::info(this,
                 QStringLiteral("لقد تم نسخ جميع النصوص السابقة إلى الحافظة ، يمكنك لصق محتويات الحافظة في المكان "
                                "المناسب"),
                 QStringLiteral("تمت العملية بنجاح "), shared::Icon::None, true);
}

void MainWindow::copyPopup()
{
    // The reader opened last, whichever reader showed the menu; a closed one copies nothing.
    QWidget *reader = shared::module1().gReader;
    const auto *source = reader ? dynamic_cast<const shared::ReaderText *>(reader) : nullptr;
    if (!source)
        return;
    const QString selection = source->selectedText();
    if (!selection.isEmpty())
        putOnClipboard(selection);
}

void MainWindow::closeAll()
{
    // A snapshot: a window that refuses to close cannot keep the command going.
    const QList<QMdiSubWindow *> windows = m_area->subWindowList();
    for (const QPointer<QMdiSubWindow> &w : QList<QPointer<QMdiSubWindow>>(windows.begin(), windows.end())) {
        if (w)
            w->close();
    }
}

void MainWindow::exitNow()
{
    endAtOnce(0);
}

void MainWindow::fillWindowList()
{
    for (QAction *a : std::as_const(m_windowList)) {
        m_menu->iactive->removeAction(a);
        a->deleteLater();
    }
    m_windowList.clear();
    const QList<QMdiSubWindow *> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    m_windowList << m_menu->iactive->addSeparator();
    int number = 0;
    for (QMdiSubWindow *w : windows) {
        QString title = w->windowTitle();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *a = m_menu->iactive->addAction(QStringLiteral("&%1 %2").arg(++number).arg(title));
        a->setCheckable(true);
        a->setChecked(w == activeSubWindow());
        QPointer<QMdiSubWindow> target = w;
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                m_area->setActiveSubWindow(target);
        });
        m_windowList << a;
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Each document window runs its own closing steps (a running search stops).
    m_area->closeAllSubWindows();
    TextCollection::remove();
    shared::Module1 &m = shared::module1();
    if (m.res_changed) {
        m.res_changed = false;
        platform::displayModeSwitcher().restore(orig_width, orig_height, platform::currentScreen().colourDepth);
    }
    event->accept();
    QCoreApplication::quit();
}

int runProgram(QApplication &app)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);

    QPointer<Splash> splash = new Splash;
    splash->show();

    MainWindow window;
    wireWindows(window);
    platform::SingleInstance lock(platform::programFolder());
    Startup startup(window);
    const Startup::Outcome outcome = startup.run(splash, lock);
    if (splash)
        splash->close();

    switch (outcome) {
    case Startup::Outcome::SecondInstance:
        // The running copy owns the collected texts and the display: touch nothing.
        shared::resetModule1();
        return 0;
    case Startup::Outcome::Fatal:
        // A display switched before the failure is put back, unlike a crash.
        if (shared::module1().res_changed)
            platform::displayModeSwitcher().restore(window.orig_width, window.orig_height,
                                                    platform::currentScreen().colourDepth);
        platform::restoreKeyboardLayout();
        shared::resetModule1();
        return 1;
    case Startup::Outcome::Ready:
        break;
    }

    window.show();
    window.raise();
    window.activateWindow(); // the menus' shortcuts work at once
    const int code = app.exec();
    platform::restoreKeyboardLayout();
    shared::resetModule1();
    return code;
}

} // namespace frame
