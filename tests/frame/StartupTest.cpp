/*
 * Tests the program's start-up through frame::Startup. Covered are: the display decision as a pure
 * function of screen and answers, the display step against a fake mode switcher, the book menus
 * built from the library, the fatal error message, the saved option check marks, and the
 * single-instance lock. StartupTest::start runs the whole start-up with a SingleInstance lock on
 * the program folder, created for that call only, and keeps the error number Startup reports.
 * Fixture helpers write the library and setting.ini into a temporary program folder; fakes
 * supplies the screen, display switcher and keyboard; prompts and PromptHook collect messages.
 */
#include "FrameFixture.h"

#include "core/books/Library.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "frame/MainWindow.h"
#include "frame/Startup.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "ui/Frame.h"
#include "ui/StatusBar.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

using desktop::DisplayModeSwitcher;
using desktop::ScreenInfo;
using frame::DisplayAnswers;
using frame::DisplayPlan;
using frame::ScreenCase;
using frame::Startup;

namespace {

// The text of the offer to switch to 800 × 600, expected as the first prompt whenever the display
// step asks.
const QString kSwitchQuestion = QStringLiteral(
    "لعرض أفضل ، يجب أن تكون إعدادات الشاشة لديك 800 × 600 ، هل تود الانتقال إلى العرض الأفضل ؟");

// Collects the texts of a menu map's actions in key order, skipping key 0, which the tests expect
// to be a separator.
QStringList captions(const QMap<qint16, QAction *> &array)
{
    QStringList result;
    for (auto it = array.begin(); it != array.end(); ++it) {
        if (it.key() != 0)
            result << it.value()->text();
    }
    return result;
}

// Collects a menu's action texts in display order, leaving out separators.
QStringList menuOrder(QMenu *menu)
{
    QStringList result;
    for (QAction *a : menu->actions()) {
        if (!a->isSeparator())
            result << a->text();
    }
    return result;
}

class StartupTest : public FrameTest
{
protected:
    // The lock lives only for this call. Tests that need a lock held, or one built on another
    // folder, create their own.
    Startup::Outcome start(frame::MainWindow &window)
    {
        platform::SingleInstance lock(platform::programFolder());
        Startup startup(window, Startup::Options{0});
        const Startup::Outcome outcome = startup.run(nullptr, lock);
        // The error number is kept so fatal cases can compare it and failing asserts can print it.
        errorNumber = startup.errorNumber();
        return outcome;
    }
    int errorNumber = 0;
};

} // namespace

// The display step for the screens the start-up meets, with each answer.
TEST(DisplayDecision, FollowsTheScreenAndTheAnswers)
{
    using T = DisplayModeSwitcher::Test;
    struct Case
    {
        const char *name;
        ScreenInfo screen;
        DisplayAnswers answers;
        ScreenCase screenCase;
        bool ask, changeRes, restart, no_rescale, res_changed, fit;
    };
    // 1024 × 768 asks. Only yes with CanSet and a successful apply switches, which turns off
    // rescaling and marks the change; any other outcome fits the window instead, and RestartNeeded
    // also asks the restart question. 800 × 600 is Design and needs nothing. 800 × 480 and 1024 ×
    // 600 are left alone. At 120 dpi, 800 × 600 shrinks by 96/120 to 640 × 480, as the case name
    // says, and it asks.
    const Case cases[] = {
        {.name = "1024x768 yes, switched",
         .screen = ScreenInfo::make(1024, 768),
         .answers = {.yes = true, .test = T::CanSet, .applied = true},
         .screenCase = ScreenCase::Ask,
         .ask = true,
         .changeRes = true,
         .restart = false,
         .no_rescale = true,
         .res_changed = true,
         .fit = false},
        {.name = "1024x768 no",
         .screen = ScreenInfo::make(1024, 768),
         .answers = {.yes = false, .test = T::CanSet, .applied = true},
         .screenCase = ScreenCase::Ask,
         .ask = true,
         .changeRes = false,
         .restart = false,
         .no_rescale = false,
         .res_changed = false,
         .fit = true},
        {.name = "1024x768 yes, cannot set",
         .screen = ScreenInfo::make(1024, 768),
         .answers = {.yes = true, .test = T::CannotSet, .applied = false},
         .screenCase = ScreenCase::Ask,
         .ask = true,
         .changeRes = true,
         .restart = false,
         .no_rescale = false,
         .res_changed = false,
         .fit = true},
        {.name = "1024x768 yes, switch failed",
         .screen = ScreenInfo::make(1024, 768),
         .answers = {.yes = true, .test = T::CanSet, .applied = false},
         .screenCase = ScreenCase::Ask,
         .ask = true,
         .changeRes = true,
         .restart = false,
         .no_rescale = false,
         .res_changed = false,
         .fit = true},
        {.name = "1024x768 yes, restart needed",
         .screen = ScreenInfo::make(1024, 768),
         .answers = {.yes = true, .test = T::RestartNeeded, .applied = false},
         .screenCase = ScreenCase::Ask,
         .ask = true,
         .changeRes = true,
         .restart = true,
         .no_rescale = false,
         .res_changed = false,
         .fit = true},
        {.name = "800x600",
         .screen = ScreenInfo::make(800, 600),
         .answers = {},
         .screenCase = ScreenCase::Design,
         .ask = false,
         .changeRes = false,
         .restart = false,
         .no_rescale = true,
         .res_changed = false,
         .fit = false},
        {.name = "800x480",
         .screen = ScreenInfo::make(800, 480),
         .answers = {},
         .screenCase = ScreenCase::Leave,
         .ask = false,
         .changeRes = false,
         .restart = false,
         .no_rescale = false,
         .res_changed = false,
         .fit = false},
        {.name = "1024x600",
         .screen = ScreenInfo::make(1024, 600),
         .answers = {},
         .screenCase = ScreenCase::Leave,
         .ask = false,
         .changeRes = false,
         .restart = false,
         .no_rescale = false,
         .res_changed = false,
         .fit = false},
        {.name = "800x600 at 120 dpi counts as 640x480",
         .screen = ScreenInfo::make(800, 600, 120),
         .answers = {.yes = false},
         .screenCase = ScreenCase::Ask,
         .ask = true,
         .changeRes = false,
         .restart = false,
         .no_rescale = false,
         .res_changed = false,
         .fit = true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frame::screenCase(c.screen), c.screenCase);
        const DisplayPlan plan = frame::decideDisplay(c.screen, c.answers);
        EXPECT_EQ(plan.ask, c.ask);
        EXPECT_EQ(plan.changeRes, c.changeRes);
        EXPECT_EQ(plan.restartQuestion, c.restart);
        EXPECT_EQ(plan.no_rescale, c.no_rescale);
        EXPECT_EQ(plan.res_changed, c.res_changed);
        EXPECT_EQ(plan.fitMainWindow, c.fit);
    }
    // The size kept for the restore is the screen's own, in pixels, at any dpi.
    const DisplayPlan at120 = frame::decideDisplay(ScreenInfo::make(1280, 1024, 120, 16),
                                                   {.yes = true, .test = T::CanSet, .applied = true});
    EXPECT_EQ(at120.orig_width, 1280);
    EXPECT_EQ(at120.orig_height, 1024);
    EXPECT_EQ(at120.depth, 16);
}

// The display step as it runs: the question, the switch, the restart question, the fitting.
TEST_F(StartupTest, DisplayStepAsksSwitchesAndFits)
{
    using T = DisplayModeSwitcher::Test;
    using K = desktop::FakeDisplayModeSwitcher::Kind;
    struct Case
    {
        const char *name;
        ScreenInfo screen;
        std::optional<ui::Answer> answer;
        T test;
        QStringList titles; // every prompt shown, in order
        std::vector<desktop::FakeDisplayModeSwitcher::Call> calls;
        bool no_rescale, res_changed, fullScreen;
    };
    const QString offer = QStringLiteral("العرض الأفضل");
    const QString restart = QStringLiteral("إعادة التشغيل");
    // Only after a yes is the mode tested, then applied, at 800 × 600 with depth 24. A no makes no
    // call at all, and a failed test leaves the Apply call out.
    const Case cases[] = {
        {.name = "yes",
         .screen = ScreenInfo::make(1024, 768),
         .answer = ui::Answer::Yes,
         .test = T::CanSet,
         .titles = {offer},
         .calls = {{K::Test, 800, 600, 24}, {K::Apply, 800, 600, 24}},
         .no_rescale = true,
         .res_changed = true,
         .fullScreen = false},
        {.name = "no",
         .screen = ScreenInfo::make(1024, 768),
         .answer = ui::Answer::No,
         .test = T::CanSet,
         .titles = {offer},
         .calls = {},
         .no_rescale = false,
         .res_changed = false,
         .fullScreen = true},
        {.name = "restart, yes",
         .screen = ScreenInfo::make(1024, 768),
         .answer = ui::Answer::Yes,
         .test = T::RestartNeeded,
         .titles = {offer, restart},
         .calls = {{K::Test, 800, 600, 24}},
         .no_rescale = false,
         .res_changed = false,
         .fullScreen = true},
        {.name = "cannot set",
         .screen = ScreenInfo::make(1024, 768),
         .answer = ui::Answer::Yes,
         .test = T::CannotSet,
         .titles = {offer},
         .calls = {{K::Test, 800, 600, 24}},
         .no_rescale = false,
         .res_changed = false,
         .fullScreen = true},
        {.name = "design screen",
         .screen = ScreenInfo::make(800, 600),
         .answer = std::nullopt,
         .test = T::CanSet,
         .titles = {},
         .calls = {},
         .no_rescale = true,
         .res_changed = false,
         .fullScreen = false},
        {.name = "one side",
         .screen = ScreenInfo::make(800, 480),
         .answer = std::nullopt,
         .test = T::CanSet,
         .titles = {},
         .calls = {},
         .no_rescale = false,
         .res_changed = false,
         .fullScreen = false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fakes->setScreen(c.screen);
        fakes->display.calls.clear();
        fakes->display.testAnswer = c.test;
        ui::PromptHook hook;
        // A second Yes is queued for the restart question; it is consumed only when that question
        // is actually asked.
        if (c.answer) {
            hook.queueAnswer(*c.answer);
            hook.queueAnswer(ui::Answer::Yes); // the restart question, when asked
        }
        // Each case builds its own library and window, so no state carries over from the previous
        // case.
        core::books::Library caseLibrary;
        auto window = newWindow(&caseLibrary);
        // The status bar's point size before the step, used to measure how much fitting scales it.
        const double statusFont = window->sbr().font().pointSizeF();
        Startup startup(*window);
        startup.displayMode();

        QStringList titles;
        for (const ui::Message &m : hook.messages())
            titles << m.title;
        EXPECT_EQ(titles, c.titles);
        if (!hook.messages().empty()) {
            EXPECT_EQ(hook.messages()[0].text, kSwitchQuestion);
            EXPECT_EQ(hook.messages()[0].buttons, ui::Buttons::YesNo);
            EXPECT_EQ(hook.messages()[0].icon, ui::Icon::None);
        }
        if (hook.messages().size() > 1) {
            EXPECT_EQ(hook.messages()[1].text,
                      QStringLiteral("لا بد من إعادة تشغيل الجهاز ، هل تود المتابعة"));
            EXPECT_FALSE(hook.messages()[1].rightToLeft);
        }
        EXPECT_EQ(fakes->display.calls, c.calls);
        EXPECT_EQ(window->no_rescale(), c.no_rescale);
        EXPECT_EQ(window->res_changed, c.res_changed);
        // fullScreen means the window fills the 1024 × 768 screen from the origin.
        EXPECT_EQ(window->geometry().topLeft() == QPoint(0, 0) && window->size() == QSize(1024, 768),
                  c.fullScreen);
        // Fitted to the screen, the frame's controls grow with it: the status bar's font too.
        EXPECT_NEAR(window->sbr().font().pointSizeF(), statusFont * (c.fullScreen ? 1.28 : 1), 0.01);
    }
}

TEST_F(StartupTest, BuildsBothBookMenusAndKeepsAllBooksOpen)
{
    writeLibrary(*folder, sampleBooks());
    writeSettings(*folder, shippedSettings());
    auto w = newWindow();
    frame::MainWindow &window = *w;
    ASSERT_EQ(start(window), Startup::Outcome::Ready) << errorNumber;
    EXPECT_TRUE(prompts->messages().empty());

    // The Mainkotob keys are 0, 1, 3 and 7, with key 0 as the separator, so the three captions
    // come from keys 1, 3 and 7 in that order.
    EXPECT_EQ(captions(window.menu().Mainkotob),
              (QStringList{QStringLiteral("القرآن"), QStringLiteral("السير"), QStringLiteral("التاريخ")}));
    EXPECT_EQ(window.menu().Mainkotob.keys(), (QList<qint16>{0, 1, 3, 7}));
    EXPECT_EQ(window.menu().MainHadith.keys(), (QList<qint16>{0, 4, 5}));
    // An ampersand in a book name is shown, not taken as a mnemonic.
    EXPECT_EQ(captions(window.menu().MainHadith),
              (QStringList{QStringLiteral("مسلم && شرحه"), QStringLiteral("البخاري")}));
    // The ihadith menu shows the same hadith books in the same order as MainHadith.
    EXPECT_EQ(menuOrder(window.menu().ihadith), captions(window.menu().MainHadith));
    EXPECT_TRUE(window.menu().Mainkotob.value(0)->isSeparator());
    EXPECT_TRUE(window.menu().MainHadith.value(0)->isSeparator());
    for (QAction *a : window.menu().Mainkotob)
        EXPECT_TRUE(a->isEnabled());

    // The start-up opened the window's own library: every book, the comments.
    ASSERT_TRUE(library->rs_books);
    // All five books are in rs_books, and the comments database has a table named one.
    EXPECT_EQ(library->rs_books->RecordCount(), 5);
    ASSERT_TRUE(library->db_comm);
    EXPECT_TRUE(library->db_comm->tableExists(QStringLiteral("one")));
    // Exactly one keyboard layout is activated during start-up, with the id shown.
    EXPECT_EQ(fakes->keyboard.activated, std::vector<QString>{QStringLiteral("00000401")});
    // The reader font comes from the shipped settings' [Font] section.
    EXPECT_EQ(window.readerFont().font_name, QStringLiteral("Amiri"));
    EXPECT_EQ(window.readerFont().font_size, 14);
}

TEST_F(StartupTest, AnEmptyShortIsABookWithoutCaption)
{
    std::vector<BookRow> books = sampleBooks();
    // An empty but non-null Short still starts and gives an empty caption; a null Short is fatal,
    // as a case below shows.
    books[1].Short = QStringLiteral("");
    writeLibrary(*folder, books);
    writeSettings(*folder, shippedSettings());
    auto w = newWindow();
    ASSERT_EQ(start(*w), Startup::Outcome::Ready) << errorNumber;
    EXPECT_TRUE(prompts->messages().empty());
    EXPECT_TRUE(captions(w->menu().MainHadith).contains(QString()));
}

// Every failure the start-up meets ends it with the fatal message.
TEST_F(StartupTest, FatalCasesShowTheMessageWithNumberAndDescription)
{
    // Takes the rows by value, so each case edits its own copy and the shared sample stays intact.
    auto with = [](std::vector<BookRow> rows, std::function<void(std::vector<BookRow> &)> change) {
        change(rows);
        return rows;
    };
    const auto books = sampleBooks();
    // noFont has only a [qprint] section; noQprint has only a [Font] section.
    const QString noFont = QStringLiteral("[qprint]\r\nqpr=False\r\n");
    const QString noQprint = QStringLiteral("[Font]\r\nName=A\r\nSize=14\r\nBold=0\r\nItalic=0\r\n");
    struct Case
    {
        const char *name;
        std::vector<BookRow> books;
        QString settings;
        bool library = true;
        int number = 0;  // 0: any number
        QString named{}; // a file the message names
    };
    // Each case breaks one thing: no hadith book or no other book type; an order_id that is zero,
    // repeated, above the qint16 limit of 32767, or null; a null Short; a missing or malformed
    // settings file; a damaged comm.mdb; or no library at all.
    const std::vector<Case> cases = {
        {"no hadith book",
         with(books, [](auto &r) { std::erase_if(r, [](auto &b) { return b.type == u"h"; }); }),
         shippedSettings(), true, db::ErrorCode::NoCurrentRecord},
        {"no other work",
         with(books, [](auto &r) { std::erase_if(r, [](auto &b) { return b.type.toLower() == u"m"; }); }),
         shippedSettings(), true, db::ErrorCode::NoCurrentRecord},
        {"order_id 0", with(books, [](auto &r) { r[1].order_id = 0; }), shippedSettings(), true,
         frame::StartupError::ObjectAlreadyLoaded},
        {"order_id repeated", with(books, [](auto &r) { r[3].order_id = 5; }), shippedSettings(), true,
         frame::StartupError::ObjectAlreadyLoaded},
        {"order_id above 32767", with(books, [](auto &r) { r[0].order_id = 40000; }), shippedSettings(), true,
         db::ErrorCode::Overflow},
        {"order_id missing", with(books, [](auto &r) { r[0].order_id = QVariant(); }), shippedSettings(),
         true, frame::StartupError::InvalidUseOfNull},
        {"Short null", with(books, [](auto &r) { r[2].Short = QVariant(); }), shippedSettings(), true,
         frame::StartupError::InvalidUseOfNull},
        {"no Font section", books, noFont, true, db::ErrorCode::TypeMismatch,
         QStringLiteral("setting.ini [Font] Size")},
        {"no qprint section", books, noQprint, true, db::ErrorCode::TypeMismatch,
         QStringLiteral("setting.ini [qprint] qpr")},
        {"qpr not a truth value", books, noQprint + QStringLiteral("[qprint]\r\nqpr=maybe\r\n"), true,
         db::ErrorCode::TypeMismatch, QStringLiteral("setting.ini [qprint] qpr=maybe")},
        {"no setting.ini", books, QString(), true, db::ErrorCode::TypeMismatch,
         QStringLiteral("setting.ini")},
        {"comm.mdb not a database", books, shippedSettings(), true, db::ErrorCode::NotADatabase,
         QStringLiteral("comm.mdb")},
        {"no workgroup file", books, shippedSettings(), false, db::ErrorCode::FileNotFound,
         QStringLiteral("Could not find file 'book2.dll'.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder caseFolder(false);
        if (c.library)
            writeLibrary(caseFolder, c.books);
        if (!c.settings.isEmpty())
            writeSettings(caseFolder, c.settings);
        // For the comm.mdb case, that file is overwritten with 4096 bytes of 'x' so it cannot open
        // as a database.
        if (c.named == u"comm.mdb") {
            QFile damaged(caseFolder.file(QStringLiteral("comm.mdb")));
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray(4096, 'x'));
        }
        ui::PromptHook hook;
        core::books::Library caseLibrary;
        auto window = newWindow(&caseLibrary);
        EXPECT_EQ(start(*window), Startup::Outcome::Fatal);
        ASSERT_EQ(hook.messages().size(), 1u);
        const ui::Message &m = hook.messages()[0];
        EXPECT_EQ(m.title, QStringLiteral("خطأ"));
        EXPECT_EQ(m.icon, ui::Icon::Critical);
        EXPECT_TRUE(m.rightToLeft);
        // Every fatal message has the same fixed opening and a labelled description.
        EXPECT_TRUE(m.text.startsWith(QStringLiteral(" هناك خطأ ، لا يمكنك الاستمرار\t\r\t\rرقم  الخطأ : ")));
        EXPECT_TRUE(m.text.contains(QStringLiteral("\t\rوصف الخطأ : ")));
        if (c.number != 0) {
            EXPECT_EQ(errorNumber, c.number);
            // The number appears in the text followed by a tab and a carriage return.
            EXPECT_TRUE(m.text.contains(QStringLiteral("رقم  الخطأ : %1\t\r").arg(c.number)));
        }
        EXPECT_TRUE(m.text.contains(c.named)) << m.text.toStdString();
    }
}

// Options that are missing or unknown are not fatal: nothing is checked.
TEST_F(StartupTest, SavedOptionsSetTheCheckMarks)
{
    writeLibrary(*folder, sampleBooks());
    struct Case
    {
        const char *name;
        QString extra;
        QString search_form;
        const char *checkedDialog; // object name, or "" for none
        const char *checkedLevel;
        bool qprint;
    };
    // search=form7, form6 and form3 check open_near, open_fast and open_advance. takh 3, 5 and 2
    // check e50, e90 and e25. A differently cased form name and an out-of-range takh check
    // nothing.
    const Case cases[] = {
        {"shipped", {}, {}, "", "", false},
        {"near, 50 %, quick print", QStringLiteral("[search]\r\nsearch=form7\r\n[etakh]\r\ntakh=3\r\n"),
         QStringLiteral("form7"), "open_near", "e50", true},
        {"fast, 90 %", QStringLiteral("[search]\r\nsearch=form6\r\n[etakh]\r\ntakh=5\r\n"),
         QStringLiteral("form6"), "open_fast", "e90", false},
        {"advanced, 25 %", QStringLiteral("[search]\r\nsearch=form3\r\n[etakh]\r\ntakh=2\r\n"),
         QStringLiteral("form3"), "open_advance", "e25", false},
        {"unknown values",
         QStringLiteral("[search]\r\nsearch=Form3\r\n[etakh]\r\ntakh=6\r\n"),
         {},
         "",
         "",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString settings = shippedSettings() + c.extra;
        // Quick print is turned on by replacing qpr=False in the shipped settings.
        if (c.qprint)
            settings.replace(QStringLiteral("qpr=False"), QStringLiteral("qpr=True"));
        writeSettings(*folder, settings);
        core::books::Library caseLibrary;
        auto w = newWindow(&caseLibrary);
        frame::MainWindow &window = *w;
        ASSERT_EQ(start(window), Startup::Outcome::Ready);
        EXPECT_EQ(window.search_form(), c.search_form);
        for (QAction *a : {window.menu().open_advance, window.menu().open_fast, window.menu().open_near})
            EXPECT_EQ(a->isChecked(), a->objectName() == QLatin1String(c.checkedDialog))
                << a->objectName().toStdString();
        for (QAction *a : {window.menu().e25, window.menu().e50, window.menu().e75, window.menu().e90})
            EXPECT_EQ(a->isChecked(), a->objectName() == QLatin1String(c.checkedLevel))
                << a->objectName().toStdString();
        EXPECT_EQ(window.menu().iqprint->isChecked(), c.qprint);
        // italween is checked in every case, whatever the settings say.
        EXPECT_TRUE(window.menu().italween->isChecked());
    }
}

TEST_F(StartupTest, SecondInstanceSaysSoAndEnds)
{
    writeLibrary(*folder, sampleBooks());
    writeSettings(*folder, shippedSettings());
    // first holds the lock for the whole test, so the lock built inside start finds it taken.
    platform::SingleInstance first(platform::programFolder());
    ASSERT_EQ(first.acquire(), platform::SingleInstance::Result::Taken);

    fakes->setScreen(ScreenInfo::make(1024, 768)); // a screen that would ask
    auto window = newWindow();
    EXPECT_EQ(start(*window), Startup::Outcome::SecondInstance);
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].text,
              QStringLiteral("يبدو أن البرنامج يعمل الآن في نافذة أخرى ، فلا تفتح منه نسخة ثانية"));
    EXPECT_EQ(prompts->messages()[0].title, ui::programTitle());
    // A second instance ends early: no books database, no display call and no keyboard change.
    EXPECT_FALSE(library->db_books);
    EXPECT_TRUE(fakes->display.calls.empty());
    EXPECT_TRUE(fakes->keyboard.activated.empty());
}

// With no folder of the user's own for the lock, the program says that it
// cannot tell whether another copy runs, and starts: a lock that another user
// could have placed never stops it.
TEST_F(StartupTest, WithoutAFolderOfItsOwnForTheLockTheProgramSaysSoAndStarts)
{
    writeLibrary(*folder, sampleBooks());
    writeSettings(*folder, shippedSettings());
    QTemporaryDir shared;
    // 0x7777 grants every permission to owner, user, group and others, so the folder is not the
    // user's own.
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777)));
    platform::SingleInstance lock(platform::programFolder(), {{shared.path(), false}});
    auto window = newWindow();
    Startup startup(*window, Startup::Options{0});
    EXPECT_EQ(startup.run(nullptr, lock), Startup::Outcome::Ready);
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_TRUE(prompts->messages()[0].text.startsWith(QStringLiteral("تعذر التحقق من عدم تشغيل البرنامج")));
    // The lock is not held, yet the books database is opened and start-up completes.
    EXPECT_FALSE(lock.isHeld());
    EXPECT_TRUE(library->db_books);
}

// The copies a killed write of the settings left beside them are removed only
// while this copy holds the lock: without it, another running copy may be
// writing through them.
TEST_F(StartupTest, LeftoverSettingsCopiesAreRemovedOnlyUnderTheLock)
{
    writeLibrary(*folder, sampleBooks());
    writeSettings(*folder, shippedSettings());
    // A stray copy beside setting.ini holding a cut-off write, recreated in each pass.
    const QString copy = folder->file(QStringLiteral("setting.ini.aB3xY9"));
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "lock taken" : "no folder of its own");
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Font]\nNa");
        f.close();
        QTemporaryDir lockFolder;
        if (!own) {
            // In the second pass the lock folder is opened to everyone, so the lock cannot be
            // taken.
            ASSERT_TRUE(QFile::setPermissions(lockFolder.path(), QFileDevice::Permissions(0x7777)));
        }
        platform::SingleInstance lock(platform::programFolder(), {{lockFolder.path(), false}});
        auto window = newWindow();
        Startup startup(*window, Startup::Options{0});
        // Start-up succeeds either way; the copy is removed only in the pass where the lock is
        // held.
        ASSERT_EQ(startup.run(nullptr, lock), Startup::Outcome::Ready) << startup.errorNumber();
        EXPECT_EQ(lock.isHeld(), own);
        EXPECT_EQ(QFile::exists(copy), !own);
    }
}
