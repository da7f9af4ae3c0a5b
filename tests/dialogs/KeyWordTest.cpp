/*
 * Table-driven checks of how typed search text becomes a lookup key. chooseFastKey decides from
 * blank-separated word lengths whether to ignore the text, ask again, or search. chooseNearKey
 * decides which of two texts leads a near search, what its key word is, and which direction
 * applies as seen from that text. trimBlanks cuts spaces only. The fast search accepts a single
 * word of 3 or more characters, while the near search needs a word longer than 3, so "abc"
 * searches in the first and is refused in the second.
 */
#include "dialogs/KeyWord.h"

#include <gtest/gtest.h>

using dialogs::FastKey;
using dialogs::NearKey;
using dialogs::NearOption;
using shared::NearMode;

namespace {

struct FastCase
{
    QString typed;
    FastKey::Outcome outcome;
    // Empty when the whole trimmed text is looked up. Otherwise it is the first of the longest
    // words: "abcd efghij klmnop" has lengths 4, 6 and 6, so "efghij" wins over "klmnop".
    QString key;
};

TEST(FastKeyWord, WordLengthsAndPhrases)
{
    const std::vector<FastCase> cases = {
        {QString(), FastKey::Outcome::Ignore, {}},
        {QStringLiteral("   "), FastKey::Outcome::Ignore, {}},
        {QStringLiteral("a"), FastKey::Outcome::AskWord, {}},
        {QStringLiteral("ab"), FastKey::Outcome::AskWord, {}},
        {QStringLiteral("  ab  "), FastKey::Outcome::AskWord, {}},
        {QStringLiteral("abc"), FastKey::Outcome::Search, {}}, // 3 characters: the whole text is looked up
        {QStringLiteral("  abc "), FastKey::Outcome::Search, {}},
        {QStringLiteral("abcd efghij klmnop"), FastKey::Outcome::Search,
         QStringLiteral("efghij")}, // first longest
        {QStringLiteral("ab cd"), FastKey::Outcome::AskPhrase, {}},
        {QStringLiteral("ab  cd"), FastKey::Outcome::AskPhrase, {}},
        {QStringLiteral("ab  xyz"), FastKey::Outcome::Search, QStringLiteral("xyz")}, // doubled blank
        {QStringLiteral("  abc  de "), FastKey::Outcome::Search, QStringLiteral("abc")},
        {QStringLiteral("قال رسول الله"), FastKey::Outcome::Search, QStringLiteral("رسول")},
        {QStringLiteral("في ما"), FastKey::Outcome::AskPhrase, {}},
        {QStringLiteral("عن"), FastKey::Outcome::AskWord, {}},
        {QStringLiteral("ab\tcd"), FastKey::Outcome::Search, {}}, // only blanks separate words
    };
    for (const FastCase &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const FastKey k = dialogs::chooseFastKey(c.typed);
        EXPECT_EQ(k.outcome, c.outcome);
        EXPECT_EQ(k.key, c.key);
        // An ignored input yields no text, so the trimmed copy is compared only for the other
        // outcomes.
        if (c.outcome != FastKey::Outcome::Ignore) {
            EXPECT_EQ(k.text, dialogs::trimBlanks(c.typed));
        }
    }
}

struct NearCase
{
    QString t1;
    QString t2;
    NearOption option;
    NearKey::Outcome outcome;
    // The key text, which may be either input. Its key is empty when it is a single word, and
    // otherwise the first word longer than 3 characters.
    QString text;
    QString key;
    // The other text, searched relative to the key text. When the second input leads, the
    // direction flips: Before becomes Next and After becomes Before, while Any stays Any.
    QString text2;
    NearMode mode;
};

TEST(NearKeyWord, KeyTextKeyWordAndDirection)
{
    const auto S = NearKey::Outcome::Search;
    const std::vector<NearCase> cases = {
        // The second text gives the key when the first cannot; the direction is then seen from it.
        {"ab", "abcd", NearOption::Before, S, "abcd", "", "ab", NearMode::Next},
        {"ab", "abcd", NearOption::After, S, "abcd", "", "ab", NearMode::Before},
        {"ab", "abcd", NearOption::Any, S, "abcd", "", "ab", NearMode::Any},
        {"abcd", "ab", NearOption::Before, S, "abcd", "", "ab", NearMode::Before},
        {"abcd", "ab", NearOption::After, S, "abcd", "", "ab", NearMode::Next},
        // The key word is the first word of more than 3 characters, not the longest.
        {"ab abcde abcdefgh", "x", NearOption::Any, S, "ab abcde abcdefgh", "abcde", "x", NearMode::Any},
        {"ab  abcd", "x", NearOption::Any, S, "ab  abcd", "abcd", "x", NearMode::Any},
        {" abcd ", " x ", NearOption::Any, S, "abcd", "", "x", NearMode::Any},
        {"abc", "x", NearOption::Any, NearKey::Outcome::Refuse, "", "", "", NearMode::Any},
        {"abc def", "ab cde", NearOption::Any, NearKey::Outcome::Refuse, "", "", "", NearMode::Any},
        {"abc def", "ab cdef", NearOption::Before, S, "ab cdef", "cdef", "abc def", NearMode::Next},
        {"", "abcd", NearOption::Any, NearKey::Outcome::Ignore, "", "", "", NearMode::Any},
        {"abcd", "   ", NearOption::Any, NearKey::Outcome::Ignore, "", "", "", NearMode::Any},
        {"الزهد", "الورع", NearOption::Before, S, "الزهد", "", "الورع", NearMode::Before},
    };
    for (const NearCase &c : cases) {
        // The case's two inputs joined by a bar, so a failure names the pair that produced it.
        SCOPED_TRACE(QString(c.t1 + u'|' + c.t2).toStdString());
        const NearKey k = dialogs::chooseNearKey(c.t1, c.t2, c.option);
        // ASSERT rather than EXPECT, so a wrong outcome ends the whole test instead of comparing
        // fields that only mean something for a search.
        ASSERT_EQ(k.outcome, c.outcome);
        if (k.outcome != S)
            continue;
        EXPECT_EQ(k.text, c.text);
        EXPECT_EQ(k.key, c.key);
        EXPECT_EQ(k.text2, c.text2);
        EXPECT_EQ(k.mode, c.mode);
        EXPECT_TRUE(k.hasMode);
    }
}

// With NearOption::None the search still goes ahead, but hasMode stays false, so no direction is
// passed on.
TEST(NearKeyWord, NoDirectionChosenSendsNone)
{
    const NearKey k = dialogs::chooseNearKey(QStringLiteral("abcd"), QStringLiteral("x"), NearOption::None);
    EXPECT_EQ(k.outcome, NearKey::Outcome::Search);
    EXPECT_FALSE(k.hasMode);
}

TEST(TrimBlanks, OnlyBlanksAreCut)
{
    EXPECT_EQ(dialogs::trimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    // A tab is not a blank and survives the trim, matching the FastKey case where "ab\tcd" counts
    // as one word.
    EXPECT_EQ(dialogs::trimBlanks(QStringLiteral("\ta ")), QStringLiteral("\ta"));
    // Blanks alone trim to an empty string.
    EXPECT_EQ(dialogs::trimBlanks(QStringLiteral("   ")), QString());
}

} // namespace
