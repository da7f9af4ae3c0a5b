#include "frame/MainWindow.h"

#include "core/books/Library.h"
#include "db/Convert.h"
#include "db/Recordset.h"
#include "desktop/Services.h"
#include "dialogs/SearchDialog.h"
#include "frame/Arrange.h"
#include "frame/Exits.h"
#include "frame/ProgramIcon.h"
#include "frame/Splash.h"
#include "frame/TextCollection.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "reader/Form1.h"
#include "search/ResultWindowDesign.h"
#include "ui/Prompts.h"
#include "ui/StatusBar.h"
#include "ui/TextPanes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>

#include <array>

namespace frame {

namespace {

const QString kExitPanelText = QStringLiteral("خروج");

// The automatic-takhrij items, each with the number of key words it takes.
struct TakhLevel
{
    QAction *item;
    qint16 level;
};
std::array<TakhLevel, 4> takhLevels(const MainMenu &m)
{
    return {{{m.e25, 2}, {m.e50, 3}, {m.e75, 4}, {m.e90, 5}}};
}

void setChecked(QAction *item, bool checked)
{
    if (item)
        item->setChecked(checked);
}

bool isChecked(const QAction *item)
{
    return item && item->isChecked();
}

// Spread over the whole area: a gradient relative to each painted rectangle
// repainted the background in patches where a window had closed.
QBrush backgroundBrush(const QSize &area)
{
    QLinearGradient g(0, 0, std::max(1, area.width()), std::max(1, area.height()));
    g.setColorAt(0, QColor(0x2E, 0x5E, 0x55));
    g.setColorAt(1, QColor(0x12, 0x33, 0x2E));
    return QBrush(g);
}

} // namespace

MainWindow::MainWindow(core::books::Library &library, QWidget *parent)
    : QMainWindow(parent), m_library(library)
{
    setObjectName(QStringLiteral("frmMdi"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(ui::mainCaption());

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    m_area->setBackground(backgroundBrush(m_area->size()));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A closed window hands over to the one the user worked in before it.
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_area);

    m_sbr = new ui::StatusBar(
        {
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
    m_windows = std::make_unique<Windows>(m_library, *this, this,
                                          MenuOptions{[this] { return get_takh_level(); },
                                                      [this](bool on) { enable_takh_menus(on); },
                                                      [this] { return quickPrint(); }});
    endProgram = [this](int exitCode) { endProgramNow(m_library, exitCode); };

    // The result windows set the status font: the bar has room for it from
    // the start, so that the windows in the area never move when it is set.
    m_sbr->reserveFontSize(search::resultWindowDesign(core::search::ResultVariant::Fast).statusFontSize);

    // The main window, title bar included, fills the 800 x 600 design screen.
    m_layout.setWindow({0, 0, 12000, 9000});
    m_layout.setFrameSized();
    // Fitting to the screen scales the status bar's font with the frame; its
    // place is the window's own.
    m_layout.add(QStringLiteral("sbr"), m_sbr, {}, m_sbr->font().pointSizeF()).fontOnly = true;
    m_layout.applyWindow();

    connectCommands();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    // The dialogs and document windows refer to this frame: they go first.
    disconnect(m_area, nullptr, this, nullptr);
    m_windows.reset();
    const QList<QMdiSubWindow *> documents = m_area->subWindowList();
    qDeleteAll(documents);
}

void MainWindow::connectCommands()
{
    MainMenu &m = *m_menu;
    using core::search::DialogKind;
    // Every command shows its failure and the program goes on.
    const auto command = [this](QAction *item, auto &&f) {
        connect(item, &QAction::triggered, this, [this, f] { ui::reported(this, f); });
    };

    command(m.mnumain2, [this] {
        ui::quietly([this] { m_windows->searchDialogs().hideAdvanced(); });
        minimizeActive(*m_area);
    });
    command(m.mnuend, [this] { exitNow(); });

    command(m.mnusearch, [this] { m_windows->searchDialogs().showDialog(DialogKind::Advanced); });
    command(m.ifast, [this] { m_windows->searchDialogs().showDialog(DialogKind::Fast); });
    command(m.itaka, [this] { m_windows->searchDialogs().showDialog(DialogKind::Near); });

    command(m.mnufile, [this] { collectText(); });
    command(m.mnuclip, [this] { copyCollection(); });

    command(m.iqprint, [this] { toggleQuickPrint(); });
    command(m.open_advance, [this] { CHange_default_Seach(m_menu->open_advance, QStringLiteral("form3")); });
    command(m.open_fast, [this] { CHange_default_Seach(m_menu->open_fast, QStringLiteral("form6")); });
    command(m.open_near, [this] { CHange_default_Seach(m_menu->open_near, QStringLiteral("form7")); });
    for (const TakhLevel &t : takhLevels(m))
        command(t.item, [this, t] { SET_E_takh_Percent(t.item, t.level); });

    command(m.imax, [this] {
        if (QMdiSubWindow *sub = activeSubWindow())
            sub->showMaximized();
    });
    command(m.imin, [this] { minimizeActive(*m_area); });
    command(m.iclose_all, [this] { closeAll(); });
    command(m.iicon, [this] { arrangeIcons(*m_area); });
    command(m.itata, [this] { cascade(*m_area); });
    command(m.itaga, [this] { tileHorizontally(*m_area); });
    command(m.itaga2, [this] { tileVertically(*m_area); });
    connect(m.iactive, &QMenu::aboutToShow, this, &MainWindow::fillWindowList);
    command(m.icopy1, [this] { copyPopup(); });

    command(m.icom, [this] { m_windows->comments().showComments(this); });
    command(m.isfile, [this] { m_windows->showSavedResults(this); });

    command(m.ifoont, [this] { m_windows->showFontDialog(m_font); });
    command(m.mnuabout, [this] { m_windows->showAbout(); });

    connect(m_area, &QMdiArea::subWindowActivated, this, &MainWindow::documentActivated);
    connect(m_sbr, &ui::StatusBar::panelClicked, this, [this](int index) {
        if (m_sbr->text(index) == kExitPanelText)
            exitNow();
    });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        m_area->setBackground(backgroundBrush(static_cast<QResizeEvent *>(event)->size()));
    if (event->type() == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        // Only for this window's own widgets (a modal dialog keeps its keys).
        if (widget && widget->window() == this) {
            for (QAction *a : menuBar()->findChildren<QAction *>()) {
                if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed) {
                    event->ignore(); // not taken by the widget: the shortcut fires
                    return true;
                }
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::documentActivated(QMdiSubWindow *sub)
{
    // None (the main window lost the focus to a dialog or another program), or
    // the same window reported again from the event queue after its showing
    // already activated it: nothing becomes active, nothing is cleared.
    if (!sub || sub == m_lastActivated)
        return;
    m_lastActivated = sub;
    if (auto *document = dynamic_cast<ui::DocumentWindow *>(sub->widget()))
        document->activate();
}

void MainWindow::setMainCaption(const QString &caption)
{
    setWindowTitle(caption);
}

QMdiSubWindow *MainWindow::addDocument(QWidget *window)
{
    QMdiSubWindow *sub = m_area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Minimized from its own title bar, it hands the activation on as the
    // menu's command does; after Qt has finished minimizing it.
    connect(
        sub, &QMdiSubWindow::windowStateChanged, this,
        [this](Qt::WindowStates before, Qt::WindowStates now) {
            if (!(before & Qt::WindowMinimized) && (now & Qt::WindowMinimized))
                activateFrontWindow(*m_area);
        },
        Qt::QueuedConnection);
    // Qt's Arabic captions of the window's own menu carry mnemonics inside the words.
    if (QMenu *menu = sub->systemMenu()) {
        for (QAction *a : menu->actions())
            a->setText(ui::withoutMnemonic(a->text()));
    }
    window->show();
    // Active at its showing, before whatever it does next writes the panels
    // (a short run would otherwise lose its end text to a late activation).
    m_area->setActiveSubWindow(sub);
    return sub;
}

QWidget *MainWindow::activeDocument() const
{
    QMdiSubWindow *sub = activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

QMdiSubWindow *MainWindow::activeSubWindow() const
{
    // The frame's own notion of the active window, also while the
    // application itself is in the background.
    return m_area->currentSubWindow();
}

void MainWindow::clear_open_menus()
{
    setChecked(m_menu->open_advance, false);
    setChecked(m_menu->open_fast, false);
    setChecked(m_menu->open_near, false);
}

void MainWindow::clear_takh_menus()
{
    for (const TakhLevel &t : takhLevels(*m_menu))
        setChecked(t.item, false);
}

std::optional<qint16> MainWindow::get_takh_level() const
{
    for (const TakhLevel &t : takhLevels(*m_menu)) {
        if (isChecked(t.item))
            return t.level;
    }
    return std::nullopt;
}

void MainWindow::enable_takh_menus(bool enabled)
{
    for (const TakhLevel &t : takhLevels(*m_menu))
        t.item->setEnabled(enabled);
}

void MainWindow::set_search_form()
{
    SearchDialogs &dialogs = m_windows->searchDialogs();
    if (isChecked(m_menu->open_advance))
        dialogs.setSearchForm(QStringLiteral("form3"));
    else if (isChecked(m_menu->open_fast))
        dialogs.setSearchForm(QStringLiteral("form6"));
    else if (isChecked(m_menu->open_near))
        dialogs.setSearchForm(QStringLiteral("form7"));
}

bool MainWindow::quickPrint() const
{
    return isChecked(m_menu->iqprint);
}

bool MainWindow::showColours() const
{
    return isChecked(m_menu->italween);
}

MainWindow::ChangeResult MainWindow::ChangeRes(int w, int h, int bpp)
{
    desktop::DisplayModeSwitcher &display = desktop::displayModeSwitcher();
    ChangeResult result;
    result.test = display.test(w, h, bpp);
    switch (result.test) {
    case desktop::DisplayModeSwitcher::Test::CanSet:
        result.applied = display.apply(w, h, bpp);
        break;
    case desktop::DisplayModeSwitcher::Test::RestartNeeded: {
        // The machine is never restarted from here; either answer goes on.
        ui::askYesNo(this, QStringLiteral("لا بد من إعادة تشغيل الجهاز ، هل تود المتابعة"),
                     QStringLiteral("إعادة التشغيل"), ui::Icon::None, false);
        break;
    }
    case desktop::DisplayModeSwitcher::Test::CannotSet:
        break;
    }
    return result;
}

bool MainWindow::SetKbLayout(const QString &layoutId)
{
    return desktop::activateKeyboardLayout(layoutId);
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
    m_font.font_name = o.font_name;
    m_font.font_size = o.font_size;
    m_font.font_bold = o.font_bold;
    m_font.font_italic = o.font_italic;

    clear_open_menus();
    if (o.search == u"form6")
        m_menu->open_fast->setChecked(true);
    else if (o.search == u"form3")
        m_menu->open_advance->setChecked(true);
    else if (o.search == u"form7")
        m_menu->open_near->setChecked(true);
    set_search_form();

    clear_takh_menus();
    for (const TakhLevel &t : takhLevels(*m_menu)) {
        if (o.takh == QString::number(t.level))
            t.item->setChecked(true);
    }

    m_menu->iqprint->setChecked(o.qprint);
}

void MainWindow::bookClicked(qint16 orderId)
{
    ui::reported(this, [&] {
        db::Recordset *books = m_library.rs_books.get();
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
    ui::reported(this, [&] { m_windows->selectbook(table, shortName); });
}

bool MainWindow::writeSetting(const QString &section, const QString &key, const QString &value)
{
    QString error;
    if (platform::write_ini(section, key, value, core::books::settingsFile(), &error))
        return true;
    ui::showFailure(this, core::host::settingsWriteFailure(core::books::settingsFile(), error));
    return false;
}

void MainWindow::SET_E_takh_Percent(QAction *item, qint16 level)
{
    clear_takh_menus();
    item->setChecked(true);
    writeSetting(QStringLiteral("etakh"), QStringLiteral("takh"), QString::number(level));
}

void MainWindow::CHange_default_Seach(QAction *item, const QString &value)
{
    clear_open_menus();
    item->setChecked(true);
    writeSetting(QStringLiteral("search"), QStringLiteral("search"), value);
    set_search_form();
}

void MainWindow::toggleQuickPrint()
{
    // The item toggles itself as it is chosen; its new state is stored.
    writeSetting(QStringLiteral("qprint"), QStringLiteral("qpr"), db::boolText(m_menu->iqprint->isChecked()));
}

void MainWindow::collectText()
{
    QMdiSubWindow *sub = activeSubWindow();
    const reader::Form1 *source = m_windows->reader();
    if (!sub || !source || sub->widget() != source)
        return;
    QString error;
    const TextCollection::Entry entry{source->shownText(), source->refText(), source->partCaption(),
                                      source->pagCaption()};
    if (!TextCollection::append(entry, &error)) {
        ui::showFailure(this, {QStringLiteral("لم يتم نسخ النص"), TextCollection::path(),
                               core::host::FailureNumber::FileAccess, error});
        return;
    }
    ui::info(this, QStringLiteral("تم نسخ النص بنجاح"), QStringLiteral("تم النسخ"), ui::Icon::None, false);
}

void MainWindow::copyCollection()
{
    const std::optional<QString> content = TextCollection::read();
    if (!content)
        return; // nothing collected: nothing changes, nothing is said
    ui::putOnClipboard(*content);
    TextCollection::remove();
    ui::info(
        this,
        QStringLiteral("لقد تم نسخ جميع النصوص السابقة إلى الحافظة ، يمكنك لصق محتويات الحافظة في المكان "
                       "المناسب"),
        QStringLiteral("تمت العملية بنجاح "), ui::Icon::None, true);
}

void MainWindow::copyPopup()
{
    // The reader opened last, whichever reader showed the menu; a closed one copies nothing.
    const reader::Form1 *source = m_windows->reader();
    if (!source)
        return;
    const QString selection = source->selectedText();
    if (!selection.isEmpty())
        ui::putOnClipboard(selection);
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
    TextCollection::remove();
    endProgram(0);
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
    if (res_changed) {
        res_changed = false;
        desktop::displayModeSwitcher().restore(orig_width, orig_height, desktop::currentScreen().colourDepth);
    }
    event->accept();
    QCoreApplication::quit();
}

int runProgram(QApplication &app)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setWindowIcon(programIcon());

    QPointer<Splash> splash = new Splash;
    splash->show();

    core::books::Library library;
    MainWindow window(library);
    platform::SingleInstance lock(platform::programFolder());
    Startup startup(window);
    const Startup::Outcome outcome = startup.run(splash, lock);
    if (splash)
        splash->close();

    switch (outcome) {
    case Startup::Outcome::SecondInstance:
        // The running copy owns the collected texts and the display: touch nothing.
        return 0;
    case Startup::Outcome::Fatal:
        // A display switched before the failure is put back, unlike a crash.
        if (window.res_changed)
            desktop::displayModeSwitcher().restore(window.orig_width, window.orig_height,
                                                   desktop::currentScreen().colourDepth);
        desktop::restoreKeyboardLayout();
        return 1;
    case Startup::Outcome::Ready:
        break;
    }

    window.show();
    window.raise();
    window.activateWindow(); // the menus' shortcuts work at once
    const int code = app.exec();
    desktop::restoreKeyboardLayout();
    return code;
}

} // namespace frame
