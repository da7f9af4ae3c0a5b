/*
 * Tests how the fast and near search dialogs pick a key word from typed text, after
 * text::trimBlanks cuts only the spaces at either end. chooseFastKey ignores empty text and asks
 * for more when the words are too short. Otherwise it searches the trimmed text, keyed by the
 * first longest word when there are several words. chooseNearKey takes the key from the first
 * text, or else from the second, swapping the texts and mirroring the direction. It refuses when
 * neither text qualifies.
 */
#include "core/dialogs/KeyWord.h"
#include "text/Blanks.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using core::dialogs::FastKey;
using core::dialogs::NearKey;
using core::dialogs::NearOption;
using core::search::NearMode;

namespace {

struct FastCase
{
    QString typed;
    FastKey::Outcome outcome;
    // An empty key with Search means the whole trimmed text is one word and is looked up as it is.
    QString key;
};

TEST(FastKeyWord, WordLengthsAndPhrases)
{
    // A single word needs 3 characters (else AskWord); several words need one of 3 or more (else
    // AskPhrase). Since only spaces split words, "ab\tcd" is one 5-character word.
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
        const FastKey k = core::dialogs::chooseFastKey(c.typed);
        EXPECT_EQ(k.outcome, c.outcome);
        EXPECT_EQ(k.key, c.key);
        if (c.outcome != FastKey::Outcome::Ignore) {
            // For every outcome except Ignore, the text carried is the typed text trimmed of
            // spaces.
            EXPECT_EQ(k.text, text::trimBlanks(c.typed));
        }
    }
}

struct NearCase
{
    QString t1;
    QString t2;
    NearOption option;
    NearKey::Outcome outcome;
    QString text;
    QString key;
    QString text2;
    NearMode mode;
};

TEST(NearKeyWord, KeyTextKeyWordAndDirection)
{
    const auto S = NearKey::Outcome::Search;
    // The near key needs more than 3 characters: "abcd" qualifies, "abc" does not. When the second
    // text gives the key, Before becomes Next and After becomes Before, while Any stays Any.
    const std::vector<NearCase> cases = {
        // The second text gives the key when the first cannot; the direction is then seen from it.
        {u"ab"_s, u"abcd"_s, NearOption::Before, S, u"abcd"_s, {}, u"ab"_s, NearMode::Next},
        {u"ab"_s, u"abcd"_s, NearOption::After, S, u"abcd"_s, {}, u"ab"_s, NearMode::Before},
        {u"ab"_s, u"abcd"_s, NearOption::Any, S, u"abcd"_s, {}, u"ab"_s, NearMode::Any},
        {u"abcd"_s, u"ab"_s, NearOption::Before, S, u"abcd"_s, {}, u"ab"_s, NearMode::Before},
        {u"abcd"_s, u"ab"_s, NearOption::After, S, u"abcd"_s, {}, u"ab"_s, NearMode::Next},
        // The key word is the first word of more than 3 characters, not the longest.
        {u"ab abcde abcdefgh"_s, u"x"_s, NearOption::Any, S, u"ab abcde abcdefgh"_s, u"abcde"_s, u"x"_s,
         NearMode::Any},
        {u"ab  abcd"_s, u"x"_s, NearOption::Any, S, u"ab  abcd"_s, u"abcd"_s, u"x"_s, NearMode::Any},
        {u" abcd "_s, u" x "_s, NearOption::Any, S, u"abcd"_s, {}, u"x"_s, NearMode::Any},
        {u"abc"_s, u"x"_s, NearOption::Any, NearKey::Outcome::Refuse, {}, {}, {}, NearMode::Any},
        {u"abc def"_s, u"ab cde"_s, NearOption::Any, NearKey::Outcome::Refuse, {}, {}, {}, NearMode::Any},
        {u"abc def"_s, u"ab cdef"_s, NearOption::Before, S, u"ab cdef"_s, u"cdef"_s, u"abc def"_s,
         NearMode::Next},
        {{}, u"abcd"_s, NearOption::Any, NearKey::Outcome::Ignore, {}, {}, {}, NearMode::Any},
        {u"abcd"_s, u"   "_s, NearOption::Any, NearKey::Outcome::Ignore, {}, {}, {}, NearMode::Any},
        {u"الزهد"_s, u"الورع"_s, NearOption::Before, S, u"الزهد"_s, {}, u"الورع"_s, NearMode::Before},
    };
    for (const NearCase &c : cases) {
        SCOPED_TRACE(QString(c.t1 + u'|' + c.t2).toStdString());
        const NearKey k = core::dialogs::chooseNearKey(c.t1, c.t2, c.option);
        // ASSERT ends the whole test on a wrong outcome, so the cases after it are not run.
        ASSERT_EQ(k.outcome, c.outcome);
        if (k.outcome != S)
            continue;
        EXPECT_EQ(k.text, c.text);
        EXPECT_EQ(k.key, c.key);
        EXPECT_EQ(k.text2, c.text2);
        EXPECT_EQ(k.mode, c.mode);
        // Every search made with a chosen direction carries a mode.
        EXPECT_TRUE(k.hasMode);
    }
}

TEST(NearKeyWord, NoDirectionChosenSendsNone)
{
    const NearKey k =
        core::dialogs::chooseNearKey(QStringLiteral("abcd"), QStringLiteral("x"), NearOption::None);
    EXPECT_EQ(k.outcome, NearKey::Outcome::Search);
    EXPECT_FALSE(k.hasMode);
}

TEST(TrimBlanks, OnlyBlanksAreCut)
{
    EXPECT_EQ(text::trimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    // Only spaces are trimmed, so the tab stays. An all-space text gives a null QString, not just
    // an empty one.
    EXPECT_EQ(text::trimBlanks(QStringLiteral("\ta ")), QStringLiteral("\ta"));
    EXPECT_EQ(text::trimBlanks(QStringLiteral("   ")), QString());
}

} // namespace
