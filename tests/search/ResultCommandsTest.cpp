/*
 * Checks the commands of both result windows, FastWindow and Form4, as one parameterized suite. It
 * covers how each command behaves with the search running, paused or ended, the order of checks
 * when saving a result set, and how an unexpected exception from a command is reported. The
 * fixture's run() builds the window for the parameter, counts its requests to the main window in
 * Asked, and can act at the third yield of the run. Two plain WindowTest tests save every kind of
 * list, and save a long list written in parts with yields between them.
 */
#include "WindowFixture.h"

#include "core/search/ResultSetStore.h"
#include "core/search/SearchTypes.h"
#include "db/Error.h"
#include "search/FastWindow.h"
#include "search/Form4.h"

#include <QAction>
#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;
using namespace search;
using namespace core::search;
using namespace searchtest;
using core::host::Answer;

namespace {

const QString kPauseTitle = u"إيقاف مؤقت للبحث "_s;
const QString kSearchTitle = u"إيقاف البحث"_s;
const QString kPrintTitle = u"طباعة"_s;
// The text of each refusal titled as an error when saving or printing every hit before the run has
// stopped.
const QString kMustStop = u"لا بد من إيقاف البحث تماما"_s;
const QString kNothingToSave = u"ليس هناك نتائج لحفظها"_s;
const QString kDuplicate = u"هناك ملف موجود سابقا بهذا الاسم ،لا يمكن تسجيل ملفين بنفس الاسم"_s;
const QString kFailure = u"هناك خطأ في اسم الملف ، أو استعمال خاطيء للبرنامج ، لا يمكن الاستمرار"_s;
const QString kSaved = u"تم الحفظ بنجاح"_s;

// What a window asked of the main window.
struct Asked
{
    int readers = 0;
    int takhrij = 0;
    int searches = 0;
    int printsShown = 0;
    int printsAll = 0;

    // Defaulted equality compares all five counters, so a case can state its expected requests as
    // one value.
    friend bool operator==(const Asked &, const Asked &) = default;
};

// Lets gtest print an Asked in failure messages as named counters.
void PrintTo(const Asked &a, std::ostream *os)
{
    *os << "readers " << a.readers << ", takhrij " << a.takhrij << ", searches " << a.searches << ", shown "
        << a.printsShown << ", all " << a.printsAll;
}

// The two windows whose run a command may interrupt.
class ResultCommandsTest : public WindowTest, public testing::WithParamInterface<ResultVariant>
{
protected:
    // Runs the variant's search for "الصلاة" over scope `one` (three hits);
    // `during` runs at the third yield, while the run goes on.
    ResultWindow *run(const std::function<void(ResultWindow &)> &during = {})
    {
        ResultWindow *w = nullptr;
        // Fast builds a FastWindow, and any other parameter builds a Form4.
        if (GetParam() == ResultVariant::Fast)
            w = new FastWindow(library, frame);
        else
            w = new Form4(library, frame);
        QObject::connect(w, &ResultWindow::readerRequested, w, [this] { ++asked.readers; });
        QObject::connect(w, &ResultWindow::takhrijRequested, w, [this] { ++asked.takhrij; });
        QObject::connect(w, &ResultWindow::searchRequested, w, [this] { ++asked.searches; });
        QObject::connect(w, &ResultWindow::printShownRequested, w, [this] { ++asked.printsShown; });
        QObject::connect(w, &ResultWindow::printAllRequested, w, [this] { ++asked.printsAll; });
        // The host counts the yields of every run.
        host.onYield = [w, during, third = host.yields() + 3](int n) {
            if (n == third && during)
                during(*w);
        };
        // The FastWindow path runs a fast search, while Form4 gets equal criteria through its
        // advanced entry point.
        if (auto *fast = qobject_cast<FastWindow *>(w)) {
            fast->Fast_mot(kSalat, u"one"_s, {});
        } else {
            core::search::AdvancedCriteria criteria;
            criteria.txt1 = kSalat;
            criteria.either = true;
            criteria.scopeIndex = 0;
            criteria.scopeTable = u"one"_s;
            static_cast<Form4 *>(w)->openAndSearch(criteria);
        }
        // onYield is cleared so that a later run or command does not call back into this window's
        // during.
        host.onYield = {};
        return w;
    }
    QStringList titles() const
    {
        QStringList out;
        for (const ui::Message &m : prompts.messages())
            out << m.title;
        return out;
    }

    Asked asked;
};

enum class RunState { Running, Paused, Ended };

// Each command with the run going, paused and ended: which questions are
// asked, what is done and whether the run was paused by it.
TEST_P(ResultCommandsTest, QuestionsAsTheRunStands)
{
    // In the print cases Yes asks for every hit, which is refused with the must-stop error until
    // the run has ended. No prints the shown record at once, even while running.
    const struct
    {
        const char *why;
        RunState state;
        const char *key;
        std::vector<Answer> answers;
        QStringList titles;
        // The requests to the main window expected after the command, zero unless named.
        Asked done;
        bool pausedAfter; // for a running run
    } cases[] = {
        {"full view, declined", RunState::Running, "ifull", {Answer::No}, {kPauseTitle}, {}, false},
        {"full view pauses", RunState::Running, "ifull", {Answer::Yes}, {kPauseTitle}, {.readers = 1}, true},
        {"full view while paused", RunState::Paused, "ifull", {}, {}, {.readers = 1}, true},
        {"full view after the run", RunState::Ended, "ifull", {}, {}, {.readers = 1}, false},
        {"takhrij, declined", RunState::Running, "ietakh", {Answer::No}, {kPauseTitle}, {}, false},
        {"takhrij pauses", RunState::Running, "ietakh", {Answer::Yes}, {kPauseTitle}, {.takhrij = 1}, true},
        {"takhrij while paused", RunState::Paused, "ietakh", {}, {}, {.takhrij = 1}, true},
        {"new search, declined", RunState::Running, "isearch", {Answer::No}, {kSearchTitle}, {}, false},
        // Yes pauses nothing: the run stays suspended beneath the dialog.
        {"new search", RunState::Running, "isearch", {Answer::Yes}, {kSearchTitle}, {.searches = 1}, false},
        {"new search while paused",
         RunState::Paused,
         "isearch",
         {Answer::Yes},
         {kSearchTitle},
         {.searches = 1},
         true},
        {"new search after the run", RunState::Ended, "isearch", {}, {}, {.searches = 1}, false},
        {"print all, running",
         RunState::Running,
         "iprint",
         {Answer::Yes},
         {kPrintTitle, u"خطأ"_s},
         {},
         false},
        {"print all, paused", RunState::Paused, "iprint", {Answer::Yes}, {kPrintTitle, u"خطأ"_s}, {}, true},
        {"print all after the run",
         RunState::Ended,
         "iprint",
         {Answer::Yes},
         {kPrintTitle},
         {.printsAll = 1},
         false},
        {"print the shown record, running",
         RunState::Running,
         "iprint",
         {Answer::No},
         {kPrintTitle},
         {.printsShown = 1},
         false},
        {"save, running", RunState::Running, "isave", {}, {u"خطأ"_s}, {}, false},
        {"save, paused", RunState::Paused, "isave", {}, {u"خطأ"_s}, {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        prompts.clear();
        asked = {};
        bool paused = false;
        const auto press = [&](ResultWindow &w) {
            if (c.state == RunState::Paused)
                button(w, "dpause")->trigger();
            for (const Answer a : c.answers)
                prompts.queueAnswer(a);
            button(w, c.key)->trigger();
            // The pause state is read right after the command, then the run is resumed so it goes
            // on to list its three hits.
            paused = w.run()->isPaused();
            if (paused)
                button(w, "dresume")->trigger();
        };
        // Ended cases get no during, and their command is pressed after run() returns.
        ResultWindow *w = run(c.state == RunState::Ended ? std::function<void(ResultWindow &)>() : press);
        if (c.state == RunState::Ended) {
            press(*w);
        } else {
            // pausedAfter is checked only when the command was pressed inside the run.
            EXPECT_EQ(paused, c.pausedAfter);
        }
        EXPECT_EQ(titles(), c.titles);
        EXPECT_EQ(asked, c.done);
        // The run went on to its end whatever was asked.
        EXPECT_EQ(w->grid().results(), 3);
        for (const ui::Message &m : prompts.messages()) {
            EXPECT_TRUE(m.rightToLeft);
            // Every error titled here is the must-stop refusal.
            if (m.title == u"خطأ") {
                EXPECT_EQ(m.text, kMustStop);
            }
        }
        w->closeWindow();
        processDeferredDeletes();
    }
    // A separate run presses isearch at its third yield with no answer queued, to capture the
    // new-search question's text, icon and buttons.
    const ui::Message &search = [&] {
        prompts.clear();
        run([](ResultWindow &w) { button(w, "isearch")->trigger(); })->closeWindow();
        return prompts.messages().at(0);
    }();
    EXPECT_EQ(search.text,
              u"إذا أجريت عملية بحث جديدة ، سوف تتوقف الشاشة الحالية مؤقتا ، هل تود المتابعة ؟"_s);
    EXPECT_EQ(search.icon, ui::Icon::Information);
    EXPECT_EQ(search.buttons, ui::Buttons::YesNo);
}

// The checks of a save in their order, and a name from the input box used as typed.
TEST_P(ResultCommandsTest, SavingChecksTheRunTheListAndTheName)
{
    const QString file = programFolder.file(u"result.mdb"_s);

    // Nothing listed after a run that ended: refused, nothing created.
    {
        // Built straight from the design, the window has listed nothing. Marking its run stopped
        // gets past the running check, so the empty list is what refuses.
        QPointer<ResultWindow> empty = new ResultWindow(resultWindowDesign(GetParam()), library, frame);
        empty->run()->stopped = true;
        button(*empty, "isave")->trigger();
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages()[0].text, kNothingToSave);
        EXPECT_EQ(prompts.messages()[0].title, u"خطأ"_s);
        EXPECT_EQ(prompts.messages()[0].icon, ui::Icon::Critical);
        // The refusal comes before the result file is created.
        EXPECT_FALSE(QFile::exists(file));
        empty->closeWindow();
    }

    ResultWindow *w = run();
    const auto save = [&](const std::optional<QString> &name) {
        prompts.clear();
        // Supplies the input box's answer: nullopt stands for cancel, and an empty string for an
        // empty answer.
        prompts.queueInput(name);
        button(*w, "isave")->trigger();
        return prompts.messages();
    };

    // Cancel and an empty answer end silently; the file is there from then on.
    for (const std::optional<QString> &none : {std::optional<QString>(), std::optional<QString>(QString())}) {
        const std::vector<ui::Message> m = save(none);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].kind, ui::PromptKind::Input);
        EXPECT_EQ(m[0].text, u"أدخل اسم ملف لحفظ النتائج فيه"_s);
        EXPECT_EQ(m[0].title, u"إدخال اسم"_s);
        EXPECT_TRUE(m[0].initial.isEmpty());
    }
    EXPECT_TRUE(QFile::exists(file));

    const QString name = u"Salat الصلاة (١)"_s;
    // The steps run in order against one file. The first name saves, the same name again is a
    // duplicate, and a name that differs only in Latin case fails as well.
    const struct
    {
        std::optional<QString> name;
        QString text; // after the input box
        QString title;
        ui::Icon icon;
    } steps[] = {
        {name, kSaved, u"نجاح"_s, ui::Icon::Information},
        {name, kDuplicate, u"خطأ"_s, ui::Icon::Critical},
        {u"SALAT الصلاة (١)"_s, kFailure, u"خطأ"_s, ui::Icon::Critical}, // Latin case only
        {u"بحث'أ"_s, kFailure, u"خطأ"_s, ui::Icon::Critical},
        {u"   "_s, kFailure, u"خطأ"_s, ui::Icon::Critical},
        {u"الصلاة "_s, kSaved, u"نجاح"_s, ui::Icon::Information}, // a trailing blank, kept
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name->toStdString());
        const std::vector<ui::Message> m = save(s.name);
        // Each step shows the input box and then one result message.
        ASSERT_EQ(m.size(), 2u);
        EXPECT_EQ(m[1].text, s.text);
        EXPECT_EQ(m[1].title, s.title);
        EXPECT_EQ(m[1].icon, s.icon);
        EXPECT_TRUE(m[1].rightToLeft);
    }
    const std::vector<core::search::ResultRow> expected =
        asSaved(w->listedRows(), w->selection().word1, w->selection().word2);
    // Both saved names read back the listed rows with the search words. The name without its
    // trailing blank was never saved, so reading it throws db::Error.
    EXPECT_EQ(savedSet(name), expected);
    EXPECT_EQ(savedSet(u"الصلاة "_s), expected);
    EXPECT_THROW(savedSet(u"الصلاة"_s), db::Error);

    // A damaged file is named before any name is asked (the name is not at
    // fault), and kept.
    const struct
    {
        const char *why;
        QByteArray content;
        QString detail;
    } damaged[] = {
        {"not a database", "not a database", u"Cannot open database 'result.mdb'."_s},
        {"empty", {}, u"The file 'result.mdb' is damaged: it is empty."_s},
    };
    for (const auto &d : damaged) {
        SCOPED_TRACE(d.why);
        // The result file is replaced by bytes that are not a database, or by an empty file.
        QFile::remove(file);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(d.content);
        }
        const std::vector<ui::Message> m = save(u"جديد"_s);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_TRUE(
            m[0].text.startsWith(u"تعذر حفظ النتائج في الملف : result.mdb\nرقم الخطأ : 3049\n"_s + d.detail))
            << m[0].text.toStdString();
        EXPECT_EQ(m[0].title, u"خطأ"_s);
        EXPECT_EQ(m[0].icon, ui::Icon::Critical);
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The damaged file is left exactly as written.
        EXPECT_EQ(kept.readAll(), d.content);
    }
}

// A command whose work fails with an exception that is not the data
// layer's tells it with its number; the window stays and goes on.
TEST_P(ResultCommandsTest, AnUnexpectedFailureOfACommandIsTold)
{
    QPointer<ResultWindow> w = run();
    // A second handler on readerRequested throws, and the command must catch the exception and
    // report it.
    QObject::connect(w, &ResultWindow::readerRequested, w, [] { throw std::out_of_range("no such row"); });
    prompts.clear();
    button(*w, "ifull")->trigger();
    ASSERT_EQ(prompts.messages().size(), 1u);
    const ui::Message &m = prompts.messages()[0];
    // The generic message is followed by its number and the exception's own text.
    EXPECT_EQ(m.text, u"تعذر إتمام العملية بسبب خطأ غير متوقع\nرقم الخطأ : 9\nno such row"_s);
    EXPECT_EQ(m.title, u"خطأ"_s);
    EXPECT_EQ(m.icon, ui::Icon::Critical);
    EXPECT_TRUE(m.rightToLeft);
    ASSERT_TRUE(w);
    prompts.clear();
    // After the report the window still handles commands, and browsing raises no message.
    button(*w, "inext")->trigger(); // still answers its commands
    EXPECT_TRUE(prompts.messages().empty());
    w->closeWindow();
}

// Names the two instances Fast and Form4 in test output.
INSTANTIATE_TEST_SUITE_P(Variants, ResultCommandsTest,
                         testing::Values(ResultVariant::Fast, ResultVariant::Form4),
                         [](const testing::TestParamInfo<ResultVariant> &v) {
                             return std::string(v.param == ResultVariant::Fast ? "Fast" : "Form4");
                         });

// Every kind of list saved, and given back with its search texts: a fast
// search (one text), a near search (two), an exact advanced search (the
// texts with the blanks around them) and a takhrij (none).
TEST_F(WindowTest, EveryKindOfListIsSavedWithItsSearchTexts)
{
    books.addScope(u"hadith"_s, {u"bukhari"_s});
    const struct
    {
        const char *why;
        std::function<ResultWindow *()> run;
        QString word1;
        QString word2;
    } lists[] = {
        {"fast",
         [&] {
             auto *w = new FastWindow(library, frame);
             w->Fast_mot(kSalat, u"one"_s, {});
             return w;
         },
         kSalat,
         {}},
        {"near",
         [&] {
             auto *w = new FastWindow(library, frame);
             w->Fast_Taka(kSalat, u"one"_s, kSalat, u"رسول"_s, core::search::NearMode::Any);
             return w;
         },
         kSalat, u"رسول"_s},
        {"advanced, exact",
         [&] {
             auto *w = new Form4(library, frame);
             core::search::AdvancedCriteria c;
             c.txt1 = u"رسول الله"_s;
             c.txt2 = u"قال"_s;
             c.either = true;
             // exact makes both texts be saved with a blank on each side, as expected below.
             c.exact = true;
             c.scopeIndex = 0;
             c.scopeTable = u"one"_s;
             w->openAndSearch(c);
             return w;
         },
         u" رسول الله "_s, u" قال "_s},
        {"takhrij",
         [&] {
             auto *w = new FastWindow(library, frame);
             // A takhrij list is saved with no search texts.
             w->Electronic_takh(u"الله الصلاة في وقتها"_s, 3);
             return w;
         },
         {},
         {}},
    };
    for (const auto &l : lists) {
        SCOPED_TRACE(l.why);
        QPointer<ResultWindow> w = l.run();
        ASSERT_TRUE(w && !w->isClosed());
        ASSERT_GT(w->grid().results(), 0);
        EXPECT_EQ(w->selection().word1, l.word1);
        EXPECT_EQ(w->selection().word2, l.word2);
        // Deriving the name from why keeps each saved set separate in the one result file.
        const QString name = u"نتائج "_s + QString::fromLatin1(l.why);
        prompts.clear();
        prompts.queueInput(name);
        button(*w, "isave")->trigger();
        ASSERT_EQ(prompts.messages().size(), 2u);
        EXPECT_EQ(prompts.messages()[1].text, kSaved);
        const std::vector<core::search::ResultRow> saved = savedSet(name);
        // The set read back must equal the listed rows with this list's search texts.
        EXPECT_EQ(saved, asSaved(w->listedRows(), l.word1, l.word2));
        w->closeWindow();
        processDeferredDeletes();
    }
}

// A long list is saved in parts: between them the host yields, panel 2
// tells how far the save is, and the save button is off, so a second save
// is not started. Closing the window meanwhile does not end the save: the
// set is written whole and the window goes afterwards. A failure part-way
// leaves no set.
TEST_F(WindowTest, SavingALongListYieldsAndTellsHowFarItIs)
{
    // With parts of 500, as the expected panels show, count is 1200 and the save yields three
    // times: at 500, at 1000 and at 1200.
    const int count = 2 * int(core::search::RowPace::Rows) + 200;
    std::vector<BookRecord> records;
    QString place;
    for (int id = 1; id <= count; ++id) {
        records.push_back(rec(id, u"الصلاة رقم "_s + QString::number(id)));
        place += u'@' + QString::number(id);
    }
    books.addBook(u"big"_s, u"كتاب كبير"_s, records);
    books.addIndex(u"big"_s, {{kSalat, place}});
    books.addScope(u"big_scope"_s, {u"big"_s});
    const auto progress = [count](int saved) -> QString {
        return u"جاري حفظ النتائج ... "_s + QString::number(saved) + u" من "_s + QString::number(count);
    };
    const QString endText = u" تم الانتهاء من عملية البحث "_s;

    enum class During { Nothing, Close, Fail };
    const struct
    {
        const char *why;
        During during;      // at the second yield of the save
        QStringList panels; // panel 2 at each yield
        QString told;       // after the name was asked
        bool saved;
    } cases[] = {
        {"to its end", During::Nothing, {progress(500), progress(1000), progress(count)}, kSaved, true},
        {"closed meanwhile", During::Close, {progress(500), progress(1000), QString()}, kSaved, true},
        {"failing part-way",
         During::Fail,
         {progress(500), progress(1000)},
         ui::unexpectedFailureText(),
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QPointer<FastWindow> w = new FastWindow(library, frame);
        w->Fast_mot(kSalat, u"big_scope"_s, {});
        ASSERT_EQ(w->grid().results(), count);
        const std::vector<core::search::ResultRow> expected =
            asSaved(w->listedRows(), w->selection().word1, w->selection().word2);
        QAction *save = button(*w, "isave");

        QStringList panels;
        std::vector<bool> saveOn;
        int yields = 0;
        size_t asked = 0;
        host.onYield = [&](int) {
            ++yields;
            panels << frame.panel(2);
            saveOn.push_back(save->isEnabled());
            // At the first yield save is pressed again. Being off, it asks for no name, so asked
            // stays 0.
            if (yields == 1) {
                asked = prompts.messages().size();
                save->trigger();
                asked = prompts.messages().size() - asked;
            }
            if (yields == 2 && c.during == During::Close)
                button(*w, "iclose")->trigger();
            // bad_alloc thrown at the second yield aborts the save part-way, and no set is left
            // under the name.
            if (yields == 2 && c.during == During::Fail)
                throw std::bad_alloc();
        };
        prompts.clear();
        const QString name = u"طويلة "_s + QString::fromLatin1(c.why);
        // The name is queued once, for the first save only.
        prompts.queueInput(name);
        save->trigger();
        host.onYield = {};

        EXPECT_EQ(panels, c.panels);
        // The save action is off at every yield of the save.
        EXPECT_EQ(saveOn, std::vector<bool>(size_t(panels.size()), false));
        EXPECT_EQ(asked, 0u); // the second save asked for no name
        ASSERT_EQ(prompts.messages().size(), 2u);
        // Only the start is compared, because the failure text may carry details after it.
        EXPECT_TRUE(prompts.messages()[1].text.startsWith(c.told))
            << prompts.messages()[1].text.toStdString();
        if (c.saved) {
            EXPECT_EQ(savedSet(name), expected);
        } else {
            EXPECT_THROW(savedSet(name), db::Error);
        }
        // The window closed during the save is deleted only afterwards. Panel 2 stays as the close
        // left it.
        if (c.during == During::Close) {
            EXPECT_EQ(frame.panel(2), QString());
            processDeferredDeletes();
            EXPECT_TRUE(w.isNull());
            continue;
        }
        ASSERT_TRUE(w);
        // After a finished or failed save the button is on again and panel 2 goes back to the end
        // text.
        EXPECT_TRUE(save->isEnabled());
        EXPECT_EQ(frame.panel(2), endText);
        w->closeWindow();
        processDeferredDeletes();
    }
}

} // namespace
