#include "WindowFixture.h"

#include "core/search/SearchTypes.h"
#include "search/FastWindow.h"
#include "search/Form4.h"

#include <QAction>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <new>

using namespace Qt::StringLiterals;
using namespace search;
using namespace core::search;
using namespace searchtest;

namespace {

const QString kEndText = u" تم الانتهاء من عملية البحث "_s;

enum class Kind { Fast, Takhrij, Advanced };

// A window of each kind of run over the fixture's book ("الصلاة" lists
// three records), started as the main window starts it: under a handler
// that tells whatever the run lets out.
class RunFailureTest : public WindowTest
{
protected:
    RunFailureTest() { books.addScope(u"hadith"_s, {u"bukhari"_s}); }

    ResultWindow *start(Kind kind)
    {
        ResultWindow *w = nullptr;
        ui::reported(nullptr, [&] {
            switch (kind) {
            case Kind::Fast: {
                auto *fast = new FastWindow(library, frame);
                w = running = fast;
                QObject::connect(fast, &FastWindow::dialogRequested, fast, [this] { ++dialogs; });
                fast->Fast_mot(kSalat, u"one"_s, {});
                break;
            }
            case Kind::Takhrij: {
                auto *fast = new FastWindow(library, frame);
                w = running = fast;
                QObject::connect(fast, &FastWindow::dialogRequested, fast, [this] { ++dialogs; });
                fast->Electronic_takh(u"الله الصلاة في وقتها"_s, 3);
                break;
            }
            case Kind::Advanced: {
                auto *form4 = new Form4(library, frame);
                w = running = form4;
                QObject::connect(form4, &Form4::dialogRequested, form4, [this] { ++dialogs; });
                AdvancedCriteria c;
                c.txt1 = kSalat;
                c.either = true;
                c.scopeIndex = 0;
                c.scopeTable = u"one"_s;
                form4->openAndSearch(c);
                break;
            }
            }
        });
        return w;
    }

    int dialogs = 0;
    QPointer<ResultWindow> running; // the window whose run goes on
};

// The engine fails part-way (its source runs out of memory at a yield):
// the failure is told once, and the window is then as after Stop, so the
// rows listed so far can be saved and printed. A failure before any row
// closes the window as a run that could not read its index does.
TEST_F(RunFailureTest, AFailureIsToldOnceAndTheRunEndsAsAfterAStop)
{
    const struct
    {
        const char *why;
        Kind kind;
        bool afterRows;
        QString endText;
        int dialogs; // shown again after a failure without rows
    } cases[] = {
        {"fast, part-way", Kind::Fast, true, kEndText, 0},
        {"takhrij, part-way", Kind::Takhrij, true, u" تم الانتهاء من التخريج الآلي "_s, 0},
        {"advanced, part-way", Kind::Advanced, true, kEndText, 0},
        {"fast, before any row", Kind::Fast, false, {}, 1},
        {"takhrij, before any row", Kind::Takhrij, false, {}, 0},
        {"advanced, before any row", Kind::Advanced, false, {}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        prompts.clear();
        dialogs = 0;
        frame.clear_status();
        bool failed = false;
        host.onYield = [&](int) {
            if (failed || !running || (c.afterRows && running->grid().results() == 0))
                return;
            failed = true;
            throw std::bad_alloc();
        };
        QPointer<ResultWindow> w = start(c.kind);
        host.onYield = {};
        ASSERT_TRUE(failed);
        ASSERT_EQ(prompts.messages().size(), 1u);
        const ui::Message &told = prompts.messages()[0];
        EXPECT_TRUE(told.text.startsWith(ui::unexpectedFailureText() + u"\nرقم الخطأ : 7"_s))
            << told.text.toStdString();
        EXPECT_EQ(told.icon, ui::Icon::Critical);
        EXPECT_EQ(dialogs, c.dialogs);
        if (!c.afterRows) {
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isClosed());
            processDeferredDeletes();
            EXPECT_TRUE(w.isNull());
            continue;
        }
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->isClosed());
        const int listed = w->grid().results();
        EXPECT_GE(listed, 1);
        EXPECT_TRUE(w->run()->stopped);
        EXPECT_EQ(w->run()->running, 1);
        EXPECT_EQ(runButtons(*w), (std::vector<bool>{false, false, false}));
        EXPECT_EQ(frame.panel(2), c.endText);
        EXPECT_EQ(frame.panel(5), QString(u"عدد النتائج =  "_s + QString::number(listed)));

        // Saved and printed whole, as after Stop.
        prompts.clear();
        const QString name = u"بعد الخطأ "_s + QString::fromLatin1(c.why);
        prompts.queueInput(name);
        button(*w, "isave")->trigger();
        ASSERT_EQ(prompts.messages().size(), 2u);
        EXPECT_EQ(prompts.messages()[1].text, u"تم الحفظ بنجاح"_s);
        EXPECT_EQ(savedSet(name), asSaved(w->listedRows(), w->selection().word1, w->selection().word2));
        int printed = 0;
        QObject::connect(w, &ResultWindow::printAllRequested, w,
                         [&](const std::vector<core::printing::PrintListed> &rows) {
                             printed = static_cast<int>(rows.size());
                         });
        prompts.clear();
        prompts.queueAnswer(ui::Answer::Yes);
        button(*w, "iprint")->trigger();
        EXPECT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(printed, listed);
        w->closeWindow();
        processDeferredDeletes();
    }
}

} // namespace
