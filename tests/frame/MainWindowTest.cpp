#include "FrameFixture.h"

#include "core/search/Scope.h"
#include "core/search/SearchTypes.h"
#include "db/Database.h"
#include "dialogs/SearchDialog.h"
#include "frame/MainWindow.h"
#include "frame/Startup.h"
#include "frame/TextCollection.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "reader/Form1.h"
#include "reader/ReaderDesign.h"
#include "search/FastWindow.h"
#include "search/ResultWindow.h"
#include "search/ResultWindowDesign.h"
#include "ui/DesignLayout.h"
#include "ui/StatusBar.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using core::search::DialogKind;
using frame::MainWindow;

namespace {

QString ini(const char *section, const char *key)
{
    return platform::read_ini(QString::fromLatin1(section), QString::fromLatin1(key),
                              core::books::settingsFile());
}

// A document window that may refuse to close.
class StubbornWindow final : public QWidget
{
public:
    bool refuse = true;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        if (refuse)
            e->ignore();
        else
            e->accept();
    }
};

QMdiSubWindow *subOf(QWidget *document)
{
    return qobject_cast<QMdiSubWindow *>(document->parentWidget());
}

void select(const reader::Form1 &reader, int from, int to)
{
    QTextEdit *box = reader.ui().hadith;
    QTextCursor c(box->document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    box->setTextCursor(c);
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window on the sample library with the settings as shipped.
class MainWindowTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        useSampleLibrary();
        writeSettings(*folder, shippedSettings());
    }

    // A window through the whole start-up, as the program builds it.
    std::unique_ptr<MainWindow> started(core::books::Library *lib = nullptr)
    {
        auto window = newWindow(lib);
        lock = std::make_unique<platform::SingleInstance>(platform::programFolder());
        frame::Startup startup(*window, frame::Startup::Options{0});
        EXPECT_EQ(startup.run(nullptr, *lock), frame::Startup::Outcome::Ready);
        return window;
    }

    static QMdiSubWindow *open(MainWindow &w, QWidget *doc, const QString &title)
    {
        doc->setWindowTitle(title);
        QMdiSubWindow *sub = w.addDocument(doc);
        w.area().setActiveSubWindow(sub);
        return sub;
    }

    // A reader opened at a book of the sample library, as the book menus open it.
    static reader::Form1 *reader(MainWindow &w, const QString &table, const QString &shortName)
    {
        w.selectbook(table, shortName);
        reader::Form1 *r = w.windows().reader();
        EXPECT_TRUE(r && r->book_table == table) << table.toStdString();
        return r;
    }

    std::unique_ptr<platform::SingleInstance> lock;
};

} // namespace

TEST_F(MainWindowTest, WindowAndStatusBarAsTheUserSeesThem)
{
    auto w = newWindow();
    EXPECT_EQ(w->windowTitle(), u"مكتبة الزمركي - الشاشة الرئيسية"_s);
    EXPECT_EQ(w->windowTitle(), ui::mainCaption());
    EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);

    // Five panels, the first the exit panel, the fifth hidden.
    ui::StatusBar &sbr = w->sbr();
    ASSERT_EQ(sbr.count(), 5);
    EXPECT_EQ(sbr.text(1), u"خروج"_s);
    EXPECT_EQ(sbr.indexOf(u"iexit"_s), 1);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(sbr.isPanelVisible(i));
    EXPECT_FALSE(sbr.isPanelVisible(5));

    // The readers' popup menu is not on the menu bar; it holds the copy item.
    QMenu *popup = w->readerPopup();
    ASSERT_EQ(popup, w->menu().ika);
    EXPECT_FALSE(popup->menuAction()->isVisible());
    EXPECT_TRUE(popup->actions().contains(w->menu().icopy1));
    EXPECT_EQ(w->menu().icopy1->text(), u"نسخ"_s);
}

TEST_F(MainWindowTest, SearchItemsOpenTheirDialogs)
{
    auto w = started();
    w->show();
    const frame::MainMenu &m = w->menu();
    struct Case
    {
        QAction *item;
        DialogKind kind;
    };
    for (const Case &c : {Case{m.mnusearch, DialogKind::Advanced}, Case{m.ifast, DialogKind::Fast},
                          Case{m.itaka, DialogKind::Near}}) {
        SCOPED_TRACE(c.item->objectName().toStdString());
        EXPECT_TRUE(c.item->isEnabled());
        QWidget *shown = catchModal([&] { c.item->trigger(); });
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown, w->windows().searchDialogs().existingDialog(c.kind));
        // The item's caption is the caption of the dialog it opens.
        EXPECT_EQ(shown->windowTitle(), c.item->text());
        EXPECT_TRUE(shown->isHidden());
        // Opened with its lists, and the same dialog on every use.
        EXPECT_EQ(w->windows().searchDialogs().existingDialog(c.kind)->Combo1->count(), 9);
        EXPECT_EQ(catchModal([&] { c.item->trigger(); }), shown);
    }
    EXPECT_TRUE(prompts->messages().empty());

    // "The main screen" hides the advanced dialog and minimises the active document window.
    dialogs::SearchDialog *advanced = w->windows().searchDialogs().existingDialog(DialogKind::Advanced);
    advanced->show();
    QMdiSubWindow *doc = open(*w, new QWidget, u"doc"_s);
    m.mnumain2->trigger();
    EXPECT_TRUE(advanced->isHidden());
    EXPECT_TRUE(doc->isMinimized());
}

TEST_F(MainWindowTest, TheCommentsItemShowsTheListOrItsMessage)
{
    auto w = started();
    w->show();
    QAction *icom = w->menu().icom;
    EXPECT_EQ(icom->text(), u"تعليقات المستخدم"_s);
    EXPECT_EQ(catchModal([icom] { icom->trigger(); }), nullptr);
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].text, u"لا توجد تعليقات في أي موضع في كتب البرنامج"_s);

    library->db_comm->exec(u"insert into one (idcom, myrefcom, comcom) values (1, 'bukhari_s', ?)"_s,
                           {u"تعليق"_s});
    QString caption;
    EXPECT_TRUE(whileModal([icom] { icom->trigger(); },
                           [&caption](QWidget *shown) { caption = shown->windowTitle(); }));
    EXPECT_EQ(caption, u"تعليقات المستخدم في البرنامج"_s);
    EXPECT_EQ(prompts->messages().size(), 1u);
}

TEST_F(MainWindowTest, EveryWindowsItemIsEnabled)
{
    auto w = newWindow();
    const frame::MainMenu &m = w->menu();
    for (QAction *a : {m.isfile, m.icom, m.mnusearch, m.ifast, m.itaka, m.mnufile, m.mnuclip, m.mnuend,
                       m.imax, m.icopy1, m.italween, m.ifoont, m.mnuabout})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

// Each option click: what is checked afterwards and what setting.ini holds.
TEST_F(MainWindowTest, OptionClicksCheckAndStore)
{
    auto w = started();
    frame::MainMenu &m = w->menu();
    struct Step
    {
        QAction *click;
        QString caption; // what the user clicks
        const char *section, *key, *stored;
        std::vector<QAction *> checked; // among the item's group
        std::vector<QAction *> group;
    };
    const std::vector<QAction *> levels{m.e25, m.e50, m.e75, m.e90};
    const std::vector<QAction *> dialogs{m.open_advance, m.open_fast, m.open_near};
    const QString at50 = u"التخريج الآلي بنسبة    50 %"_s;
    const QString at90 = u"التخريج الآلي بنسبة    90 %"_s;
    const QString quick = u"طباعة سريعة بدون تقرير"_s;
    const Step steps[] = {
        {m.e50, at50, "etakh", "takh", "3", {m.e50}, levels},
        {m.e90, at90, "etakh", "takh", "5", {m.e90}, levels},
        {m.e90, at90, "etakh", "takh", "5", {m.e90}, levels}, // a checked level stays checked
        {m.e25, u"التخريج الآلي بنسبة    25 %"_s, "etakh", "takh", "2", {m.e25}, levels},
        {m.e75, u"التخريج الآلي بنسبة    75 %"_s, "etakh", "takh", "4", {m.e75}, levels},
        {m.open_near, u"فتح البحث التقاربي بزر بحث"_s, "search", "search", "form7", {m.open_near}, dialogs},
        {m.open_advance,
         u"فتح البحث المتقدم بزر بحث"_s,
         "search",
         "search",
         "form3",
         {m.open_advance},
         dialogs},
        {m.open_fast, u"فتح البحث السريع  بزر بحث"_s, "search", "search", "form6", {m.open_fast}, dialogs},
        {m.iqprint, quick, "qprint", "qpr", "True", {m.iqprint}, {m.iqprint}},
        {m.iqprint, quick, "qprint", "qpr", "False", {}, {m.iqprint}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.click->objectName().toStdString() + " -> " + s.stored);
        EXPECT_EQ(s.click->text(), s.caption);
        s.click->trigger();
        EXPECT_EQ(ini(s.section, s.key), QString::fromLatin1(s.stored));
        for (QAction *a : s.group)
            EXPECT_EQ(a->isChecked(), std::find(s.checked.begin(), s.checked.end(), a) != s.checked.end())
                << a->objectName().toStdString();
    }
    EXPECT_EQ(w->search_form(), u"form6"_s);
    EXPECT_EQ(w->windows().searchDialogs().searchForm(), u"form6"_s);
    EXPECT_EQ(w->get_takh_level(), std::optional<qint16>(4));
    EXPECT_FALSE(w->quickPrint());

    // Colouring toggles and is never stored.
    EXPECT_EQ(m.italween->text(), u"إظهار التلوين في النصوص"_s);
    m.italween->trigger();
    EXPECT_FALSE(w->showColours());
    m.italween->trigger();
    EXPECT_TRUE(w->showColours());
    QFile settings(core::books::settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains("italween"));
    EXPECT_TRUE(prompts->messages().empty());

    // The level items can be disabled during a takhrij run, and the level is read from them.
    w->enable_takh_menus(false);
    for (QAction *a : levels)
        EXPECT_FALSE(a->isEnabled());
    w->enable_takh_menus(true);
    w->clear_takh_menus();
    EXPECT_EQ(w->get_takh_level(), std::nullopt);

    // The choices survive a restart.
    m.e50->trigger();
    m.open_near->trigger();
    m.iqprint->trigger();
    w.reset();
    lock.reset();
    core::books::Library restarted;
    auto again = started(&restarted);
    EXPECT_TRUE(again->menu().e50->isChecked());
    EXPECT_TRUE(again->menu().open_near->isChecked());
    EXPECT_TRUE(again->menu().iqprint->isChecked());
    EXPECT_EQ(again->search_form(), u"form7"_s);
}

TEST_F(MainWindowTest, FailedSettingWriteIsReported)
{
    auto w = started();
    // A folder in the settings file's place makes every write fail.
    QFile::remove(core::books::settingsFile());
    ASSERT_TRUE(QDir().mkpath(core::books::settingsFile()));
    w->menu().e50->trigger();
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].title, u"خطأ"_s);
}

TEST_F(MainWindowTest, BookItemsOpenReadersAtTheirBook)
{
    auto w = started();
    w->show();
    w->menu().MainHadith.value(1)->trigger();
    QPointer<reader::Form1> first = w->windows().reader();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->book_table, u"bukhari_s"_s);
    EXPECT_EQ(first->refText(), u"مختصر البخاري"_s);
    EXPECT_EQ(first->ui().id->text(), u"1"_s);

    w->menu().Mainkotob.value(11)->trigger();
    QPointer<reader::Form1> second = w->windows().reader();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->book_table, u"nobala"_s);
    EXPECT_EQ(second->refText(), u"سير أعلام النبلاء"_s);
    EXPECT_EQ(w->area().subWindowList().size(), 2);
    EXPECT_TRUE(prompts->messages().empty());

    // The reader kept never dangles.
    second->actions().iclose->trigger();
    flushDeletes();
    EXPECT_TRUE(second.isNull());
    EXPECT_FALSE(w->windows().reader());
    EXPECT_EQ(w->area().subWindowList().size(), 1);
}

// A book menu longer than the screen stays one column that reads from the
// right, first book on top, and scrolls: Qt's columns would run from the left.
// The keys walk the books in their order and bring the chosen one into sight.
TEST_F(MainWindowTest, ALongBookMenuScrollsInOneColumn)
{
    auto owned = newWindow();
    MainWindow &w = *owned;
    frame::BookMenus books;
    for (qint16 i = 1; i <= 80; ++i)
        books.hadith.push_back({i, u"كتاب رقم %1"_s.arg(i)});
    w.setBookMenus(books);
    w.show();
    QMenu *menu = w.menu().ihadith;
    QAction *first = w.menu().MainHadith.value(1);
    QAction *last = w.menu().MainHadith.value(80);
    menu->popup(w.mapToGlobal(QPoint(w.width() - 10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QRect screen = menu->screen()->availableGeometry();
    EXPECT_LE(menu->height(), screen.height());
    EXPECT_EQ(menu->actionGeometry(first).x(), menu->actionGeometry(last).x());
    EXPECT_TRUE(menu->rect().contains(menu->actionGeometry(first)));
    EXPECT_FALSE(menu->rect().contains(menu->actionGeometry(last)));

    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), first);
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), w.menu().MainHadith.value(2));
    QTest::keyClick(menu, Qt::Key_End);
    EXPECT_EQ(menu->activeAction(), last);
    EXPECT_TRUE(menu->rect().contains(menu->actionGeometry(last)));
    menu->hide();
}

// The takhrij from a reader opened from the book menu, on the real event
// loop: the level items are off while it runs and on again after it.
TEST_F(MainWindowTest, TakhrijFromAReaderSwitchesTheLevelItems)
{
    auto w = started();
    w->show();
    frame::MainMenu &m = w->menu();
    m.e50->trigger();
    w->menu().MainHadith.value(1)->trigger();
    reader::Form1 *r = w->windows().reader();
    ASSERT_TRUE(r);
    select(*r, 0, int(r->ui().hadith->toPlainText().size()));

    std::vector<bool> levelsDuringRun;
    QTimer::singleShot(0, w.get(), [&] {
        for (QAction *a : {m.e25, m.e50, m.e75, m.e90})
            levelsDuringRun.push_back(a->isEnabled());
    });
    r->actions().etakh->trigger();

    EXPECT_EQ(levelsDuringRun, (std::vector<bool>{false, false, false, false}));
    for (QAction *a : {m.e25, m.e50, m.e75, m.e90})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    search::FastWindow *takhrij = w->windows().fast();
    ASSERT_TRUE(takhrij);
    EXPECT_EQ(takhrij->grid().results(), 3);
    EXPECT_EQ(w->activeDocument(), takhrij);
    EXPECT_EQ(w->sbr().text(2), u" تم الانتهاء من التخريج الآلي "_s);
    EXPECT_TRUE(prompts->messages().empty());
}

TEST_F(MainWindowTest, CollectionsGoToTheClipboardOnce)
{
    auto w = started();
    w->show();
    reader::Form1 *older = reader(*w, u"muslim_s"_s, u"مختصر مسلم"_s);
    reader::Form1 *newer = reader(*w, u"bukhari_s"_s, u"مختصر البخاري"_s);
    ASSERT_TRUE(older && newer);
    newer->ui().hadith->setPlainText(u"السطر الأول\nالسطر الثاني"_s);

    QGuiApplication::clipboard()->setText(u"before"_s);
    // Nothing collected yet: nothing changes, nothing is said.
    w->menu().mnuclip->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"before"_s);
    EXPECT_TRUE(prompts->messages().empty());

    w->area().setActiveSubWindow(subOf(newer));
    w->menu().mnufile->trigger();
    newer->ui().hadith->setPlainText(u"نص آخر"_s);
    w->menu().mnufile->trigger();
    ASSERT_EQ(prompts->messages().size(), 2u);
    EXPECT_EQ(prompts->messages()[0].text, u"تم نسخ النص بنجاح"_s);
    EXPECT_EQ(prompts->messages()[0].title, u"تم النسخ"_s);
    EXPECT_FALSE(prompts->messages()[0].rightToLeft);

    // The older reader active: refused without a word.
    w->area().setActiveSubWindow(subOf(older));
    w->menu().mnufile->trigger();
    EXPECT_EQ(prompts->messages().size(), 2u);

    const QString path = frame::TextCollection::path();
    EXPECT_EQ(QFile::permissions(path) & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser); // the user's alone
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(f.readAll());
    f.close();
    // The first record of the book: part 1, page 2.
    const QString expected = u"السطر الأول\r\nالسطر الثاني\r\n"
                             u"المرجع :   مختصر البخاري\r\n"
                             u"الجزء والصفحة :   1 / 2\r\n \r\n \r\n"
                             u"نص آخر\r\n"
                             u"المرجع :   مختصر البخاري\r\n"
                             u"الجزء والصفحة :   1 / 2\r\n \r\n \r\n"_s;
    EXPECT_EQ(content, expected);
    EXPECT_EQ(content.count(u"\r\n"_s), 11); // ten lines, the first text spanning two

    prompts->clear();
    w->menu().mnuclip->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].title, u"تمت العملية بنجاح "_s);
    EXPECT_TRUE(prompts->messages()[0].rightToLeft);
}

TEST_F(MainWindowTest, CollectionNeverFollowsALinkAndReportsAFailedWrite)
{
    auto w = started();
    w->show();
    reader::Form1 *r = reader(*w, u"bukhari_s"_s, u"مختصر البخاري"_s);
    ASSERT_TRUE(r);
    w->area().setActiveSubWindow(subOf(r));

    const QString path = frame::TextCollection::path();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    const QString target = QFileInfo(path).path() + u"/target.txt"_s;
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("keep");
    t.close();
    ASSERT_TRUE(QFile::link(target, path));

    w->menu().mnufile->trigger();
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].title, u"خطأ"_s);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("keep"));
    t.close();

    // Nor is a link read by the copy.
    prompts->clear();
    QGuiApplication::clipboard()->setText(u"before"_s);
    w->menu().mnuclip->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"before"_s);
    EXPECT_TRUE(prompts->messages().empty());

    // A FIFO in its place is refused at once (opening it would wait for a peer forever).
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    w->menu().mnufile->trigger();
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].title, u"خطأ"_s);
    prompts->clear();
    w->menu().mnuclip->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"before"_s);
    EXPECT_TRUE(prompts->messages().empty());
}

TEST_F(MainWindowTest, PopupCopyTakesTheReaderOpenedLast)
{
    auto w = started();
    w->show();
    reader::Form1 *older = reader(*w, u"muslim_s"_s, u"مختصر مسلم"_s);
    QPointer<reader::Form1> newer = reader(*w, u"bukhari_s"_s, u"مختصر البخاري"_s);
    ASSERT_TRUE(older && newer);
    older->ui().hadith->setPlainText(u"الأول"_s);
    newer->ui().hadith->setPlainText(u"الثاني"_s);
    select(*older, 0, 3);
    w->area().setActiveSubWindow(subOf(older)); // whichever reader showed the menu

    QGuiApplication::clipboard()->setText(u"before"_s);
    w->menu().icopy1->trigger(); // the newer one has no selection
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"before"_s);
    select(*newer, 0, 2);
    w->menu().icopy1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"ال"_s);

    subOf(newer)->close();
    flushDeletes();
    EXPECT_TRUE(newer.isNull());
    EXPECT_FALSE(w->windows().reader());
    QGuiApplication::clipboard()->setText(u"after"_s);
    w->menu().icopy1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"after"_s);
}

TEST_F(MainWindowTest, WindowArrangementActsOnTheActiveWindow)
{
    auto owned = newWindow();
    MainWindow &w = *owned;
    w.resize(800, 600);
    w.show();
    // Without a document window nothing happens.
    w.menu().imax->trigger();
    w.menu().imin->trigger();
    w.menu().iclose_all->trigger();

    QMdiSubWindow *a = open(w, new QWidget, u"a"_s);
    QMdiSubWindow *b = open(w, new QWidget, u"b"_s);
    w.menu().imin->trigger();
    EXPECT_TRUE(b->isMinimized());
    EXPECT_FALSE(a->isMinimized());
    EXPECT_EQ(w.area().activeSubWindow(), a); // the window in front takes over
    // With every window minimized, the one minimized last stays active: imax maximizes it.
    w.menu().imin->trigger();
    EXPECT_TRUE(a->isMinimized());
    EXPECT_EQ(w.area().activeSubWindow(), a);
    w.menu().imax->trigger();
    EXPECT_TRUE(a->isMaximized());
    EXPECT_FALSE(b->isMaximized());
    EXPECT_TRUE(b->isMinimized());

    // The window list names each open window, the active one checked, and activates the one chosen.
    auto listed = [&w] {
        Q_EMIT w.menu().iactive->aboutToShow();
        std::vector<QAction *> items;
        for (QAction *x : w.menu().iactive->actions()) {
            if (x->isCheckable())
                items.push_back(x);
        }
        return items;
    };
    std::vector<QAction *> items = listed();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->text(), u"&1 a"_s);
    EXPECT_EQ(items[1]->text(), u"&2 b"_s);
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[1]->isChecked());
    items[1]->trigger();
    EXPECT_EQ(w.area().activeSubWindow(), b);
    items = listed(); // filled anew each time the menu opens
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());

    b->showNormal();
    w.menu().itaga2->trigger();
    EXPECT_EQ(a->height(), w.area().viewport()->height());
    EXPECT_EQ(a->width() + b->width(), w.area().viewport()->width());
    EXPECT_GT(a->x(), b->x()); // right to left: the first window on the right
    w.menu().itaga->trigger();
    EXPECT_EQ(a->width(), w.area().viewport()->width());
    EXPECT_EQ(a->height() + b->height(), w.area().viewport()->height());
    EXPECT_LT(a->y(), b->y());

    // Close-all ends even when a window refuses to close.
    auto *stubborn = new StubbornWindow;
    open(w, stubborn, u"stubborn"_s);
    w.menu().iclose_all->trigger();
    flushDeletes();
    ASSERT_EQ(w.area().subWindowList().size(), 1);
    EXPECT_EQ(w.area().subWindowList().first()->widget(), stubborn);
    stubborn->refuse = false;
}

// Minimizing the active reader, from the menu or from its own title bar, makes
// the window in front of those still open active: its title, its record in
// the status bar and the window list's check mark, also once the event queue
// has run. With every window minimized, the one minimized last stays active.
TEST_F(MainWindowTest, MinimizingActivatesTheWindowInFront)
{
    auto w = started();
    w->resize(800, 600);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ui::StatusBar &sbr = w->sbr();
    auto panels = [&sbr] { return QStringList{sbr.text(2), sbr.text(3), sbr.text(4), sbr.text(5)}; };
    std::vector<QMdiSubWindow *> subs;
    std::vector<QStringList> panelsOf;
    for (const auto &[table, name] : {std::pair{u"bukhari_s"_s, u"مختصر البخاري"_s},
                                      {u"muslim_s"_s, u"مختصر مسلم"_s},
                                      {u"adab_m"_s, u"الأدب المفرد"_s}}) {
        reader::Form1 *r = reader(*w, table, name);
        ASSERT_TRUE(r);
        QCoreApplication::processEvents();
        subs.push_back(subOf(r));
        panelsOf.push_back(panels());
    }
    ASSERT_NE(panelsOf[0], panelsOf[1]);
    const auto expectActive = [&](std::size_t active) {
        QCoreApplication::processEvents();
        EXPECT_EQ(w->area().activeSubWindow(), subs[active]);
        EXPECT_EQ(panels(), panelsOf[active]);
        Q_EMIT w->menu().iactive->aboutToShow();
        std::vector<bool> checked;
        for (QAction *x : w->menu().iactive->actions()) {
            if (x->isCheckable())
                checked.push_back(x->isChecked());
        }
        ASSERT_EQ(checked.size(), subs.size());
        for (std::size_t i = 0; i < subs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(subs[i]->windowState().testFlag(Qt::WindowActive), i == active);
            EXPECT_EQ(checked[i], i == active);
        }
    };
    expectActive(2);
    w->menu().imin->trigger();
    EXPECT_TRUE(subs[2]->isMinimized());
    expectActive(1);
    subs[1]->showMinimized(); // the title bar's button
    expectActive(0);
    w->menu().imin->trigger();
    for (QMdiSubWindow *sub : subs)
        EXPECT_TRUE(sub->isMinimized());
    expectActive(0);
    EXPECT_TRUE(prompts->messages().empty());
}

// Closing a window activates the one used before it, not the oldest one; the
// activation may come from the event queue.
TEST_F(MainWindowTest, ClosingAWindowActivatesTheOneUsedBefore)
{
    auto owned = newWindow();
    MainWindow &w = *owned;
    w.resize(800, 600);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto document = [](const QString &title) {
        auto *doc = new QWidget;
        doc->setWindowTitle(title);
        (new QLineEdit(doc))->setFocus(); // the focus leaves with the window
        return doc;
    };
    QMdiSubWindow *first = w.addDocument(document(u"first reader"_s));
    QMdiSubWindow *second = w.addDocument(document(u"second reader"_s));
    QMdiSubWindow *results = w.addDocument(document(u"results"_s));
    QMdiSubWindow *takhrij = w.addDocument(document(u"takhrij"_s));
    w.area().setActiveSubWindow(results);
    QMdiSubWindow *report = w.addDocument(document(u"report"_s));
    const auto closeActive = [&w] {
        w.area().activeSubWindow()->close();
        QCoreApplication::processEvents();
        flushDeletes();
        QCoreApplication::processEvents();
    };

    ASSERT_EQ(w.area().activeSubWindow(), report);
    closeActive();
    EXPECT_EQ(w.area().activeSubWindow(), results);
    EXPECT_EQ(w.activeDocument(), results->widget());
    closeActive();
    EXPECT_EQ(w.area().activeSubWindow(), takhrij);
    w.area().setActiveSubWindow(first);
    w.area().setActiveSubWindow(second);
    closeActive();
    EXPECT_EQ(w.area().activeSubWindow(), first);
    closeActive();
    EXPECT_EQ(w.area().activeSubWindow(), takhrij);
}

// A document window's own menu (restore, move, size...) shows whole captions:
// Qt's translations put a mnemonic inside the Arabic words.
TEST_F(MainWindowTest, ADocumentWindowsMenuHasNoMnemonic)
{
    auto owned = newWindow();
    QMdiSubWindow *sub = owned->addDocument(new QWidget);
    ASSERT_TRUE(sub->systemMenu());
    ASSERT_FALSE(sub->systemMenu()->actions().isEmpty());
    for (const QAction *a : sub->systemMenu()->actions()) {
        SCOPED_TRACE(a->text().toStdString());
        EXPECT_FALSE(QString(a->text()).remove(u"&&"_s).contains(u'&'));
    }
}

// A result window sets the status bar's font; the bar keeps its height, or a
// window that filled the document area would no longer fit it.
TEST_F(MainWindowTest, TheStatusFontLeavesTheDocumentAreaAsItIs)
{
    auto owned = newWindow();
    MainWindow &w = *owned;
    w.resize(800, 600);
    w.show();
    QCoreApplication::processEvents();
    const QSize before = w.area().size();
    // The size a result window sets: the bar had room for it from the start.
    w.sbr().setFontSize(10);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.area().size(), before);
    for (QLabel *panel : w.sbr().findChildren<QLabel *>())
        EXPECT_GE(panel->height(), ui::arabicLineHeight(w.sbr().font()) + 2 * panel->frameWidth());
}

// The one activation handler tells the window that became active; a reader
// empties the status bar, shows its panels and caption, then the main caption.
TEST_F(MainWindowTest, ActivationTellsTheDocumentWindow)
{
    auto w = started();
    w->resize(800, 600);
    w->show();
    ui::StatusBar &sbr = w->sbr();
    auto panels = [&sbr] { return QStringList{sbr.text(2), sbr.text(3), sbr.text(4), sbr.text(5)}; };

    reader::Form1 *a = reader(*w, u"bukhari_s"_s, u"مختصر البخاري"_s);
    ASSERT_TRUE(a);
    const QStringList panelsOfA = panels();
    const QString captionOfA = a->windowTitle();
    reader::Form1 *b = reader(*w, u"muslim_s"_s, u"مختصر مسلم"_s);
    ASSERT_TRUE(b);
    ASSERT_NE(panels(), panelsOfA);

    // Each change of the main caption, with the panels and the reader's caption at that moment.
    struct Seen
    {
        QString mainCaption;
        QStringList panels;
        QString readerCaption;
    };
    std::vector<Seen> seen;
    QWidget *watched = a;
    QObject::connect(w.get(), &QWidget::windowTitleChanged, w.get(), [&](const QString &title) {
        seen.push_back({title, panels(), watched->windowTitle()});
    });
    w->setMainCaption(u"x"_s);
    for (int i = 2; i <= 5; ++i)
        sbr.setText(i, u"x"_s);
    a->setWindowTitle(u"x"_s);
    seen.clear();

    w->area().setActiveSubWindow(subOf(a));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].mainCaption, ui::mainCaption());
    EXPECT_EQ(seen[0].panels, (QStringList{QString(), QString(), QString(), QString()}));
    EXPECT_EQ(seen[1].mainCaption, ui::programTitle());
    EXPECT_EQ(seen[1].panels, panelsOfA);
    EXPECT_EQ(seen[1].readerCaption, captionOfA);

    // A result window puts its design's main caption there.
    auto *results = new search::ResultWindow(search::resultWindowDesign(core::search::ResultVariant::Form4),
                                             *library, *w);
    results->showDocument();
    watched = results;
    w->area().setActiveSubWindow(subOf(a));
    seen.clear();
    w->area().setActiveSubWindow(subOf(results));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().mainCaption, ui::mainCaption());
    EXPECT_EQ(seen.front().panels, (QStringList{QString(), QString(), QString(), QString()}));
    EXPECT_EQ(w->windowTitle(), u"برنامج مكتبة قولفان - الإصدار الثالث "_s);
    EXPECT_TRUE(prompts->messages().empty());
}

// A run that ends at once, over a reader, keeps its end text and its count:
// the window is active from its showing, and the activation the event queue
// reports later clears nothing.
TEST_F(MainWindowTest, AShortRunKeepsItsEndTextAndCount)
{
    auto w = started();
    w->resize(800, 600);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_TRUE(reader(*w, u"bukhari_s"_s, u"مختصر البخاري"_s));
    for (const int scope : {0, core::search::SingleBookScope}) {
        SCOPED_TRACE(scope);
        QString table = w->windows().searchDialogs().dialog(DialogKind::Fast)->List1.at(scope);
        if (scope == core::search::SingleBookScope) {
            core::search::rewriteTemp(*library->db_magal, u"bukhari_s"_s);
            table = u"temp"_s;
        }
        w->windows().runSearch({core::search::SearchKind::Exact,
                                u"الصلاة"_s,
                                table,
                                QString(),
                                {},
                                core::search::NearMode::Any});
        ASSERT_TRUE(w->windows().fast());
        const int hits = w->windows().fast()->grid().results();
        ASSERT_GT(hits, 0);
        QTest::qWait(200);
        // As a window manager reports the activation late, from the event queue.
        QMdiSubWindow *shown = subOf(w->windows().fast());
        ASSERT_EQ(w->area().activeSubWindow(), shown);
        Q_EMIT w->area().subWindowActivated(shown);
        EXPECT_EQ(w->sbr().text(2), u" تم الانتهاء من عملية البحث "_s);
        EXPECT_EQ(w->sbr().text(5), u"عدد النتائج =  "_s + QString::number(hits));
    }
}

TEST_F(MainWindowTest, ExitsAtOnceFromTheMenuAndTheExitPanel)
{
    auto w = started();
    auto collectSomething = [] {
        ASSERT_TRUE(frame::TextCollection::append({u"x"_s, {}, {}, {}}));
        ASSERT_TRUE(QFile::exists(frame::TextCollection::path()));
    };
    collectSomething();
    EXPECT_EQ(w->menu().mnuend->text(), u"الخروج من البرنامج"_s);
    w->menu().mnuend->trigger();
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_FALSE(QFile::exists(frame::TextCollection::path()));

    collectSomething();
    w->sbr().clickPanel(2); // not the exit panel
    EXPECT_EQ(ended.size(), 1u);
    w->sbr().setText(3, u"خروج"_s); // whichever panel reads "خروج"
    w->sbr().clickPanel(3);
    w->sbr().clickPanel(1);
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_FALSE(QFile::exists(frame::TextCollection::path()));
    EXPECT_TRUE(fakes->display.calls.empty()); // no restore on these exits
}

TEST_F(MainWindowTest, ShortcutsReachTheirCommands)
{
    auto w = started();
    w->show();
    struct Case
    {
        Qt::Key key;
        DialogKind kind;
    };
    for (const Case &c : {Case{Qt::Key_S, DialogKind::Advanced}, Case{Qt::Key_D, DialogKind::Fast},
                          Case{Qt::Key_B, DialogKind::Near}}) {
        SCOPED_TRACE(core::search::dialogName(c.kind).toStdString());
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QWidget *shown = catchModal([&] { QTest::keyClick(w.get(), c.key, Qt::ControlModifier); });
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown, w->windows().searchDialogs().existingDialog(c.kind));
    }
    // Also from a widget that takes every key for itself, as a text pane takes
    // Ctrl+E for "end of line" under some desktops' key bindings.
    class KeyTaker final : public QWidget
    {
    public:
        bool event(QEvent *e) override
        {
            if (e->type() == QEvent::ShortcutOverride) {
                e->accept();
                return true;
            }
            return QWidget::event(e);
        }
    };
    auto *taker = new KeyTaker;
    taker->setFocusPolicy(Qt::StrongFocus);
    w->addDocument(taker);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    taker->setFocus();
    QWidget *fast = catchModal([&] { QTest::keyClick(taker, Qt::Key_D, Qt::ControlModifier); });
    EXPECT_EQ(fast, w->windows().searchDialogs().existingDialog(DialogKind::Fast));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    taker->setFocus();
    QTest::keyClick(taker, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ended, std::vector<int>{0});
}

TEST_F(MainWindowTest, ClosingRestoresASwitchedDisplay)
{
    fakes->setScreen(desktop::ScreenInfo::make(1280, 1024));
    prompts->queueAnswer(ui::Answer::Yes);
    auto w = started();
    EXPECT_TRUE(w->res_changed);
    EXPECT_TRUE(w->no_rescale());
    EXPECT_EQ(w->orig_width, 1280);
    ASSERT_TRUE(frame::TextCollection::append({u"x"_s, {}, {}, {}}));
    open(*w, new QWidget, u"doc"_s);

    fakes->display.calls.clear();
    w->close();
    flushDeletes();
    EXPECT_TRUE(w->area().subWindowList().isEmpty());
    EXPECT_FALSE(QFile::exists(frame::TextCollection::path()));
    EXPECT_FALSE(w->res_changed);
    using K = desktop::FakeDisplayModeSwitcher::Kind;
    EXPECT_EQ(fakes->display.calls,
              (std::vector<desktop::FakeDisplayModeSwitcher::Call>{{K::Restore, 1280, 1024, 24}}));
}
