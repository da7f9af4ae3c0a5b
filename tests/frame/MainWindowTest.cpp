#include "FrameFixture.h"

#include "frame/MainWindow.h"
#include "frame/Startup.h"
#include "frame/TextCollection.h"
#include "frame/shared/Menus.h"
#include "frame/shared/Module1.h"
#include "frame/shared/SearchHub.h"
#include "frame/shared/StatusBar.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

using frame::MainWindow;
using shared::module1;

namespace {

QString ini(const char *section, const char *key)
{
    return platform::read_ini(QString::fromLatin1(section), QString::fromLatin1(key), shared::settingsFile());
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

class MainWindowTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        writeLibrary(*folder, sampleBooks());
        writeSettings(*folder, shippedSettings());
    }

    // A window through the whole start-up, as the program builds it.
    std::unique_ptr<MainWindow> started()
    {
        auto window = std::make_unique<MainWindow>();
        lock = std::make_unique<platform::SingleInstance>(platform::programFolder());
        frame::Startup startup(*window, frame::Startup::Options{0});
        EXPECT_EQ(startup.run(nullptr, *lock), frame::Startup::Outcome::Ready);
        return window;
    }

    QMdiSubWindow *open(MainWindow &w, QWidget *doc, const QString &title)
    {
        doc->setWindowTitle(title);
        QMdiSubWindow *sub = shared::addDocumentWindow(doc);
        w.area().setActiveSubWindow(sub);
        return sub;
    }

    std::unique_ptr<platform::SingleInstance> lock;
};

} // namespace

TEST_F(MainWindowTest, MenuTreeAsDesigned)
{
    MainWindow w;
    EXPECT_EQ(w.objectName(), QStringLiteral("frmMdi"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("مكتبة الزمركي - الشاشة الرئيسية"));
    EXPECT_EQ(w.layoutDirection(), Qt::RightToLeft);

    struct Item
    {
        const char *parent; // "" for the menu bar
        const char *name;   // "-" for a separator
        const char *caption;
        const char *shortcut;
        bool checkable;
        bool checked;
    };
    const Item tree[] = {
        {"", "mnumain", "الرئيسية", "", false, false},
        {"mnumain", "mnumain2", "الشاشة الرئيسية", "", false, false},
        {"mnumain", "-", "", "", false, false},
        {"mnumain", "icom", "تعليقات المستخدم", "", false, false},
        {"mnumain", "-", "", "", false, false},
        {"mnumain", "mnuend", "الخروج من البرنامج", "Ctrl+E", false, false},
        {"", "mnusear", "الـبـــحــث", "", false, false},
        {"mnusear", "mnusearch", "شاشة البحث المتقدم", "Ctrl+S", false, false},
        {"mnusear", "ifast", "شاشة البحث السريع", "Ctrl+D", false, false},
        {"mnusear", "itaka", "شاشة البحث التقاربي", "Ctrl+B", false, false},
        {"mnusear", "isfile", "تحميل نتائج بحث محفوظة", "Ctrl+F", false, false},
        {"", "ikotob", "قائمــة كتـب المكتــــبــــــة", "", false, false},
        {"ikotob", "ihadith", "كتب الحديث", "", false, false},
        {"ikotob", "ikotoob", "المؤلفات", "", false, false},
        {"", "mnufileclip", "نسخ أكثر من نص", "", false, false},
        {"mnufileclip", "mnufile", "نسخ النص مع إضافته لما سبق نسخه", "", false, false},
        {"mnufileclip", "mnuclip", "نسخ جميع النصوص إلى الحافظة", "", false, false},
        {"", "ikedmah", "خدمات البرنامج", "", false, false},
        {"ikedmah", "italween", "إظهار التلوين في النصوص", "", true, true},
        {"ikedmah", "ifoont", "تغيير الخط وحجمه", "", false, false},
        {"ikedmah", "iqprint", "طباعة سريعة بدون تقرير", "", true, false},
        {"ikedmah", "-", "", "", false, false},
        {"ikedmah", "open_fast", "فتح البحث السريع  بزر بحث", "", true, false},
        {"ikedmah", "open_advance", "فتح البحث المتقدم بزر بحث", "", true, false},
        {"ikedmah", "open_near", "فتح البحث التقاربي بزر بحث", "", true, false},
        {"ikedmah", "-", "", "", false, false},
        {"ikedmah", "e25", "التخريج الآلي بنسبة    25 %", "", true, false},
        {"ikedmah", "e50", "التخريج الآلي بنسبة    50 %", "", true, false},
        {"ikedmah", "e75", "التخريج الآلي بنسبة    75 %", "", true, false},
        {"ikedmah", "e90", "التخريج الآلي بنسبة    90 %", "", true, false},
        {"", "iactive", "الإطارات النشطة", "", false, false},
        {"iactive", "imax", "تكبير كافة الإطارات", "", false, false},
        {"iactive", "imin", "تصغير كافة الإطارات", "", false, false},
        {"iactive", "iclose_all", "إغلاق كافة الإطارات", "", false, false},
        {"iactive", "-", "", "", false, false},
        {"iactive", "iicon", "ترتيب الرموز", "", false, false},
        {"iactive", "itata", "تتالي الإطارات", "", false, false},
        {"iactive", "itaga", "تجانب الإطارات أفقيا", "", false, false},
        {"iactive", "itaga2", "تجانب الإطارات عموديا", "", false, false},
        {"", "mnuhelp", "تعليمات", "", false, false},
        {"mnuhelp", "mnuabout", "حول البرنامج", "", false, false},
        {"", "ika", "خدمات", "", false, false},
        {"ika", "icopy1", "نسخ", "", false, false},
    };
    // Walk the real menus in order and compare with the table.
    std::vector<std::pair<QString, QAction *>> actual;
    std::function<void(const QString &, const QList<QAction *> &)> walk = [&](const QString &parent,
                                                                             const QList<QAction *> &actions) {
        for (QAction *a : actions) {
            if (a->isSeparator() && (a->objectName() == u"MainHadith" || a->objectName() == u"Mainkotob"))
                continue; // the book arrays' item 0
            actual.emplace_back(parent, a);
            if (a->menu())
                walk(a->objectName(), a->menu()->actions());
        }
    };
    walk(QString(), w.menuBar()->actions());
    ASSERT_EQ(actual.size(), std::size(tree));
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Item &e = tree[i];
        const QAction *a = actual[i].second;
        SCOPED_TRACE(e.name);
        EXPECT_EQ(actual[i].first, QString::fromLatin1(e.parent));
        if (QByteArray(e.name) == "-") {
            EXPECT_TRUE(a->isSeparator());
            continue;
        }
        EXPECT_EQ(a->objectName(), QString::fromLatin1(e.name));
        EXPECT_EQ(a->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(e.shortcut)));
        EXPECT_EQ(a->isCheckable(), e.checkable);
        EXPECT_EQ(a->isChecked(), e.checked);
    }
    EXPECT_FALSE(w.menu().ika->menuAction()->isVisible());
    EXPECT_EQ(shared::mainFrame().ika, w.menu().ika);

    // The status bar: five panels, the first the exit panel, the fifth hidden.
    shared::StatusBar &sbr = w.sbr();
    EXPECT_EQ(sbr.objectName(), QStringLiteral("sbr"));
    ASSERT_EQ(sbr.count(), 5);
    EXPECT_EQ(sbr.text(1), QStringLiteral("خروج"));
    EXPECT_EQ(sbr.indexOf(QStringLiteral("iexit")), 1);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(sbr.isPanelVisible(i));
    EXPECT_FALSE(sbr.isPanelVisible(5));
}

TEST_F(MainWindowTest, WindowsOfLaterWorkAreDisabledUntilTheyRegister)
{
    MainWindow w;
    for (QAction *a : {w.menu().mnusearch, w.menu().ifast, w.menu().itaka, w.menu().isfile, w.menu().icom,
                       w.menu().ifoont, w.menu().mnuabout})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QAction *a : {w.menu().mnufile, w.menu().mnuclip, w.menu().mnuend, w.menu().imax, w.menu().icopy1})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();

    std::vector<shared::DialogKind> shown;
    shared::searchHub().showDialog = [&](shared::DialogKind k) { shown.push_back(k); };
    int about = 0;
    shared::services().showAbout = [&] { ++about; };
    w.refreshCommands();
    EXPECT_TRUE(w.menu().mnusearch->isEnabled());
    EXPECT_TRUE(w.menu().mnuabout->isEnabled());
    EXPECT_FALSE(w.menu().isfile->isEnabled());
    w.menu().mnusearch->trigger();
    w.menu().ifast->trigger();
    w.menu().itaka->trigger();
    w.menu().mnuabout->trigger();
    EXPECT_EQ(shown, (std::vector<shared::DialogKind>{shared::DialogKind::Advanced, shared::DialogKind::Fast,
                                                      shared::DialogKind::Near}));
    EXPECT_EQ(about, 1);
}

// Each option click: what is checked afterwards and what setting.ini holds.
TEST_F(MainWindowTest, OptionClicksCheckAndStore)
{
    auto w = started();
    frame::MainMenu &m = w->menu();
    struct Step
    {
        QAction *click;
        const char *section, *key, *stored;
        std::vector<QAction *> checked; // among the item's group
        std::vector<QAction *> group;
    };
    const std::vector<QAction *> levels{m.e25, m.e50, m.e75, m.e90};
    const std::vector<QAction *> dialogs{m.open_advance, m.open_fast, m.open_near};
    const Step steps[] = {
        {m.e50, "etakh", "takh", "3", {m.e50}, levels},
        {m.e90, "etakh", "takh", "5", {m.e90}, levels},
        {m.e90, "etakh", "takh", "5", {m.e90}, levels}, // a checked level stays checked
        {m.e25, "etakh", "takh", "2", {m.e25}, levels},
        {m.e75, "etakh", "takh", "4", {m.e75}, levels},
        {m.open_near, "search", "search", "form7", {m.open_near}, dialogs},
        {m.open_advance, "search", "search", "form3", {m.open_advance}, dialogs},
        {m.open_fast, "search", "search", "form6", {m.open_fast}, dialogs},
        {m.iqprint, "qprint", "qpr", "True", {m.iqprint}, {m.iqprint}},
        {m.iqprint, "qprint", "qpr", "False", {}, {m.iqprint}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.click->objectName().toStdString() + " -> " + s.stored);
        s.click->trigger();
        EXPECT_EQ(ini(s.section, s.key), QString::fromLatin1(s.stored));
        for (QAction *a : s.group)
            EXPECT_EQ(a->isChecked(), std::find(s.checked.begin(), s.checked.end(), a) != s.checked.end())
                << a->objectName().toStdString();
    }
    EXPECT_EQ(module1().search_form, QStringLiteral("form6"));
    EXPECT_EQ(shared::get_takh_level(), std::optional<qint16>(4));
    EXPECT_FALSE(shared::quickPrint());

    // Colouring toggles and is never stored.
    m.italween->trigger();
    EXPECT_FALSE(shared::showColours());
    m.italween->trigger();
    EXPECT_TRUE(shared::showColours());
    QFile settings(shared::settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains("italween"));
    EXPECT_TRUE(prompts->messages().empty());

    // The level items can be disabled during a takhrij run, and the level is read from them.
    shared::enable_takh_menus(false);
    for (QAction *a : levels)
        EXPECT_FALSE(a->isEnabled());
    shared::enable_takh_menus(true);
    shared::clear_takh_menus();
    EXPECT_EQ(shared::get_takh_level(), std::nullopt);

    // The choices survive a restart.
    m.e50->trigger();
    m.open_near->trigger();
    m.iqprint->trigger();
    w.reset();
    lock.reset();
    shared::resetModule1();
    auto again = started();
    EXPECT_TRUE(again->menu().e50->isChecked());
    EXPECT_TRUE(again->menu().open_near->isChecked());
    EXPECT_TRUE(again->menu().iqprint->isChecked());
    EXPECT_EQ(module1().search_form, QStringLiteral("form7"));
}

TEST_F(MainWindowTest, FailedSettingWriteIsReported)
{
    auto w = started();
    // A folder in the settings file's place makes every write fail.
    QFile::remove(shared::settingsFile());
    ASSERT_TRUE(QDir().mkpath(shared::settingsFile()));
    w->menu().e50->trigger();
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].title, QStringLiteral("خطأ"));
}

TEST_F(MainWindowTest, BookItemsOpenTheirBookThroughSelectbook)
{
    auto w = started();
    // Without a reader the items still work and open nothing.
    w->menu().MainHadith.value(5)->trigger();
    EXPECT_FALSE(module1().gReader);

    std::vector<std::pair<QString, QString>> opened;
    auto *reader = new QWidget;
    shared::services().newReader = [&] { return reader; };
    shared::services().childSelectbook = [&](QWidget *r, const QString &table, const QString &shortName) {
        EXPECT_EQ(r, reader);
        EXPECT_EQ(module1().gReader, reader); // kept before the book opens
        opened.emplace_back(table, shortName);
    };
    w->menu().MainHadith.value(5)->trigger();
    w->menu().Mainkotob.value(7)->trigger();
    EXPECT_EQ(opened, (std::vector<std::pair<QString, QString>>{
                          {QStringLiteral("bukhari_s"), QStringLiteral("البخاري")},
                          {QStringLiteral("tarikh"), QStringLiteral("التاريخ")}}));
    EXPECT_EQ(module1().gReader, reader);
    delete reader;
    EXPECT_FALSE(module1().gReader); // never dangles
}

TEST_F(MainWindowTest, CollectionsGoToTheClipboardOnce)
{
    auto w = started();
    auto *older = new FakeReader(QStringLiteral("نص قديم"));
    auto *reader = new FakeReader(QStringLiteral("السطر الأول\nالسطر الثاني"));
    open(*w, older, QStringLiteral("older"));
    module1().gReader = older;
    QMdiSubWindow *sub = open(*w, reader, QStringLiteral("newer"));
    module1().gReader = reader;

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Nothing collected yet: nothing changes, nothing is said.
    w->menu().mnuclip->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(prompts->messages().empty());

    w->area().setActiveSubWindow(sub);
    w->menu().mnufile->trigger();
    reader->setPlainText(QStringLiteral("نص آخر"));
    w->menu().mnufile->trigger();
    ASSERT_EQ(prompts->messages().size(), 2u);
    EXPECT_EQ(prompts->messages()[0].text, QStringLiteral("تم نسخ النص بنجاح"));
    EXPECT_EQ(prompts->messages()[0].title, QStringLiteral("تم النسخ"));
    EXPECT_FALSE(prompts->messages()[0].rightToLeft);

    // The older reader active: refused without a word.
    w->area().setActiveSubWindow(w->area().subWindowList().first());
    w->menu().mnufile->trigger();
    EXPECT_EQ(prompts->messages().size(), 2u);

    const QString path = frame::TextCollection::path();
    EXPECT_EQ(QFile::permissions(path) & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser); // the user's alone
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(f.readAll());
    f.close();
    const QString expected = QStringLiteral("السطر الأول\r\nالسطر الثاني\r\n"
                                            "المرجع :   البخاري\r\n"
                                            "الجزء والصفحة :   1 / 23\r\n \r\n \r\n"
                                            "نص آخر\r\n"
                                            "المرجع :   البخاري\r\n"
                                            "الجزء والصفحة :   1 / 23\r\n \r\n \r\n");
    EXPECT_EQ(content, expected);
    EXPECT_EQ(content.count(QStringLiteral("\r\n")), 11); // ten lines, the first text spanning two

    prompts->clear();
    w->menu().mnuclip->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].title, QStringLiteral("تمت العملية بنجاح "));
    EXPECT_TRUE(prompts->messages()[0].rightToLeft);
}

TEST_F(MainWindowTest, CollectionNeverFollowsALinkAndReportsAFailedWrite)
{
    auto w = started();
    auto *reader = new FakeReader(QStringLiteral("نص"));
    open(*w, reader, QStringLiteral("r"));
    module1().gReader = reader;

    const QString path = frame::TextCollection::path();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    const QString target = QFileInfo(path).path() + QStringLiteral("/target.txt");
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("keep");
    t.close();
    ASSERT_TRUE(QFile::link(target, path));

    w->menu().mnufile->trigger();
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].title, QStringLiteral("خطأ"));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("keep"));
    t.close();

    // Nor is a link read by the copy.
    prompts->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    w->menu().mnuclip->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(prompts->messages().empty());
}

TEST_F(MainWindowTest, PopupCopyTakesTheReaderOpenedLast)
{
    auto w = started();
    auto *older = new FakeReader(QStringLiteral("الأول"));
    auto *newer = new FakeReader(QStringLiteral("الثاني"));
    open(*w, older, QStringLiteral("older"));
    QMdiSubWindow *newerSub = open(*w, newer, QStringLiteral("newer"));
    module1().gReader = newer;
    older->selectRange(0, 3);

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    w->menu().icopy1->trigger(); // the newer one has no selection
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    newer->selectRange(0, 2);
    w->menu().icopy1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ال"));

    newerSub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(module1().gReader);
    QGuiApplication::clipboard()->setText(QStringLiteral("after"));
    w->menu().icopy1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("after"));
}

TEST_F(MainWindowTest, WindowArrangementActsOnTheActiveWindow)
{
    MainWindow w;
    w.resize(800, 600);
    w.show();
    // Without a document window nothing happens.
    w.menu().imax->trigger();
    w.menu().imin->trigger();
    w.menu().iclose_all->trigger();

    QMdiSubWindow *a = open(w, new QWidget, QStringLiteral("a"));
    QMdiSubWindow *b = open(w, new QWidget, QStringLiteral("b"));
    w.menu().imin->trigger();
    EXPECT_TRUE(b->isMinimized());
    EXPECT_FALSE(a->isMinimized());
    w.menu().imax->trigger();
    EXPECT_TRUE(b->isMaximized());
    EXPECT_FALSE(a->isMaximized());

    // The window list names each open window, the active one checked.
    Q_EMIT w.menu().iactive->aboutToShow();
    QStringList listed;
    for (QAction *x : w.menu().iactive->actions()) {
        if (x->isCheckable())
            listed << x->text() + (x->isChecked() ? QStringLiteral("*") : QString());
    }
    EXPECT_EQ(listed, (QStringList{QStringLiteral("&1 a"), QStringLiteral("&2 b*")}));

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
    open(w, stubborn, QStringLiteral("stubborn"));
    w.menu().iclose_all->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(w.area().subWindowList().size(), 1);
    EXPECT_EQ(w.area().subWindowList().first()->widget(), stubborn);
    stubborn->refuse = false;
}

TEST_F(MainWindowTest, ExitsAtOnceFromTheMenuAndTheExitPanel)
{
    auto w = started();
    auto collectSomething = [] {
        ASSERT_TRUE(frame::TextCollection::append({QStringLiteral("x"), {}, {}, {}}));
        ASSERT_TRUE(QFile::exists(frame::TextCollection::path()));
    };
    collectSomething();
    w->menu().mnuend->trigger();
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_FALSE(QFile::exists(frame::TextCollection::path()));

    collectSomething();
    w->sbr().clickPanel(2); // not the exit panel
    EXPECT_EQ(ended.size(), 1u);
    w->sbr().setText(3, QStringLiteral("خروج")); // whichever panel reads "خروج"
    w->sbr().clickPanel(3);
    w->sbr().clickPanel(1);
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_FALSE(QFile::exists(frame::TextCollection::path()));
    EXPECT_TRUE(fakes->display.calls.empty()); // no restore on these exits
}

TEST_F(MainWindowTest, ShortcutsReachTheirCommands)
{
    auto w = started();
    std::vector<shared::DialogKind> shown;
    shared::searchHub().showDialog = [&](shared::DialogKind k) { shown.push_back(k); };
    w->refreshCommands();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    for (Qt::Key key : {Qt::Key_S, Qt::Key_D, Qt::Key_B})
        QTest::keyClick(w.get(), key, Qt::ControlModifier);
    EXPECT_EQ(shown, (std::vector<shared::DialogKind>{shared::DialogKind::Advanced, shared::DialogKind::Fast,
                                                      shared::DialogKind::Near}));
    QTest::keyClick(w.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ended, std::vector<int>{0});
}

TEST_F(MainWindowTest, ClosingRestoresASwitchedDisplay)
{
    fakes->setScreen(platform::ScreenInfo::make(1280, 1024));
    prompts->queueAnswer(shared::Answer::Yes);
    auto w = started();
    EXPECT_TRUE(module1().res_changed);
    EXPECT_EQ(w->orig_width, 1280);
    ASSERT_TRUE(frame::TextCollection::append({QStringLiteral("x"), {}, {}, {}}));
    auto *doc = new QWidget;
    open(*w, doc, QStringLiteral("doc"));

    fakes->display.calls.clear();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->area().subWindowList().isEmpty());
    EXPECT_FALSE(QFile::exists(frame::TextCollection::path()));
    using K = platform::FakeDisplayModeSwitcher::Kind;
    EXPECT_EQ(fakes->display.calls,
              (std::vector<platform::FakeDisplayModeSwitcher::Call>{{K::Restore, 1280, 1024, 24}}));
}
