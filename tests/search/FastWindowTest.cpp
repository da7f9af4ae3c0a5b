/*
 * Drives FastWindow, the window for exact and near search results, through the WindowTest fixture.
 * The fixture supplies test books, a scripted yield host, a fake frame and a prompt hook.
 * newWindow connects the window's requests to the main window to counters. Tests can then check
 * which dialogs were asked for, whether the window was already closed at that moment, and which
 * readers were asked for. Runs are steered from host.onYield, which receives the yield count
 * during a search, so a test can pause, stop, choose a row or close at a chosen yield. Deleted
 * windows are watched through QPointer after processDeferredDeletes.
 */
#include "WindowFixture.h"
#include "support/PaneProbe.h"

#include "core/search/SearchTypes.h"
#include "search/FastWindow.h"
#include "support/TempProgramFolder.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace search;
using namespace core::search;
using namespace searchtest;
using core::search::DialogKind;

namespace {

// The text of panel 2 once a run has ended, whether it ended by itself or was stopped.
const QString kEndText = u" تم الانتهاء من عملية البحث "_s;
// The message text expected when an exact or near search finds nothing.
const QString kNotFound = u"الكلمة المطلوبة غير موجودة ، يمكنك تجربة البحث المتقدم"_s;

// A user's double-click: QTest::mouseDClick alone sends no press before it.
void doubleClick(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

class FastWindowTest : public WindowTest
{
protected:
    // A new engine window; what it asks of the main window is recorded.
    FastWindow *newWindow(core::books::Library &lib)
    {
        auto *w = new FastWindow(lib, frame);
        // Counts each request to hide the search dialogs.
        QObject::connect(w, &FastWindow::dialogsHideRequested, w, [this] { ++hides; });
        QObject::connect(w, &FastWindow::dialogRequested, w, [this, w](DialogKind k) {
            shownDialogs.push_back(k);
            // Records whether the window was already closed and hidden when it asked for the
            // dialog. The dialog should come back only after the window has gone.
            closedBeforeDialog.push_back(w->isClosed() && !w->isVisible());
        });
        QObject::connect(w, &ResultWindow::readerRequested, w,
                         [this](const QVariant &id, const QString &table, const QString &ref) {
                             // The id arrives as a QVariant and is stored as text, so the triple
                             // compares as a QStringList.
                             opened.push_back({table, ref, id.toString()});
                         });
        return w;
    }
    FastWindow *newWindow() { return newWindow(library); }

    int hides = 0;
    std::vector<DialogKind> shownDialogs;
    std::vector<bool> closedBeforeDialog;
    std::vector<QStringList> opened; // table, ref, id of each reader asked for
};

TEST_F(FastWindowTest, ASearchListsItsHitsAndShowsTheChosenRecord)
{
    FastWindow *w = newWindow();
    std::vector<std::vector<bool>> states;
    // onYield receives the running yield count. At 3 the run is going. At 4 it is paused and
    // resumed within the same yield, so the run still goes on to its end.
    host.onYield = [&](int n) {
        if (n == 3)
            states.push_back(runButtons(*w)); // running
        if (n == 4) {
            w->PAUSE_PRO();
            states.push_back(runButtons(*w)); // paused
            w->RESUME_PRO();
        }
    };
    // Fast_mot returns only after the run ends, because the scripted host calls onYield from
    // inside the run.
    w->Fast_mot(kSalat, u"one"_s, {});

    EXPECT_EQ(hides, 1);
    EXPECT_EQ(w->windowTitle(), u"شاشة البحث السريع"_s);
    EXPECT_EQ(frame.caption(), u"مكتبة الزمركي "_s);
    EXPECT_TRUE(frame.sbr().isPanelVisible(5));
    EXPECT_EQ(frame.sbr().fontSize(), 10);
    EXPECT_EQ(frame.panel(2), kEndText);
    EXPECT_EQ(frame.panel(5), u"عدد النتائج =  3"_s);
    EXPECT_EQ(w->grid().results(), 3);
    EXPECT_EQ(w->grid().text(0, ColumnId), u"3"_s);
    // The extract keeps & around the found word. The record pane below shows the text without
    // them.
    EXPECT_EQ(w->grid().text(1, ColumnExtract), u"قال رسول الله &الصلاة& في وقتها"_s);
    // The running and paused states differ in the last two flags of runButtons. After the run all
    // three are off.
    EXPECT_EQ(states, (std::vector<std::vector<bool>>{{true, false, true}, {true, true, false}}));
    EXPECT_EQ(runButtons(*w), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(prompts.messages().empty());

    // A double-click shows the record, markers removed and the word in red.
    w->chooseRow(3);
    QTextEdit *hadith = w->ui().hadith;
    EXPECT_EQ(hadith->toPlainText(), u"قال رسول الله الصلاة في وقتها"_s);
    // 14 characters precede the word once the markers are removed (3 + 1 + 4 + 1 + 4 + 1). The
    // cursor and the red colour both start there.
    EXPECT_EQ(hadith->textCursor().position(), 14);
    EXPECT_EQ(paneprobe::colourAt(hadith, 14), QColor(255, 0, 0));
    EXPECT_EQ(w->ui().ref->text(), kBukhari);
    EXPECT_EQ(w->ui().id->text(), u"2"_s);
    EXPECT_EQ(frame.panel(2), u"البخاري   1 \\ 12"_s);
    EXPECT_EQ(frame.panel(3), QString());
    EXPECT_EQ(frame.panel(4), u"التخريج : صحيح"_s);
    // The grid's current index, converted with gridRowOf, must be row 3 as chosen by chooseRow.
    EXPECT_EQ(gridRowOf(w->ui().Flexg->currentIndex().row()), 3);

    // Browsing the book moves the shown record only; next goes on from the chosen row.
    button(*w, "inext")->trigger();
    // inext and ilast move through the book, to ids 3 and then 5, while the reference stays that
    // of the same book.
    EXPECT_EQ(w->ui().id->text(), u"3"_s);
    button(*w, "ilast")->trigger();
    EXPECT_EQ(w->ui().id->text(), u"5"_s);
    EXPECT_EQ(w->ui().ref->text(), kBukhari);
    button(*w, "dnext")->trigger();
    EXPECT_EQ(w->selection().cur_row, 4);
    EXPECT_EQ(w->ui().id->text(), u"4"_s);
    button(*w, "dnext")->trigger();
    // Row 4 is the last hit, so a second dnext leaves cur_row where it is.
    EXPECT_EQ(w->selection().cur_row, 4);
    button(*w, "dprev")->trigger();
    button(*w, "dprev")->trigger();
    button(*w, "dprev")->trigger();
    // The three hits sit on rows 2 to 4. Three dprev from row 4 stop at row 2, so stepping is
    // bounded at both ends.
    EXPECT_EQ(w->selection().cur_row, 2);

    // "عرض كامل" after the run: no question, the reader is asked for at the record.
    button(*w, "ifull")->trigger();
    // ifull opens the hit at cur_row 2, the first listed one with id 3, not record 5 that browsing
    // left on show.
    EXPECT_EQ(opened, (std::vector<QStringList>{{u"bukhari"_s, kBukhari, u"3"_s}}));
    EXPECT_TRUE(prompts.messages().empty());
}

// A record whose text holds a tab or a line break keeps its fields in their
// columns, and a double-click on its row shows it.
TEST_F(FastWindowTest, ATabOrLineBreakInTheTextKeepsTheRowWhole)
{
    const struct
    {
        const char *name;
        QString hadith;
    } cases[] = {
        {"a tab before the word, a line break after", u"قال\t"_s + kSalat + u"\nعن"_s},
        {"a line break before the word, a tab after", u"قال\n"_s + kSalat + u"\tعن"_s},
    };
    std::vector<BookRecord> records;
    QString place;
    for (const auto &c : cases) {
        // Ids start at 7, so they cannot be confused with the row numbers 1 and 2 checked in
        // ColumnNumber.
        const qint64 id = static_cast<qint64>(records.size()) + 7;
        const QString n = QString::number(id);
        records.push_back(rec(id, c.hadith, u"p"_s + n, u"g"_s + n, u"t"_s + n));
        // place lists the record ids the index gives for the word, each after an @. Here that is
        // @7@8.
        place += u'@' + n;
    }
    books.addBook(u"tabbed"_s, u"كتاب"_s, records);
    books.addIndex(u"tabbed"_s, {{kSalat, place}});
    books.addScope(u"tabs"_s, {u"tabbed"_s});

    FastWindow *w = newWindow();
    w->Fast_mot(kSalat, u"tabs"_s, {});
    QTableView *view = w->ui().Flexg;
    // There is one row per record. A tab or line break in the text must not split a record into
    // extra rows.
    ASSERT_EQ(view->model()->rowCount(), int(std::size(cases)));
    for (int r = 0; r < int(std::size(cases)); ++r) {
        SCOPED_TRACE(cases[r].name);
        const QString n = QString::number(r + 7);
        const auto shown = [&](int column) { return view->model()->index(r, column).data().toString(); };
        EXPECT_EQ(shown(ColumnNumber), QString::number(r + 1));
        // The grid's extract carries neither character, while the record pane checked below shows
        // the text unchanged.
        EXPECT_FALSE(shown(ColumnExtract).contains(u'\t'));
        EXPECT_FALSE(shown(ColumnExtract).contains(u'\n'));
        EXPECT_EQ(shown(ColumnPart), u"p"_s + n);
        EXPECT_EQ(shown(ColumnPag), u"g"_s + n);
        EXPECT_EQ(shown(ColumnTakh), u"t"_s + n);
        EXPECT_EQ(shown(ColumnTitle), u"كتاب"_s);
        EXPECT_EQ(shown(ColumnId), n);
        EXPECT_EQ(shown(ColumnTable), u"tabbed"_s);

        const QModelIndex cell = view->model()->index(r, ColumnExtract);
        // The view is scrolled first, so that visualRect lies inside the viewport and the click
        // lands on the cell.
        view->scrollTo(cell);
        const QPoint at = view->visualRect(cell).center();
        doubleClick(view->viewport(), at);
        EXPECT_EQ(w->ui().id->text(), n);
        EXPECT_EQ(w->ui().hadith->toPlainText(), cases[r].hadith);
        // The double-click also moves the selection to the grid row of the clicked model row.
        EXPECT_EQ(w->selection().cur_row, gridRowOf(r));
    }
}

TEST_F(FastWindowTest, NoResultAndFailuresCloseAndShowTheDialogAgain)
{
    const struct
    {
        const char *name;
        core::search::SearchKind kind;
        QString scope;
        QString word;
        bool wordIndexMissing;
        QString message;
        QString title;
        core::host::Icon icon;
        DialogKind dialog;
    } cases[] = {
        {"exact, nothing found", core::search::SearchKind::Exact, u"one"_s, u"زكاة"_s, false, kNotFound,
         u"ليس هناك نتائج"_s, core::host::Icon::Information, DialogKind::Fast},
        {"near, nothing found", core::search::SearchKind::Near, u"one"_s, u"زكاة"_s, false, kNotFound,
         u"ليس هناك نتائج"_s, core::host::Icon::Information, DialogKind::Near},
        {"a scope that does not exist", core::search::SearchKind::Exact, u"gone"_s, kSalat, false, u"gone"_s,
         u"خطأ"_s, core::host::Icon::Critical, DialogKind::Fast},
        {"no word index", core::search::SearchKind::Affixes, u"one"_s, kSalat, true, u"words.dll"_s, u"خطأ"_s,
         core::host::Icon::Critical, DialogKind::Fast},
    };
    // A program folder without words.dll.
    TempProgramFolder folder(false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        shownDialogs.clear();
        closedBeforeDialog.clear();
        // The library is shared across the cases. Only the missing-index case drops db_words, and
        // the others put the test books' word index back.
        library.db_words = c.wordIndexMissing ? nullptr : books.words;
        QPointer<FastWindow> w = newWindow();
        w->runSearch({c.kind, c.word, c.scope, {}, kSalat, core::search::NearMode::Any});
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_TRUE(prompts.messages()[0].text.contains(c.message));
        EXPECT_EQ(prompts.messages()[0].title, c.title);
        EXPECT_EQ(prompts.messages()[0].icon, c.icon);
        EXPECT_EQ(shownDialogs, std::vector<DialogKind>{c.dialog});
        // In every case the window was already closed and hidden when it asked for the dialog.
        EXPECT_EQ(closedBeforeDialog, std::vector<bool>{true});
        EXPECT_TRUE(frame.area->subWindowList().isEmpty());
        processDeferredDeletes();
        // The closed window goes through a deferred delete, so it is gone only once those events
        // have run.
        EXPECT_TRUE(w.isNull());
    }
}

TEST_F(FastWindowTest, StopFromTheRunToolbar)
{
    FastWindow *w = newWindow();
    // Stopping at the fourth yield leaves one of the three hits listed.
    host.onYield = [&](int n) {
        if (n == 4)
            button(*w, "dstop")->trigger();
    };
    w->Fast_mot(kSalat, u"one"_s, {});
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, u"لقد تم إيقاف عملية البحث "_s);
    EXPECT_EQ(prompts.messages()[0].title, u"إيقاف البحث "_s);
    // This stop message is expected to be shown left to right.
    EXPECT_FALSE(prompts.messages()[0].rightToLeft);
    EXPECT_EQ(w->grid().results(), 1);
    EXPECT_EQ(runButtons(*w), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(frame.panel(2), kEndText);
}

TEST_F(FastWindowTest, OpeningAHitWhileRunningAsksAndPauses)
{
    FastWindow *w = newWindow();
    size_t askedAfterNo = 0;
    size_t askedAfterYes = 0;
    host.onYield = [&](int n) {
        if (n == 4) {
            w->chooseRow(2);
            prompts.queueAnswer(core::host::Answer::No);
            // While the run goes on, a press of ifull asks first, and No opens nothing.
            button(*w, "ifull")->trigger(); // running: asked, No goes on searching
            askedAfterNo = prompts.messages().size();
            EXPECT_TRUE(opened.empty());
            // After No the run is still running, so the question alone does not pause it.
            EXPECT_EQ(w->run()->running, 1);
            prompts.queueAnswer(core::host::Answer::Yes);
            button(*w, "ifull")->trigger(); // asked again, Yes pauses
            askedAfterYes = prompts.messages().size();
            EXPECT_EQ(w->run()->running, 0);
            // With the run paused by the Yes, this third press opens the reader again without
            // asking, giving two readers in all.
            button(*w, "ifull")->trigger(); // paused: no question
            EXPECT_EQ(prompts.messages().size(), 2u);
            // Resuming lets the run list its remaining hits, bringing the results to 3.
            button(*w, "dresume")->trigger();
        }
    };
    w->Fast_mot(kSalat, u"one"_s, {});
    EXPECT_EQ(askedAfterNo, 1u);
    EXPECT_EQ(askedAfterYes, 2u);
    EXPECT_EQ(prompts.messages()[0].text, u"سوف يتم إيقاف البحث مؤقتا ، هل تود المتابعة ؟ "_s);
    const QStringList hit{u"bukhari"_s, kBukhari, u"3"_s};
    EXPECT_EQ(opened, (std::vector<QStringList>{hit, hit}));
    EXPECT_EQ(w->grid().results(), 3);
}

// On the real event loop: the window is closed from the frame while its run
// waits paused; the run ends silently and the window is deleted only after
// the run has returned. Meaningful under AddressSanitizer.
TEST_F(FastWindowTest, ClosingDuringTheRunOnTheEventLoop)
{
    // Without the scripted host, yields go to the application's event loop, so the single-shot
    // timers fire during the run.
    frame.host = nullptr; // the application's event loop
    QPointer<FastWindow> w = newWindow();
    int closedSignals = 0;
    QObject::connect(w, &ResultWindow::closed, w, [&] { ++closedSignals; });
    bool closedWhilePaused = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(w);
        button(*w, "dpause")->trigger();
        // The nested timer fires at a later yield, while the run waits paused, and closes the
        // subwindow from there.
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
    w->Fast_mot(kSalat, u"one"_s, {});
    ASSERT_TRUE(w); // still alive: its run was on the stack
    EXPECT_TRUE(closedWhilePaused);
    EXPECT_TRUE(w->isClosed());
    EXPECT_EQ(closedSignals, 1);
    // The run is marked as closing, and it ends without any message, dialog or status text.
    EXPECT_TRUE(w->run()->closing);
    EXPECT_TRUE(prompts.messages().empty());
    EXPECT_TRUE(shownDialogs.empty());
    EXPECT_TRUE(frame.area->subWindowList().isEmpty());
    EXPECT_EQ(frame.panel(2), QString()); // untouched after clear_status
    processDeferredDeletes();
    EXPECT_TRUE(w.isNull());
}

TEST_F(FastWindowTest, ClosingAfterTheRunReleasesTheWindow)
{
    QPointer<FastWindow> w = newWindow();
    w->Fast_mot(kSalat, u"one"_s, {});
    // Panel 3 is given text so that the close can be seen clearing it.
    frame.sbr().setText(3, u"x"_s);
    button(*w, "iclose")->trigger();
    EXPECT_EQ(frame.panel(3), QString());
    // Closing also puts back the main window's own caption that the search had replaced.
    EXPECT_EQ(frame.caption(), ui::mainCaption());
    processDeferredDeletes();
    EXPECT_TRUE(w.isNull());
}

// Each search has its own window; the near search names itself and the dialog it came from.
TEST_F(FastWindowTest, ANearSearchRunsBesideAnExactOne)
{
    FastWindow *exact = newWindow();
    exact->runSearch(
        {core::search::SearchKind::Exact, kSalat, u"one"_s, {}, {}, core::search::NearMode::Any});
    FastWindow *near = newWindow();
    near->runSearch(
        {core::search::SearchKind::Near, kSalat, u"one"_s, {}, u"رسول"_s, core::search::NearMode::Any});

    EXPECT_EQ(exact->windowTitle(), u"شاشة البحث السريع"_s);
    EXPECT_EQ(exact->grid().results(), 3);
    EXPECT_EQ(exact->caller_form(), DialogKind::Fast);
    EXPECT_EQ(near->windowTitle(), u"شاشة البحث التقاربي"_s);
    EXPECT_EQ(near->grid().results(), 1); // record 2: " رسول" 10 characters before "الصلاة"
    EXPECT_EQ(near->caller_form(), DialogKind::Near);
    EXPECT_EQ(near->selection().word2, u"رسول"_s);
    // Each run keeps its own subwindow, so two are open side by side.
    EXPECT_EQ(frame.area->subWindowList().size(), 2);
}

// The shipped sample library, opened as the program opens it.
TEST_F(FastWindowTest, OnTheSampleLibrary)
{
    TempProgramFolder folder;
    // A second library, opened the way the program opens it, separate from the fixture's test
    // books.
    core::books::Library sample;
    sample.open_database();
    sample.load_magal();
    const auto idsOf = [](FastWindow *w) {
        QStringList ids;
        for (int r = 0; r < w->grid().results(); ++r)
            ids << w->grid().text(r, ColumnTable) + u':' + w->grid().text(r, ColumnId);
        return ids;
    };
    // "الزهد" then " الورع": 99 characters apart in nobala 16, 100 in nobala 23.
    QPointer<FastWindow> before = newWindow(sample);
    before->Fast_Taka(u"الزهد"_s, u"tarajim"_s, {}, u"الورع"_s, core::search::NearMode::Before);
    EXPECT_TRUE(idsOf(before).contains(u"nobala:16"_s));
    // Finding nobala 16 but not nobala 23 shows that the Before distance accepts 99 characters and
    // refuses 100.
    EXPECT_FALSE(idsOf(before).contains(u"nobala:23"_s));

    QPointer<FastWindow> quran = newWindow(sample);
    quran->Fast_mot(u"الإنسان"_s, u"quran_only"_s, {});
    ASSERT_GT(quran->grid().results(), 0);
    // The first hit of the quran_only scope carries the fixed title given to the quran table.
    EXPECT_EQ(quran->grid().text(0, ColumnTitle), u"القرآن الكريم"_s);
    EXPECT_TRUE(prompts.messages().empty());

    // Gone before the library they read.
    for (FastWindow *w : {before.data(), quran.data()}) {
        // A QPointer may already be null if its window has gone, hence the check before closing.
        if (w)
            w->closeWindow();
    }
    processDeferredDeletes();
    EXPECT_TRUE(before.isNull());
    EXPECT_TRUE(quran.isNull());
}

} // namespace
