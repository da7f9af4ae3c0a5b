/*
 * Checks three search helpers: splitting and parsing a place list of "@"-separated record ids,
 * cutting an extract of a hadith around the first occurrence of a word, and deciding whether two
 * texts lie near enough to list a hadith. Each test walks a table of cases under SCOPED_TRACE, so
 * a failure names the case that broke. idsOf chains forEachPlaceId and placeId, so the place list
 * cases check the splitting and the parsing together.
 */
#include "core/search/WordIndexRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace core::search;

namespace {

// Keeps ids in the order forEachPlaceId hands out the pieces. A piece that placeId cannot parse is
// dropped, so an empty vector means no piece parsed.
std::vector<qint64> idsOf(const QString &place)
{
    std::vector<qint64> out;
    core::search::forEachPlaceId(QStringView(place), [&](QStringView id) {
        // placeId returns an optional. An empty one, such as for "x", "1.5", "3a" or "-" in the
        // last case, adds nothing to the result.
        if (const auto n = core::search::placeId(id))
            out.push_back(*n);
    });
    return out;
}

// Empty pieces from "@@" or a trailing "@" give no ids, and an empty place list gives an empty
// vector.
TEST(WordIndexRulesTest, PlaceListsGiveTheirIdsInOrder)
{
    const struct
    {
        QString place;
        std::vector<qint64> ids;
    } cases[] = {
        {QStringLiteral("@12@305"), {12, 305}},
        {QStringLiteral("@12@305@1187"), {12, 305, 1187}},
        {QString(), {}},
        {QStringLiteral("@"), {}},
        {QStringLiteral("@7@"), {7}},
        {QStringLiteral("@@7"), {7}},
        // The first character is passed over whatever it is.
        {QStringLiteral("12@305"), {2, 305}},
        // Blanks and leading zeros still name the record; other ids name none.
        {QStringLiteral("@ 12@012@x@1.5@3a@-@99"), {12, 12, 99}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.place.toStdString());
        EXPECT_EQ(idsOf(c.place), c.ids);
    }
}

// The cases fix the rule. A word starting at 1-based position 25 or earlier gives the first 100
// characters. From position 26 on, the extract is 50 characters starting 20 before the word:
// position 26 is index 25, so mid(5, 50), and position 60 is index 59, so mid(39, 50). An absent
// or empty word gives the first 100 characters, and a short text comes back whole.
TEST(WordIndexRulesTest, ExtractAroundTheFirstOccurrence)
{
    const QString word = QStringLiteral("الصلاة");
    const QString tail = QString(200, QChar(u'ب'));
    // position - 1 filler characters put the word at that 1-based position. The 200-character tail
    // keeps the text longer than any extract.
    const auto at = [&](int position) -> QString { return QString(position - 1, QChar(u'ا')) + word + tail; };
    const struct
    {
        const char *name;
        QString hadith;
        QString word;
        QString extract;
    } cases[] = {
        {"at 25: the first 100", at(25), word, at(25).left(100)},
        {"at 26: 50 from position 6", at(26), word, at(26).mid(5, 50)},
        {"at 60", at(60), word, at(60).mid(39, 50)},
        {"absent: the first 100", tail + tail, word, QString(tail + tail).left(100)},
        {"empty word: the first 100", at(60), QString(), at(60).left(100)},
        {"short text", QStringLiteral("نص قصير"), word, QStringLiteral("نص قصير")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::search::extractOf(c.hadith, c.word), c.extract);
    }
    // With the word at index 25, the extract starts at index 5, so its first 20 characters are all
    // filler before the word.
    EXPECT_EQ(core::search::extractOf(at(26), word).left(20), QString(20, QChar(u'ا')));
}

// Listing rules as the table shows them: Before lists when the first word precedes the second by
// fewer than 100 characters, Next lists when the second precedes the first, and Any lists either
// way. A distance of exactly 100 is already too far.
TEST(WordIndexRulesTest, NearRuleOnFirstOccurrences)
{
    // The second text starts `distance` characters after the first; both have a blank before them.
    const auto text = [](const QString &first, const QString &second, int distance) {
        // Pads with distance - first.size() blanks, so the second text starts exactly distance
        // characters after the start of the first.
        return QString(QStringLiteral("x ") + first + QString(distance - first.size(), QLatin1Char(' ')) +
                       second + QStringLiteral(" end"));
    };
    const QString a = QStringLiteral("قال");
    const QString b = QStringLiteral("صلى");
    using core::search::NearMode;
    const struct
    {
        const char *name;
        QString hadith;
        NearMode mode;
        bool listed;
    } cases[] = {
        {"before 99", text(a, b, 99), NearMode::Before, true},
        {"before 100", text(a, b, 100), NearMode::Before, false},
        {"before, word2 first", text(b, a, 50), NearMode::Before, false},
        {"next 99", text(b, a, 99), NearMode::Next, true},
        {"next 100", text(b, a, 100), NearMode::Next, false},
        {"next, word1 first", text(a, b, 50), NearMode::Next, false},
        {"any 99 after", text(a, b, 99), NearMode::Any, true},
        {"any 99 before", text(b, a, 99), NearMode::Any, true},
        {"any 100 after", text(a, b, 100), NearMode::Any, false},
        {"any 100 before", text(b, a, 100), NearMode::Any, false},
        // word2 only at the very beginning: no blank before it.
        {"word2 at the start only", b + QStringLiteral(" ") + a, NearMode::Any, false},
        // Only the first occurrences count.
        {"later pair not sought", a + QString(150, QLatin1Char(' ')) + b + QStringLiteral(" ") + a,
         NearMode::Before, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Arguments are the hadith, the first word, the second word and the mode, in that order.
        EXPECT_EQ(nearListed(c.hadith, a, b, c.mode), c.listed);
    }
    // Two texts found at the same position never list.
    EXPECT_FALSE(
        nearListed(QStringLiteral("x صلى"), QStringLiteral("صلى"), QStringLiteral("صلى"), NearMode::Any));
}

} // namespace
