/*
 * Tests the automatic takhrij path of FastWindow on the window fixture's in-memory library, with
 * scope `hadith` added as a second name for book `bukhari`. Each test makes its window through
 * newWindow, which records every level switch, dialog request and takhrij request into the
 * fixture's fields. It then drives Electronic_takh or Fast_mot while host.onYield acts at chosen
 * yield counts. The checks cover the caption, the status panels, the grid rows, the prompts shown,
 * and the moment a closed window is deleted.
 */
#include "WindowFixture.h"

#include "core/search/SearchTypes.h"
#include "db/Database.h"
#include "search/FastWindow.h"
#include "support/TempProgramFolder.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QMdiArea>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using namespace search;
using namespace core::search;
using namespace searchtest;
using core::search::DialogKind;

namespace {

// The tests check this with contains, so the shown message may hold more text around it.
const QString kNoTakhrij = u"لم يتمكن البرنامج من الحصول على تخريج آلي للحديث"_s;

// The window fixture's book `bukhari` as the takhrij scope `hadith`.
class TakhrijWindowTest : public WindowTest
{
protected:
    // The no-scope case renames this table and puts it back, so every case and test starts with
    // the scope present.
    TakhrijWindowTest() { books.addScope(u"hadith"_s, {u"bukhari"_s}); }

    // A new engine window; the level switches, shown dialogs and asked takhrij runs are recorded.
    FastWindow *newWindow()
    {
        auto *w = new FastWindow(library, frame);
        // Each connection uses the window as its context object, so Qt drops it when the window is
        // deleted and the lambdas never write into the fixture afterwards.
        QObject::connect(w, &FastWindow::takhrijLevelsEnabled, w, [this](bool on) { levels.push_back(on); });
        QObject::connect(w, &FastWindow::dialogRequested, w, [this](DialogKind k) { dialogs.push_back(k); });
        QObject::connect(w, &ResultWindow::takhrijRequested, w, [this](const QString &t) { asked << t; });
        return w;
    }
    // Whether the level items are on now (they start on).
    bool levelsOn() const { return levels.empty() || levels.back(); }

    // One entry per takhrijLevelsEnabled signal, in emission order: a run sends false when it
    // starts and true when it ends.
    std::vector<bool> levels;
    std::vector<DialogKind> dialogs;
    QStringList asked;
};

TEST_F(TakhrijWindowTest, ATakhrijListsItsHitsUnderItsOwnCaptionAndEndText)
{
    QPointer<FastWindow> w = newWindow();
    std::vector<bool> levelsDuringRun;
    QString captionDuringRun;
    // The second yield falls inside the run, so the snapshot shows what the user sees mid-run: the
    // level items already switched off and the caption already set.
    host.onYield = [&](int n) {
        if (n == 2) {
            levelsDuringRun = levels;
            captionDuringRun = w->windowTitle();
        }
    };
    // The record's own text, from the middle: key words "الصلاة" and "وقتها".
    w->Electronic_takh(u"الله الصلاة في وقتها"_s, 3);

    // Exactly one switch-off during the run and one switch-on at its end, with no repeats.
    EXPECT_EQ(levelsDuringRun, std::vector<bool>{false});
    EXPECT_EQ(levels, (std::vector<bool>{false, true}));
    EXPECT_EQ(captionDuringRun, u"شاشة التخريج الآلي"_s);
    EXPECT_EQ(w->windowTitle(), u"شاشة التخريج الآلي"_s);
    EXPECT_EQ(w->caller_form(), DialogKind::Fast);
    EXPECT_EQ(frame.activeDocument(), w);
    EXPECT_EQ(frame.panel(2), u" تم الانتهاء من التخريج الآلي "_s);
    EXPECT_EQ(frame.panel(5), u"عدد النتائج =  1"_s);
    ASSERT_EQ(w->grid().results(), 1);
    EXPECT_EQ(w->grid().text(0, ColumnId), u"2"_s);
    // The grid extract keeps the & markers of the stored record; the reader pane below shows the
    // same text with them removed.
    EXPECT_EQ(w->grid().text(0, ColumnExtract), u"قال رسول الله &الصلاة& في وقتها"_s);
    EXPECT_EQ(w->grid().text(0, ColumnTitle), kBukhari);
    // A takhrij leaves the selection's search texts empty.
    EXPECT_TRUE(w->selection().word1.isEmpty());
    EXPECT_TRUE(w->selection().word2.isEmpty());
    // dstop, dresume and dpause are all disabled once the run has finished.
    EXPECT_EQ(runButtons(*w), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(prompts.messages().empty());
    EXPECT_TRUE(dialogs.empty());

    // The shown record has nothing highlighted: the window's text is the record's, markers removed.
    w->chooseRow(FirstResultRow);
    EXPECT_EQ(w->ui().hadith->toPlainText(), u"قال رسول الله الصلاة في وقتها"_s);
}

TEST_F(TakhrijWindowTest, EndsWithoutRowsCloseTheWindowWithoutADialog)
{
    // Each case gives the input text, whether the word index and scope exist, the expected message
    // parts, and whether the level items were on when the message appeared.
    const struct
    {
        const char *name;
        QString text;
        bool withWordIndex;
        bool withScope;
        QString message; // held in the message's text
        QString title;
        core::host::Icon icon;
        bool levelsOnAtMessage;
    } cases[] = {
        {"one long word: too few key words", u"والصلاة"_s, true, true, kNoTakhrij, u"ليس هناك تخريجا آليا"_s,
         core::host::Icon::Information, false},
        {"a key word 1 found in no record", u"الزكاة في وقتها"_s, true, true, kNoTakhrij,
         u"ليس هناك تخريج آلي"_s, core::host::Icon::Information, true},
        {"key word 2 in no record", u"الصلاة خير الأعمال"_s, true, true, kNoTakhrij, u"ليس هناك تخريج آلي"_s,
         core::host::Icon::Information, true},
        {"no word index", u"الصلاة في وقتها"_s, false, true, u"words.dll"_s, u"خطأ"_s,
         core::host::Icon::Critical, true},
        {"no scope hadith", u"الصلاة في وقتها"_s, true, false, u"hadith"_s, u"خطأ"_s,
         core::host::Icon::Critical, true},
    };
    TempProgramFolder folder(false); // no words.dll either
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders are reset so each case is judged only on its own run.
        prompts.clear();
        levels.clear();
        // A null word database is how the case without a word index is built.
        library.db_words = c.withWordIndex ? books.words : nullptr;
        if (!c.withScope)
            books.magal->exec(u"ALTER TABLE hadith RENAME TO hadith_gone"_s);
        std::vector<bool> levelsAtMessage;
        // Records levelsOn() at the moment each message appears; only the too-few-key-words case
        // expects the items still off, because its message comes before the run ends.
        prompts.onMessage = [&](const ui::Message &) { levelsAtMessage.push_back(levelsOn()); };
        QPointer<FastWindow> w = newWindow();
        w->Electronic_takh(c.text, 3);
        // The table is renamed back before any ASSERT, so a failing assertion cannot leave later
        // cases without the scope.
        if (!c.withScope)
            books.magal->exec(u"ALTER TABLE hadith_gone RENAME TO hadith"_s);

        ASSERT_EQ(prompts.messages().size(), 1u);
        const ui::Message &m = prompts.messages()[0];
        EXPECT_TRUE(m.text.contains(c.message)) << m.text.toStdString();
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.icon, c.icon);
        EXPECT_TRUE(m.rightToLeft);
        EXPECT_EQ(levelsAtMessage, std::vector<bool>{c.levelsOnAtMessage});
        EXPECT_EQ(levels, (std::vector<bool>{false, true}));
        EXPECT_TRUE(dialogs.empty());
        // The window leaves the document area at once, but it is destroyed only by the deferred
        // deletes below.
        EXPECT_TRUE(frame.area->subWindowList().isEmpty());
        processDeferredDeletes();
        EXPECT_TRUE(w.isNull());
    }
}

TEST_F(TakhrijWindowTest, ClosingDuringTheRunEnablesTheLevelsAgain)
{
    QPointer<FastWindow> w = newWindow();
    host.onYield = [&](int n) {
        // Closes the window from inside the run, while the book's records are being read.
        if (n == 3) // the first record of the book
            button(*w, "iclose")->trigger();
    };
    w->Electronic_takh(u"الصلاة في وقتها"_s, 2);
    // The delete is deferred, so the QPointer still holds the window after the run returns.
    ASSERT_TRUE(w); // alive until its run has returned
    EXPECT_TRUE(w->isClosed());
    // The level items are switched back on even though the run ended by closing.
    EXPECT_EQ(levels, (std::vector<bool>{false, true}));
    EXPECT_TRUE(prompts.messages().empty());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(frame.panel(2), QString()); // nothing written after the closing
    processDeferredDeletes();
    EXPECT_TRUE(w.isNull());
}

// "تخريج آلي" in a window whose search is running: the question first, Yes
// pauses the run; no question while paused or after the run.
TEST_F(TakhrijWindowTest, TheTakhrijButtonAsksWhileTheRunGoes)
{
    FastWindow *w = newWindow();
    // Selects the first six characters of the shown record; the test expects that selection to be
    // kSalat and to be the text each takhrij request carries.
    const auto selectFirstWord = [w] {
        QTextCursor c(w->ui().hadith->document());
        c.setPosition(0);
        c.setPosition(6, QTextCursor::KeepAnchor);
        w->ui().hadith->setTextCursor(c);
    };
    std::vector<size_t> askedCounts;
    host.onYield = [&](int n) {
        // Every press happens at the fourth yield, while the Fast_mot run is still going.
        if (n != 4)
            return;
        w->chooseRow(FirstResultRow);
        selectFirstWord();
        // No: no takhrij is requested and the run keeps running.
        prompts.queueAnswer(core::host::Answer::No);
        button(*w, "ietakh")->trigger();
        askedCounts.push_back(asked.size());
        EXPECT_EQ(w->run()->running, 1);
        // Yes: the run is paused (running becomes 0) and the request is sent.
        prompts.queueAnswer(core::host::Answer::Yes);
        button(*w, "ietakh")->trigger();
        askedCounts.push_back(asked.size());
        EXPECT_EQ(w->run()->running, 0);
        button(*w, "ietakh")->trigger(); // paused: no question
        askedCounts.push_back(asked.size());
        EXPECT_EQ(prompts.messages().size(), 2u);
        // Resuming lets the run finish, which is why it still lists all three results.
        button(*w, "dresume")->trigger();
    };
    w->Fast_mot(kSalat, u"one"_s, {});
    EXPECT_EQ(askedCounts, (std::vector<size_t>{0, 1, 2}));
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages()[0].text, u"سوف يتم إيقاف البحث مؤقتا ، هل تود المتابعة ؟ "_s);
    EXPECT_EQ(prompts.messages()[0].title, u"إيقاف مؤقت للبحث "_s);
    EXPECT_EQ(asked, (QStringList{kSalat, kSalat}));
    // Three results: the records 3, 2 and 4 that the word index lists for kSalat.
    EXPECT_EQ(w->grid().results(), 3);

    // After the run: at once.
    selectFirstWord();
    // With the run over, the button sends the request without asking.
    button(*w, "ietakh")->trigger();
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(prompts.messages().size(), 2u);
}

} // namespace
