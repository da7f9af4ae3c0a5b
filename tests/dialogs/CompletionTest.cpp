#include "dialogs/Completion.h"

#include <gtest/gtest.h>

namespace {

TEST(Completion, FirstMatchingEntryFromTheTop)
{
    const QStringList entries = {QStringLiteral("Alphabet"), QStringLiteral("alpha"),
                                 QStringLiteral("صحيح لغيره"), QStringLiteral("صحيح"),
                                 QStringLiteral("Beta")};
    struct Case
    {
        QString text;
        int caret;
        bool changed;
        QString result;
        int selStart;
        int selLength;
    };
    const std::vector<Case> cases = {
        {"al", 2, true, "Alphabet", 2, 6}, // Latin case-blind; the nearer the top wins
        {"ALPHA", 5, true, "Alphabet", 5, 3},
        {"alphab", 6, true, "Alphabet", 6, 2},
        {"صحيح", 4, true, "صحيح لغيره", 4, 6}, // a longer grade first in the list
        {"صح", 2, true, "صحيح لغيره", 2, 8},
        {"b", 1, true, "Beta", 1, 3},
        {"x", 1, false, "", 0, 0},
        {"lpha", 4, false, "", 0, 0}, // the beginning must match
        {"", 0, false, "", 0, 0},
        {"Beta", 4, true, "Beta", 4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const dialogs::Completed r = dialogs::complete(entries, c.text, c.caret);
        EXPECT_EQ(r.changed, c.changed);
        if (!c.changed)
            continue;
        EXPECT_EQ(r.text, c.result);
        EXPECT_EQ(r.selectionStart, c.selStart);
        EXPECT_EQ(r.selectionLength, c.selLength);
    }
}

TEST(Completion, BackspaceOrDeleteLeavesTheNextChangeAsTyped)
{
    const QStringList entries = {QStringLiteral("abcdef")};
    struct Step
    {
        bool keyIsBackspaceOrDelete;
        bool boxEmpty;
        QString text;
        bool completes;
    };
    const std::vector<Step> steps = {
        {false, true, "a", true},    {true, false, "ab", false}, // the change after Backspace stays as typed
        {false, false, "abc", true},                             // and only that one
        {true, true, "a", true},                                 // Backspace in an empty box sets nothing
        {true, false, "", false}, // an empty text clears the flag without completing
        {false, false, "ab", true},
    };
    dialogs::CompletionState state;
    int i = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(i++);
        state.keyDown(s.keyIsBackspaceOrDelete, s.boxEmpty);
        EXPECT_EQ(state.edited(entries, s.text, int(s.text.size())).changed, s.completes);
    }
}

} // namespace
