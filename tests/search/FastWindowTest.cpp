#include "SearchFixture.h"

#include "db/Error.h"
#include "frame/shared/Menus.h"
#include "frame/shared/Module1.h"
#include "frame/shared/Prompts.h"
#include "frame/shared/SearchHub.h"
#include "frame/shared/Services.h"
#include "frame/shared/StatusBar.h"
#include "frame/shared/YieldHost.h"
#include "search/FastWindow.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace search;
using namespace searchtest;

namespace {

const QString kSalat = QStringLiteral("الصلاة");
const QString kEndText = QStringLiteral(" تم الانتهاء من عملية البحث ");
const QString kNotFound = QStringLiteral("الكلمة المطلوبة غير موجودة ، يمكنك تجربة البحث المتقدم");

// A main window with its document area and status bar, as the frame registers them.
class Frame final
{
public:
    Frame()
    {
        std::vector<shared::StatusBar::PanelDesign> panels(5);
        panels[0].text = QStringLiteral("خروج");
        panels[4].visible = false;
        sbr = new shared::StatusBar(panels, &window);
        window.setStatusBar(sbr);
        area = new QMdiArea(&window);
        window.setCentralWidget(area);
        shared::MainFrame &f = shared::mainFrame();
        f.window = &window;
        f.sbr = sbr;
        f.addDocument = [this](QWidget *w) {
            QMdiSubWindow *sub = area->addSubWindow(w);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            return sub;
        };
        window.resize(800, 600);
        window.show();
    }
    ~Frame()
    {
        shared::MainFrame &f = shared::mainFrame();
        f.addDocument = nullptr;
        f.window = nullptr;
        f.sbr = nullptr;
    }

    QMainWindow window;
    shared::StatusBar *sbr = nullptr;
    QMdiArea *area = nullptr;
};

void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class FastWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lib.addBook(QStringLiteral("bukhari"), QStringLiteral("البخاري"),
                    {rec(2, QStringLiteral("قال رسول الله &الصلاة& في وقتها"), QStringLiteral("1"),
                         QStringLiteral("12"), QStringLiteral("صحيح")),
                     rec(3, QStringLiteral("الصلاة خير من النوم")),
                     rec(4, QStringLiteral("رسول الله قال الصلاة")), rec(5, QStringLiteral("آخر الكتاب"))});
        lib.addIndex(QStringLiteral("bukhari"), {{kSalat, QStringLiteral("@3@2@4")}});
        lib.addScope(QStringLiteral("one"), {QStringLiteral("bukhari")});
        FastWindow::setSourcesForTests([this] { return lib.sources(); });
        shared::module1().db_books = lib.books;
        shared::SearchHub &hub = shared::searchHub();
        savedHub = hub;
        hub.showDialog = [this](shared::DialogKind k) { shownDialogs.push_back(k); };
        hub.hideFastAndNear = [this] { ++hides; };
        registerResultWindows();
        previousHost = shared::setDefaultYieldHost(&host);
    }
    void TearDown() override
    {
        shared::setDefaultYieldHost(previousHost);
        FastWindow::setSourcesForTests({});
        shared::searchHub() = savedHub;
        shared::services().newReader = nullptr;
        shared::services().afterSearch = nullptr;
        shared::resetModule1();
        processDeferredDeletes();
    }

    FastWindow *newWindow()
    {
        auto *w = new FastWindow;
        windows << w;
        return w;
    }
    QAction *button(FastWindow *w, const char *key) { return w->ui().button(QString::fromLatin1(key)); }
    std::vector<bool> runButtons(FastWindow *w)
    {
        return {button(w, "dstop")->isEnabled(), button(w, "dresume")->isEnabled(),
                button(w, "dpause")->isEnabled()};
    }

    Library lib;
    Frame frame;
    shared::ScriptedYieldHost host;
    shared::YieldHost *previousHost = nullptr;
    shared::SearchHub savedHub;
    shared::PromptHook prompts;
    std::vector<shared::DialogKind> shownDialogs;
    int hides = 0;
    QList<QPointer<FastWindow>> windows;
};

TEST_F(FastWindowTest, ASearchListsItsHitsAndShowsTheChosenRecord)
{
    FastWindow *w = newWindow();
    std::vector<std::vector<bool>> states;
    host.onYield = [&](int n) {
        if (n == 3)
            states.push_back(runButtons(w)); // running
        if (n == 4) {
            w->PAUSE_PRO();
            states.push_back(runButtons(w)); // paused
            w->RESUME_PRO();
        }
    };
    w->Fast_mot(kSalat, QStringLiteral("one"), {});

    EXPECT_EQ(hides, 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("شاشة البحث السريع"));
    EXPECT_EQ(frame.window.windowTitle(), QStringLiteral("مكتبة الزمركي "));
    EXPECT_TRUE(frame.sbr->isPanelVisible(5));
    EXPECT_EQ(frame.sbr->fontSize(), 10);
    EXPECT_EQ(frame.sbr->text(2), kEndText);
    EXPECT_EQ(frame.sbr->text(5), QStringLiteral("عدد النتائج =  3"));
    EXPECT_EQ(w->grid().rows(), 5);
    EXPECT_EQ(w->grid().cell(2, 7), QStringLiteral("3"));
    EXPECT_EQ(w->grid().cell(3, 2), QStringLiteral("قال رسول الله &الصلاة& في وقتها"));
    EXPECT_EQ(states, (std::vector<std::vector<bool>>{{true, false, true}, {true, true, false}}));
    EXPECT_EQ(runButtons(w), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(prompts.messages().empty());

    // A double-click shows the record, markers removed and the word in red.
    w->chooseRow(3);
    QTextEdit *hadith = w->ui().hadith;
    EXPECT_EQ(hadith->toPlainText(), QStringLiteral("قال رسول الله الصلاة في وقتها"));
    const QTextCursor caret = hadith->textCursor();
    EXPECT_EQ(caret.position(), 14);
    QTextCursor red(hadith->document());
    red.setPosition(15);
    EXPECT_EQ(red.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(w->ui().ref->text(), QStringLiteral("البخاري"));
    EXPECT_EQ(w->ui().id->text(), QStringLiteral("2"));
    EXPECT_EQ(frame.sbr->text(2), QStringLiteral("البخاري   1 \\ 12"));
    EXPECT_EQ(frame.sbr->text(3), QString());
    EXPECT_EQ(frame.sbr->text(4), QStringLiteral("التخريج : صحيح"));
    EXPECT_EQ(w->ui().Flexg->currentIndex().row(), 3);

    // Browsing the book moves the shown record only; next goes on from the chosen row.
    button(w, "inext")->trigger();
    EXPECT_EQ(w->ui().id->text(), QStringLiteral("3"));
    button(w, "ilast")->trigger();
    EXPECT_EQ(w->ui().id->text(), QStringLiteral("5"));
    EXPECT_EQ(w->ui().ref->text(), QStringLiteral("البخاري"));
    button(w, "dnext")->trigger();
    EXPECT_EQ(w->selection().cur_row, 4);
    EXPECT_EQ(w->ui().id->text(), QStringLiteral("4"));
    button(w, "dnext")->trigger();
    EXPECT_EQ(w->selection().cur_row, 4);
    button(w, "dprev")->trigger();
    button(w, "dprev")->trigger();
    button(w, "dprev")->trigger();
    EXPECT_EQ(w->selection().cur_row, 2);

    // "عرض كامل" after the run: no question, the reader opens at the record.
    QStringList opened;
    shared::services().newReader = [&]() -> QWidget * { return &frame.window; };
    shared::services().afterSearch = [&](QWidget *, const QString &table, const QString &ref,
                                         const QVariant &id) { opened << table << ref << id.toString(); };
    button(w, "ifull")->trigger();
    EXPECT_EQ(opened,
              (QStringList{QStringLiteral("bukhari"), QStringLiteral("البخاري"), QStringLiteral("3")}));
    EXPECT_TRUE(prompts.messages().empty());
    shared::module1().gReader = nullptr;
}

TEST_F(FastWindowTest, NoResultAndFailuresCloseAndShowTheDialogAgain)
{
    const struct
    {
        const char *name;
        bool nearSearch;
        QString scope;
        QString word;
        QString message;
        shared::DialogKind dialog;
    } cases[] = {
        {"exact, nothing found", false, QStringLiteral("one"), QStringLiteral("زكاة"), kNotFound,
         shared::DialogKind::Fast},
        {"near, nothing found", true, QStringLiteral("one"), QStringLiteral("زكاة"), kNotFound,
         shared::DialogKind::Near},
        {"a scope that does not exist", false, QStringLiteral("gone"), kSalat, QStringLiteral("gone"),
         shared::DialogKind::Fast},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        shownDialogs.clear();
        QPointer<FastWindow> w = newWindow();
        bool closedBeforeDialog = false;
        shared::searchHub().showDialog = [&](shared::DialogKind k) {
            closedBeforeDialog = w && w->isClosed() && !w->isVisible();
            shownDialogs.push_back(k);
        };
        if (c.nearSearch)
            w->Fast_Taka(c.word, c.scope, {}, kSalat, shared::NearMode::Any);
        else
            w->Fast_mot(c.word, c.scope, {});
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_TRUE(prompts.messages()[0].text.contains(c.message));
        EXPECT_EQ(prompts.messages()[0].title,
                  c.message == kNotFound ? QStringLiteral("ليس هناك نتائج") : QStringLiteral("خطأ"));
        EXPECT_EQ(shownDialogs, std::vector<shared::DialogKind>{c.dialog});
        EXPECT_TRUE(closedBeforeDialog);
        processDeferredDeletes();
        EXPECT_TRUE(w.isNull());
    }
    QPointer<FastWindow> w = newWindow();
    FastWindow::setSourcesForTests([this] {
        IndexSources s = lib.sources();
        s.openWords = []() -> std::shared_ptr<db::Database> {
            throw db::Error(3024, QStringLiteral("missing"));
        };
        return s;
    });
    prompts.clear();
    w->Fast_La(kSalat, QStringLiteral("one"), {});
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_TRUE(prompts.messages()[0].text.contains(QStringLiteral("words.dll")));
    EXPECT_EQ(prompts.messages()[0].icon, shared::Icon::Critical);
}

TEST_F(FastWindowTest, StopFromTheRunToolbar)
{
    FastWindow *w = newWindow();
    host.onYield = [&](int n) {
        if (n == 4)
            button(w, "dstop")->trigger();
    };
    w->Fast_mot(kSalat, QStringLiteral("one"), {});
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, QStringLiteral("لقد تم إيقاف عملية البحث "));
    EXPECT_EQ(prompts.messages()[0].title, QStringLiteral("إيقاف البحث "));
    EXPECT_FALSE(prompts.messages()[0].rightToLeft);
    EXPECT_EQ(w->grid().results(), 1);
    EXPECT_EQ(runButtons(w), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(frame.sbr->text(2), kEndText);
}

TEST_F(FastWindowTest, OpeningAHitWhileRunningAsksAndPauses)
{
    FastWindow *w = newWindow();
    int asked = 0;
    shared::services().newReader = [&]() -> QWidget * { return &frame.window; };
    shared::services().afterSearch = [](QWidget *, const QString &, const QString &, const QVariant &) {};
    host.onYield = [&](int n) {
        if (n == 4) {
            w->chooseRow(2);
            prompts.queueAnswer(shared::Answer::Yes);
            button(w, "ifull")->trigger(); // running: asked, Yes pauses
            asked = static_cast<int>(prompts.messages().size());
            EXPECT_EQ(w->run()->running, 0);
            button(w, "ifull")->trigger(); // paused: no question
            EXPECT_EQ(prompts.messages().size(), 1u);
            button(w, "dresume")->trigger();
        }
    };
    w->Fast_mot(kSalat, QStringLiteral("one"), {});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(prompts.messages()[0].text, QStringLiteral("سوف يتم إيقاف البحث مؤقتا ، هل تود المتابعة ؟ "));
    EXPECT_EQ(w->grid().results(), 3);
    shared::module1().gReader = nullptr;
}

// On the real event loop: the window is closed from the frame while its run
// waits paused; the run ends silently and the window is deleted only after
// the run has returned. Meaningful under AddressSanitizer.
TEST_F(FastWindowTest, ClosingDuringTheRunOnTheEventLoop)
{
    shared::setDefaultYieldHost(nullptr); // the application's event loop
    QPointer<FastWindow> w = newWindow();
    bool closedWhilePaused = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(w);
        w->ui().button(QStringLiteral("dpause"))->trigger();
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(w);
            closedWhilePaused = w->run()->running == 0;
            QMdiSubWindow *sub = frame.area->subWindowList().value(0);
            ASSERT_NE(sub, nullptr);
            sub->close(); // the frame's close box
            // Flush every deferred delete now, as a nested loop could: the window must survive its run.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    });
    w->Fast_mot(kSalat, QStringLiteral("one"), {});
    ASSERT_TRUE(w); // still alive: its run was on the stack
    EXPECT_TRUE(closedWhilePaused);
    EXPECT_TRUE(w->isClosed());
    EXPECT_TRUE(w->run()->closing);
    EXPECT_TRUE(prompts.messages().empty());
    EXPECT_TRUE(shownDialogs.empty());
    EXPECT_TRUE(frame.area->subWindowList().isEmpty());
    EXPECT_EQ(frame.sbr->text(2), QString()); // untouched after clear_status
    processDeferredDeletes();
    EXPECT_TRUE(w.isNull());
}

TEST_F(FastWindowTest, ClosingAfterTheRunReleasesTheWindow)
{
    QPointer<FastWindow> w = newWindow();
    w->Fast_mot(kSalat, QStringLiteral("one"), {});
    frame.sbr->setText(3, QStringLiteral("x"));
    w->ui().button(QStringLiteral("iclose"))->trigger();
    EXPECT_EQ(frame.sbr->text(3), QString());
    EXPECT_EQ(frame.window.windowTitle(), shared::mainCaption());
    processDeferredDeletes();
    EXPECT_TRUE(w.isNull());
}

TEST_F(FastWindowTest, TheSearchesGoThroughTheMeetingPoint)
{
    shared::searchHub().fastExact(kSalat, QStringLiteral("one"), {});
    QPointer<QWidget> first = shared::module1().gFast;
    ASSERT_TRUE(first);
    shared::searchHub().fastNear(kSalat, QStringLiteral("one"), {}, QStringLiteral("رسول"),
                                 shared::NearMode::Any);
    QPointer<QWidget> second = shared::module1().gFast;
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("شاشة البحث التقاربي"));
    auto *near = qobject_cast<FastWindow *>(second.data());
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->grid().results(), 1); // record 2: " رسول" 10 characters before "الصلاة"
    EXPECT_EQ(near->caller_form(), shared::DialogKind::Near);
    EXPECT_EQ(frame.area->subWindowList().size(), 2);
}

// The shipped sample library, through the program's own connections.
TEST_F(FastWindowTest, OnTheSampleLibrary)
{
    TempProgramFolder folder;
    FastWindow::setSourcesForTests({});
    shared::resetModule1();
    shared::open_database();
    shared::load_magal();
    const auto idsOf = [](FastWindow *w) {
        QStringList ids;
        for (int r = 2; r < w->grid().rows(); ++r)
            ids << w->grid().cell(r, 8) + QLatin1Char(':') + w->grid().cell(r, 7);
        return ids;
    };
    // "الزهد" then " الورع": 99 characters apart in nobala 16, 100 in nobala 23.
    FastWindow *before = newWindow();
    before->Fast_Taka(QStringLiteral("الزهد"), QStringLiteral("tarajim"), {}, QStringLiteral("الورع"),
                      shared::NearMode::Before);
    EXPECT_TRUE(idsOf(before).contains(QStringLiteral("nobala:16")));
    EXPECT_FALSE(idsOf(before).contains(QStringLiteral("nobala:23")));

    FastWindow *quran = newWindow();
    quran->Fast_mot(QStringLiteral("الإنسان"), QStringLiteral("quran_only"), {});
    ASSERT_GT(quran->grid().results(), 0);
    EXPECT_EQ(quran->grid().cell(2, 6), QStringLiteral("القرآن الكريم"));
    EXPECT_TRUE(prompts.messages().empty());
}

} // namespace
