/*
 * Tests the dialog's autocompletion. complete() scans the entries from the top for the first one
 * that starts with the typed text, ignoring Latin case. It returns that entry's own spelling with
 * the added tail selected from the caret. CompletionState wraps complete(): keyDown records
 * whether the last key was Backspace or Delete, and edited then leaves the one following change as
 * typed.
 */
#include "core/dialogs/Completion.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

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
    // Selection starts at the caret and covers the added characters: "al" against "Alphabet" (8
    // characters) gives start 2, length 6. An exact match such as "Beta" still counts as changed,
    // with length 0.
    const std::vector<Case> cases = {
        {u"al"_s, 2, true, u"Alphabet"_s, 2, 6}, // Latin case-blind; the nearer the top wins
        {u"ALPHA"_s, 5, true, u"Alphabet"_s, 5, 3},
        {u"alphab"_s, 6, true, u"Alphabet"_s, 6, 2},
        {u"صحيح"_s, 4, true, u"صحيح لغيره"_s, 4, 6}, // a longer grade first in the list
        {u"صح"_s, 2, true, u"صحيح لغيره"_s, 2, 8},
        {u"b"_s, 1, true, u"Beta"_s, 1, 3},
        {u"x"_s, 1, false, {}, 0, 0},
        {u"lpha"_s, 4, false, {}, 0, 0}, // the beginning must match
        {{}, 0, false, {}, 0, 0},
        {u"Beta"_s, 4, true, u"Beta"_s, 4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const core::dialogs::Completed r = core::dialogs::complete(entries, c.text, c.caret);
        EXPECT_EQ(r.changed, c.changed);
        // When nothing completes, the result's text and selection are not checked.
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
    // All steps share one state, so each row's result depends on the keys of the rows before it.
    const std::vector<Step> steps = {
        {.keyIsBackspaceOrDelete = false, .boxEmpty = true, .text = u"a"_s, .completes = true},
        // The change after Backspace stays as typed,
        {.keyIsBackspaceOrDelete = true, .boxEmpty = false, .text = u"ab"_s, .completes = false},
        // and only that one.
        {.keyIsBackspaceOrDelete = false, .boxEmpty = false, .text = u"abc"_s, .completes = true},
        // Backspace in an empty box sets nothing.
        {.keyIsBackspaceOrDelete = true, .boxEmpty = true, .text = u"a"_s, .completes = true},
        // An empty text clears the flag without completing.
        {.keyIsBackspaceOrDelete = true, .boxEmpty = false, .text = {}, .completes = false},
        {.keyIsBackspaceOrDelete = false, .boxEmpty = false, .text = u"ab"_s, .completes = true},
    };
    core::dialogs::CompletionState state;
    int i = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(i++);
        // keyDown is called before edited, just as a key press comes before the text change it
        // causes.
        state.keyDown(s.keyIsBackspaceOrDelete, s.boxEmpty);
        // The caret is put at the end of the text, as after typing.
        EXPECT_EQ(state.edited(entries, s.text, int(s.text.size())).changed, s.completes);
    }
}

} // namespace
