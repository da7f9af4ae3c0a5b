/*
 * Tests JetPattern, the wildcard matcher, both directly and through the jetlike SQL function that
 * a Database provides. One shared table of pattern, text and expected result feeds both paths, so
 * the two must agree case by case. Further tests cover invalid patterns, the literal-pattern
 * shortcut and run time on long texts.
 */
#include "db/JetPattern.h"
#include "DbTestUtil.h"
#include "db/Database.h"
#include "db/Statement.h"

#include <gtest/gtest.h>

using namespace db;
using dbtest::errorOf;
using namespace Qt::StringLiterals;

namespace {

struct MatchCase
{
    QString pattern;
    QString text;
    bool expected;
};

// A function-local static, built on the first call and shared by both matching tests.
const std::vector<MatchCase> &matchCases()
{
    // Rules the table fixes. "*" matches any run, including none, and "?" matches exactly one
    // character, even an emoji. "#" matches one ASCII digit and not Arabic-Indic digits. Brackets
    // hold lists, "!" negation and "-" ranges, with "-" literal at either edge. Wildcards inside
    // brackets and "]" or "!" outside them are literal. The apostrophe, "%" and "_" are plain
    // characters. The whole text must match.
    static const std::vector<MatchCase> cases = {
        // * and ?
        {u"*"_s, u""_s, true},
        {u"*"_s, u"abc"_s, true},
        {u"a*c"_s, u"abbbc"_s, true},
        {u"a*c"_s, u"ac"_s, true},
        {u"a*c"_s, u"abd"_s, false},
        {u"*b*"_s, u"abc"_s, true},
        {u"*x*"_s, u"abc"_s, false},
        {u"?"_s, u"a"_s, true},
        {u"?"_s, u""_s, false},
        {u"??"_s, u"a"_s, false},
        {u"a?c"_s, u"abc"_s, true},
        {u"?"_s, u"😀"_s, true}, // one character, two UTF-16 units
        // # is one digit
        {u"#"_s, u"5"_s, true},
        {u"#"_s, u"a"_s, false},
        {u"#"_s, u"12"_s, false},
        {u"a#b"_s, u"a1b"_s, true},
        {u"##"_s, u"٣٤"_s, false},
        // lists, negated lists, ranges
        {u"[abc]"_s, u"b"_s, true},
        {u"[abc]"_s, u"d"_s, false},
        {u"[!a]"_s, u"a"_s, false},
        {u"[!a]"_s, u"b"_s, true},
        {u"[!a]"_s, u"A"_s, false},
        {u"[!a]"_s, u""_s, false},
        {u"[a-c]"_s, u"b"_s, true},
        {u"[a-c]"_s, u"B"_s, true},
        {u"[A-C]"_s, u"b"_s, true},
        {u"[a-c]"_s, u"d"_s, false},
        {u"[!a-c]x"_s, u"dx"_s, true},
        {u"[a-cx-z]"_s, u"y"_s, true},
        {u"[a-]"_s, u"-"_s, true},
        {u"[-a]"_s, u"-"_s, true},
        {u"a-b"_s, u"a-b"_s, true},
        {u"[ا-ي]"_s, u"ب"_s, true},
        {u"[!ا-ي]"_s, u"ب"_s, false},
        // wildcards inside brackets stand for themselves
        {u"[*]"_s, u"*"_s, true},
        {u"[*]"_s, u"a"_s, false},
        {u"[?]"_s, u"?"_s, true},
        {u"[?]"_s, u"a"_s, false},
        {u"[#]"_s, u"#"_s, true},
        {u"[[]"_s, u"["_s, true},
        {u"]"_s, u"]"_s, true},
        {u"!"_s, u"!"_s, true},
        // an apostrophe and SQL's wildcards are plain characters
        {u"*'*"_s, u"it's"_s, true},
        {u"'"_s, u"'"_s, true},
        {u"%"_s, u"%"_s, true},
        {u"%"_s, u"abc"_s, false},
        {u"a_c"_s, u"abc"_s, false},
        {u"a_c"_s, u"a_c"_s, true},
        {u"100%"_s, u"100%"_s, true},
        // Latin letters case-blind, Arabic exact (diacritics count)
        {u"ABC"_s, u"abc"_s, true},
        {u"*WORLD*"_s, u"hello world"_s, true},
        {u"É"_s, u"é"_s, true},
        {u"*صلى الله*"_s, u"قال رسول الله صلى الله عليه وسلم"_s, true},
        {u"*صلى*"_s, u"صَلى"_s, false},
        {u"*صَلى*"_s, u"قال صَلى"_s, true},
        {u"*حدثنا*"_s, u"أخبرنا"_s, false},
        {u"abc"_s, u"abcd"_s, false},
        {u""_s, u""_s, true},
        {u""_s, u"a"_s, false},
    };
    return cases;
}

} // namespace

TEST(JetPattern, MatchesLikeTheOldEngine)
{
    for (const MatchCase &c : matchCases()) {
        SCOPED_TRACE(QString(c.pattern + u" ~ "_s + c.text).toStdString());
        // Each case builds a fresh pattern, so no state carries over between cases.
        EXPECT_EQ(JetPattern(c.pattern).matches(c.text), c.expected);
    }
}

TEST(JetPattern, SqlFunctionAgreesAndHandlesNull)
{
    auto db = Database::memory();
    // The first argument is the text and the second the pattern.
    Statement st(*db, u"SELECT jetlike(?, ?)"_s);
    for (const MatchCase &c : matchCases()) {
        SCOPED_TRACE(QString(c.pattern + u" ~ "_s + c.text).toStdString());
        // reset() lets the one prepared statement be rebound for each case. bind returns the
        // statement, so the two calls chain.
        st.reset();
        st.bind(1, c.text).bind(2, c.pattern);
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.integer(0), c.expected ? 1 : 0);
    }
    st.reset();
    // A NULL text gives a NULL result, not 0.
    st.bind(1, QVariant()).bind(2, u"*"_s);
    ASSERT_TRUE(st.step());
    EXPECT_TRUE(st.isNull(0));

    // Over the rows of a table, with the pattern bound once.
    db->createTable(u"t"_s, {{u"txt"_s, FieldType::Memo}});
    for (const QString &t : {u"it's here"_s, u"IT'S"_s, u"its"_s, u"100%"_s})
        db->exec(u"INSERT INTO t (txt) VALUES (?)"_s, {t});
    db->exec(u"INSERT INTO t (txt) VALUES (NULL)"_s);
    // "*it'*" matches "it's here" and, case-blind, "IT'S". It misses "its", "100%" and the NULL
    // row, so the count is 2.
    Statement count(*db, u"SELECT count(*) FROM t WHERE jetlike(txt, ?)"_s);
    count.bind(1, u"*it'*"_s);
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.integer(0), 2);
}

TEST(JetPattern, UnclosedBracketIsAnErrorOfThatQueryOnly)
{
    // Unclosed brackets and the reversed range "[z-a]" are invalid. isValid only reports this,
    // while the constructor throws BadPattern.
    for (const QString &bad : {u"["_s, u"abc[d"_s, u"*[!a"_s, u"[z-a]"_s}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(JetPattern::isValid(bad));
        EXPECT_EQ(errorOf([&] { JetPattern p(bad); }), ErrorCode::BadPattern);
    }
    EXPECT_TRUE(JetPattern::isValid(u"[a]"_s));

    auto db = Database::memory();
    {
        Statement st(*db, u"SELECT jetlike('abc', ?)"_s);
        // The bad pattern is bound, so the error surfaces at step() rather than when the statement
        // is prepared.
        st.bind(1, u"a[b"_s);
        EXPECT_EQ(errorOf([&] { st.step(); }), ErrorCode::BadPattern);
    }
    // The connection stays usable.
    Statement ok(*db, u"SELECT jetlike('abc', 'a*')"_s);
    ASSERT_TRUE(ok.step());
    EXPECT_EQ(ok.integer(0), 1);
}

TEST(JetPattern, LiteralPatterns)
{
    // A pattern is literal when no wildcard stands outside brackets. Bracketed wildcards collapse
    // to their own character in literalText.
    EXPECT_TRUE(JetPattern(u"abc"_s).isLiteral());
    EXPECT_TRUE(JetPattern(u"it's 100%"_s).isLiteral());
    const JetPattern bracketed(u"a[*]b[?]"_s);
    EXPECT_TRUE(bracketed.isLiteral());
    EXPECT_EQ(bracketed.literalText(), u"a*b?"_s);
    // Searched as typed: a zero width no-break space is no byte order mark, in any place.
    for (const QString &p :
         {u"Abc"_s, u"قال\uFEFF"_s, u"\uFEFFقال"_s, u"\uFEFF"_s, u"\uFFFE\uFFFF"_s, u"ب\U0001F600"_s})
        EXPECT_EQ(JetPattern(p).literalText(), p) << p.toStdString();
    // Any live wildcard, digit class or bracket list makes a pattern not literal.
    for (const QString &p : {u"a*"_s, u"a?"_s, u"#"_s, u"[ab]"_s, u"[!a]"_s})
        EXPECT_FALSE(JetPattern(p).isLiteral()) << p.toStdString();
}

TEST(JetPattern, LongTextsStayLinear)
{
    // A pattern that sends naive backtracking into exponential time.
    const QString text(20000, QLatin1Char('a'));
    // 20000 characters with ten stars and a final "b" that never occurs. The test has no timer, so
    // an exponential matcher shows only as a run that never ends.
    EXPECT_FALSE(JetPattern(u"*a*a*a*a*a*a*a*a*a*a*b"_s).matches(text));
    EXPECT_TRUE(JetPattern(u"*a*a*a*a*a*a*a*a*a*a*"_s).matches(text));
    // The match can only succeed at the very end of the text, after every earlier start has
    // failed.
    EXPECT_TRUE(JetPattern(u"*aab"_s).matches(text + u"b"_s));
}
