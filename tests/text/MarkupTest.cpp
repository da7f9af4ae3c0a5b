/*
 * Tests how text/Markup turns stored record text with its marker characters (# $ & + ^ % @ < > =)
 * into shown text and per-character colours for the reader, chain, result, comments and print
 * panes, and how word occurrences are marked. colourMap spells a RichText's colours as one letter
 * per character, so each case states shown text and colours side by side. Most tests are tables of
 * cases, with SCOPED_TRACE naming the failing row.
 */
#include "text/Markup.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace text;
using namespace Qt::StringLiterals;

namespace {

// One letter per character: '.' the pane's own colour, R red, B blue, G green, M the search mark.
std::string colourMap(const RichText &rt)
{
    std::string map;
    for (qsizetype i = 0; i < rt.size(); ++i) {
        // Any colour other than the five named ones maps to '?', so an unexpected colour fails the
        // comparison instead of passing as one of them.
        const Rgb c = rt.colourAt(i);
        map += c == colours::Default ? '.'
               : c == colours::Red   ? 'R'
               : c == colours::Blue  ? 'B'
               : c == colours::Green ? 'G'
               : c == colours::Mark  ? 'M'
                                     : '?';
    }
    return map;
}

std::string show(const QString &s)
{
    // Texts are compared as std::string so that a failing check prints readable UTF-8.
    return s.toStdString();
}

// HeadingRed takes the heading to be ten characters long. The colouring-off chain case confirms
// this: 14 dots are the 10 heading characters, a line break and "a#b".
const QString Heading = ChainHeading.toString();
const std::string HeadingRed(10, 'R');

} // namespace

TEST(MarkupColours, PlatformOrderValuesConvertToRgb)
{
    // Expected values are 0xAARRGGBB with full alpha.
    EXPECT_EQ(colours::Red, 0xFFFF0000u);
    EXPECT_EQ(colours::Blue, 0xFF0000FFu);
    EXPECT_EQ(colours::Green, 0xFF009716u); // 0, 151, 22
    EXPECT_EQ(colours::Mark, 0xFFFD09C6u);  // 253, 9, 198
    // Default only has to differ from Red; its own value is not pinned here.
    EXPECT_NE(colours::Default, colours::Red);
}

TEST(MarkupRules, EveryUseHasOneRule)
{
    // Each of the six uses must match exactly one entry of markupRules(). A count of zero means
    // the use has no rule, and a count of two means it is ambiguous.
    for (MarkupUse use : {MarkupUse::ReaderText, MarkupUse::CommentsRecord, MarkupUse::ResultText,
                          MarkupUse::ResultChain, MarkupUse::PrintText, MarkupUse::PrintChain}) {
        int n = 0;
        for (const MarkupRule &r : markupRules())
            n += r.use == use ? 1 : 0;
        EXPECT_EQ(n, 1) << int(use);
    }
}

// stored is the text as kept in the database and colouring is the user's colouring switch. text is
// the expected shown text, and map has one colour letter per shown character.
struct RenderCase
{
    const char *name;
    QString stored;
    bool colouring;
    QString text;
    std::string map;
};

TEST(RenderRecord, Cases)
{
    // # becomes a line break, and a stored CR LF becomes one break. $ also starts a line, which
    // turns red only when a later break closes it: in "a $b#c" the line "b" is red, while "w1#w2
    // $w3" runs to the end and stays black. The break characters themselves keep the default
    // colour, as ".R.." for "$a#b" shows. Inside a red line a ^ span stays red but a % span shows
    // green.
    const std::vector<RenderCase> cases = {
        {"hash and dollar with colouring off", u"w1#w2 $w3"_s, false, u"w1\nw2 \nw3"_s, "........."},
        {"last dollar line stays black", u"w1#w2 $w3"_s, true, u"w1\nw2 \nw3"_s, "........."},
        {"dollar line between breaks is red", u"a $b#c"_s, true, u"a \nb\nc"_s, "...R.."},
        {"hash then dollar gives an empty line", u"a#$b#c"_s, true, u"a\n\nb\nc"_s, "...R.."},
        {"dollar at the very start", u"$a#b"_s, true, u"\na\nb"_s, ".R.."},
        {"dollar at the very end", u"ab$"_s, true, u"ab\n"_s, "..."},
        {"stored CR LF counts as one break", u"a\r\n$b\r\nc"_s, true, u"a\n\nb\nc"_s, "...R.."},
        {"ampersand span red", u"x &w& y"_s, true, u"x w y"_s, "..R.."},
        {"plus span red", u"x +w+ y"_s, true, u"x w y"_s, "..R.."},
        {"caret span blue", u"x ^w^ y"_s, true, u"x w y"_s, "..B.."},
        {"percent span green", u"x %w% y"_s, true, u"x w y"_s, "..G.."},
        {"two ampersand pairs", u"&a&b&c&"_s, true, u"abc"_s, "R.R"},
        {"unpaired ampersand colours nothing", u"&a& b &c"_s, true, u"a b c"_s, "R...."},
        {"lone ampersand", u"a &b c"_s, true, u"a b c"_s, "....."},
        {"hidden markers", u"a@b<c>d=e"_s, true, u"abcde"_s, "....."},
        {"colouring off drops every marker", u"&a& ^b^ %c% +d+ <e>="_s, false, u"a b c d e"_s, "........."},
        {"caret inside dollar line ends red", u"x$a^b^c#d"_s, true, u"x\nabc\nd"_s, "..RRR.."},
        {"percent inside dollar line stays green", u"x$a%b%c#d"_s, true, u"x\nabc\nd"_s, "..RGR.."},
        {"crossing ampersand and caret spans", u"&a^b&c^"_s, true, u"abc"_s, "RBB"},
        {"crossing caret and plus spans", u"^a+b^c+"_s, true, u"abc"_s, "BRR"},
        {"ampersand span across a line break", u"&a#b&"_s, true, u"a\nb"_s, "RRR"},
        {"at sign removed before a hash", u"a@#b"_s, true, u"a\nb"_s, "..."},
        {"empty text", QString(), true, QString(), ""},
        {"arabic red line", u"قال $رسول الله#صلى"_s, true, u"قال \nرسول الله\nصلى"_s, ".....RRRRRRRRR...."},
    };
    for (const RenderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The span markers & and + colour red, ^ blue and % green, but only between a pair. A
        // third & with no partner colours nothing, and @ < > = simply vanish. Where spans cross,
        // the span opened later colours the shared characters: "&a^b&c^" gives RBB while "^a+b^c+"
        // gives BRR.
        const RichText rt = renderRecord(c.stored, c.colouring);
        EXPECT_EQ(show(rt.text()), show(c.text));
        EXPECT_EQ(colourMap(rt), c.map);
    }
}

TEST(RenderRecord, RunsMergeEqualColours)
{
    // "&ab&c^d^e" shows "abcde". Runs are (start, length, colour): a and b merge into one red run
    // of length 2 at 0, and d gives a blue run at 3. Default-coloured characters make no run, and
    // with colouring off there are no runs at all.
    const RichText rt = renderRecord(u"&ab&c^d^e"_s, true);
    const QVector<ColourRun> expected = {{0, 2, colours::Red}, {3, 1, colours::Blue}};
    EXPECT_EQ(rt.colourRuns(), expected);
    EXPECT_TRUE(renderRecord(u"&ab&c^d^e"_s, false).colourRuns().isEmpty());
}

// com is the stored chain, with nullopt for a missing one. shown tells whether the chain pane is
// shown at all.
struct ChainCase
{
    const char *name;
    QString book;
    std::optional<QString> com;
    bool colouring;
    QString text;
    std::string map;
    bool shown;
};

TEST(RenderChain, ByBook)
{
    // Most books put Heading and a line break before the chain, keep # as stored and colour the
    // heading red when colouring is on. The book name is compared case-sensitively, so Adab_m
    // counts as such a book. adab_m adds no heading, breaks lines at # and colours a leading
    // Heading of its own. qanat leaves a heading on its last line black. gamee_sageer shows the
    // chain exactly as stored. An empty chain gives an empty pane that is still shown, while a
    // missing chain hides the pane.
    const std::vector<ChainCase> cases = {
        {.name = "ordinary book gets a red heading",
         .book = u"bukhari"_s,
         .com = u"a#b"_s,
         .colouring = true,
         .text = Heading + u"\na#b"_s,
         .map = HeadingRed + "....",
         .shown = true},
        {.name = "ordinary book, colouring off",
         .book = u"bukhari"_s,
         .com = u"a#b"_s,
         .colouring = false,
         .text = Heading + u"\na#b"_s,
         .map = std::string(14, '.'),
         .shown = true},
        {.name = "ordinary book, empty chain",
         .book = u"bukhari"_s,
         .com = QString(),
         .colouring = true,
         .text = QString(),
         .map = "",
         .shown = true},
        {.name = "ordinary book, missing chain",
         .book = u"bukhari"_s,
         .com = std::nullopt,
         .colouring = true,
         .text = QString(),
         .map = "",
         .shown = false},
        {.name = "table names compare case-sensitively",
         .book = u"Adab_m"_s,
         .com = u"a#b"_s,
         .colouring = true,
         .text = Heading + u"\na#b"_s,
         .map = HeadingRed + "....",
         .shown = true},
        {.name = "adab_m breaks lines and colours its own heading",
         .book = u"adab_m"_s,
         .com = Heading + u"#a#b"_s,
         .colouring = true,
         .text = Heading + u"\na\nb"_s,
         .map = HeadingRed + "....",
         .shown = true},
        {.name = "adab_m adds no heading",
         .book = u"adab_m"_s,
         .com = u"a#b"_s,
         .colouring = true,
         .text = u"a\nb"_s,
         .map = "...",
         .shown = true},
        {.name = "qanat: a heading on the last line stays black",
         .book = u"qanat"_s,
         .com = u"a#"_s + Heading,
         .colouring = true,
         .text = u"a\n"_s + Heading,
         .map = std::string(12, '.'),
         .shown = true},
        {.name = "adab_m, missing chain",
         .book = u"adab_m"_s,
         .com = std::nullopt,
         .colouring = true,
         .text = QString(),
         .map = "",
         .shown = false},
        {.name = "gamee_sageer shows the chain as stored",
         .book = u"gamee_sageer"_s,
         .com = Heading + u"#a"_s,
         .colouring = true,
         .text = Heading + u"#a"_s,
         .map = std::string(12, '.'),
         .shown = true},
        {.name = "gamee_sageer, empty chain",
         .book = u"gamee_sageer"_s,
         .com = QString(),
         .colouring = true,
         .text = QString(),
         .map = "",
         .shown = true},
    };
    for (const ChainCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ChainPane pane = renderChain(c.book, c.com, c.colouring);
        EXPECT_EQ(show(pane.text.text()), show(c.text));
        EXPECT_EQ(colourMap(pane.text), c.map);
        EXPECT_EQ(pane.shown, c.shown);
    }
}

// hits are the start indexes that markOccurrences returns, and map shows where it coloured.
struct MarkCase
{
    const char *name;
    QString text;
    QString word;
    QVector<qsizetype> hits;
    std::string map;
};

// After each hit the search resumes one character past the hit's end, so an occurrence starting
// where the last one ended is skipped. In "ababab" the search finds 0, resumes at 3 and finds 4,
// so the occurrence at 2 is never marked. Matching ignores case, and an empty word marks nothing.
TEST(MarkOccurrences, RestartsOneCharacterPastEachHit)
{
    const std::vector<MarkCase> cases = {
        {"one blank between occurrences", u"ab ab"_s, u"ab"_s, {0, 3}, "RR.RR"},
        {"occurrences without a gap", u"abab"_s, u"ab"_s, {0}, "RR.."},
        {"third of three in a row", u"ababab"_s, u"ab"_s, {0, 4}, "RR..RR"},
        {"overlapping occurrences", u"aaa"_s, u"aa"_s, {0}, "RR."},
        {"case-blind", u"Abc aBC"_s, u"abc"_s, {0, 4}, "RRR.RRR"},
        {"not found", u"abc"_s, u"x"_s, {}, "..."},
        {"empty word marks nothing", u"abc"_s, QString(), {}, "..."},
        {"arabic", u"قال ثم قال"_s, u"قال"_s, {0, 7}, "RRR....RRR"},
    };
    for (const MarkCase &c : cases) {
        SCOPED_TRACE(c.name);
        RichText rt(c.text);
        // markOccurrences colours rt in place and returns the hit positions.
        EXPECT_EQ(markOccurrences(rt, c.word, colours::Red), c.hits);
        EXPECT_EQ(colourMap(rt), c.map);
    }
}

TEST(ResultWindow, CleaningKeepsEqualsAndMakesNoBreaks)
{
    // cleanForResult drops every marker except '=' and turns neither # nor $ into a break.
    // cleanChainForResult drops only # $ % @, so ^ and & survive.
    EXPECT_EQ(show(cleanForResult(u"a#b$c%d@e^f<g>h&i+j=k"_s).text()), "abcdefghij=k");
    EXPECT_EQ(show(cleanChainForResult(u"a#b$c%d@e^f&g"_s)), "abcde^f&g");
}

TEST(ResultWindow, MarksWord1ThenWord2AfterCleaning)
{
    // The marker inside the first occurrence is gone before the search.
    const ResultDisplay d = renderResult(u"قا&ل ثم قال، #كلمة"_s, u"قال"_s, u"كلمة"_s);
    EXPECT_EQ(show(d.text.text()), show(u"قال ثم قال، كلمة"_s));
    // The result is word1 at 0 and 7 and word2 at 12 ("قال ثم قال، كلمة"). Both words are coloured
    // red, as the colour map shows.
    EXPECT_EQ(d.word1Hits, (QVector<qsizetype>{0, 7}));
    EXPECT_EQ(d.word2Hits, (QVector<qsizetype>{12}));
    EXPECT_EQ(colourMap(d.text), "RRR....RRR..RRRR");

    // Empty words add no colour runs and report no hits.
    const ResultDisplay none = renderResult(u"abc"_s, QString(), QString());
    EXPECT_TRUE(none.text.colourRuns().isEmpty());
    EXPECT_TRUE(none.word1Hits.isEmpty());
}

TEST(ResultWindow, QuranTextAddsSurahAndStartOfChapter)
{
    const QString verse = u"آية"_s;
    const QString surah = u"الفاتحة"_s;
    // quranResultText writes the verse, a blank line, the surah and " - ". When the cut separator
    // is found in the third argument, the part before it and one blank follow. When the separator
    // is absent, or the third argument is nullopt, nothing more is added.
    EXPECT_EQ(show(quranResultText(verse, surah, u"مكية - 7 آيات"_s)), show(u"آية\n\nالفاتحة - مكية "_s));
    EXPECT_EQ(show(quranResultText(verse, surah, u"مكية"_s)), show(u"آية\n\nالفاتحة - "_s));
    EXPECT_EQ(show(quranResultText(verse, surah, std::nullopt)), show(u"آية\n\nالفاتحة - "_s));
    // The saved-results viewer cuts at " -" alone.
    EXPECT_EQ(show(quranResultText(verse, surah, u"مكية -7"_s, u" -")), show(u"آية\n\nالفاتحة - مكية "_s));
    // With the default separator, "مكية -7" has no match, so nothing follows the dash.
    EXPECT_EQ(show(quranResultText(verse, surah, u"مكية -7"_s)), show(u"آية\n\nالفاتحة - "_s));
    // Markers in the added parts are cleaned with the rest.
    EXPECT_EQ(show(cleanForResult(quranResultText(u"a#b"_s, u"k&"_s, u"b - c"_s)).text()), "ab\n\nk - b ");
}

TEST(CommentsList, HashBreaksLinesOtherMarkersGo)
{
    // cleanForComments turns # into a line break and drops every other marker, '=' included.
    EXPECT_EQ(show(cleanForComments(u"a#b$c%d@e^f<g>h&i+j=k"_s)), "a\nbcdefghijk");

    const RichText pane = commentsRecordPane(u"c#1"_s, u"h&2&"_s);
    EXPECT_EQ(show(pane.text()), show(u"نص الكتاب : \nc\n1 h2"_s));
    // "نص الكتاب : " is 12 characters. Its first 11 are blue, so the heading's last blank, the
    // line break, "c\n1", the joining blank and "h2" (with its & markers removed) make the 8
    // default characters.
    EXPECT_EQ(colourMap(pane), std::string(11, 'B') + std::string(8, '.'));
}

TEST(Printing, TextAndChainLoseDifferentSets)
{
    // For print, the chain keeps % as well as ^ and &, which the result window's chain drops.
    EXPECT_EQ(show(cleanForPrint(u"a#b$c%d@e^f<g>h&i+j=k"_s)), "abcdefghij=k");
    EXPECT_EQ(show(cleanChainForPrint(u"a#b$c%d@e^f&g"_s)), "abc%de^f&g");
}

// status is the outcome markInText reports, and hits and map are checked on the rendered text
// after marking.
struct InTextCase
{
    const char *name;
    QString stored;
    QString typed;
    bool colouring;
    InTextMarking status;
    QVector<qsizetype> hits;
    std::string map;
};

TEST(InTextSearch, Cases)
{
    // The typed word is trimmed of blanks only, so " كلمة " finds three hits and a lone tab is
    // still searched. A word that is all blanks is refused as EmptyWord. Colouring off is refused
    // first, even for a blank word. Hits are painted in the mark colour over span colours, and
    // adjacent hits are skipped as in markOccurrences.
    const std::vector<InTextCase> cases = {
        {"three hits",
         u"كلمة ثم كلمة ثم كلمة"_s,
         u" كلمة "_s,
         true,
         InTextMarking::Marked,
         {0, 8, 16},
         "MMMM....MMMM....MMMM"},
        {"adjacent hits: only the first", u"abab"_s, u"ab"_s, true, InTextMarking::Marked, {0}, "MM.."},
        {"marks over span colours, on the shown text",
         u"&a&b ab"_s,
         u"ab"_s,
         true,
         InTextMarking::Marked,
         {0, 3},
         "MM.MM"},
        {"no hit", u"&a&b"_s, u"x"_s, true, InTextMarking::Marked, {}, "R."},
        {"refused when colouring is off", u"abab"_s, u"ab"_s, false, InTextMarking::ColouringOff, {}, "...."},
        {"refused for blanks", u"&a&b"_s, u"   "_s, true, InTextMarking::EmptyWord, {}, "R."},
        {"colouring is checked first", u"ab"_s, u" "_s, false, InTextMarking::ColouringOff, {}, ".."},
        {"only blanks are trimmed", u"a\tb"_s, u"\t"_s, true, InTextMarking::Marked, {1}, ".M."},
    };
    for (const InTextCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The search runs on the rendered text, so stored markers such as & in "&a&b ab" neither
        // split nor form a hit: hits fall at 0 and 3 of "ab ab".
        RichText shown = renderRecord(c.stored, c.colouring);
        const InTextResult r = markInText(shown, c.typed, c.colouring);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.hits, c.hits);
        EXPECT_EQ(colourMap(shown), c.map);
    }
}
