/*
 * Turns stored record texts into shown text with one colour per character. Each MarkupUse picks
 * its rule from Rules, and applyRule runs the steps in order: line breaks made single, plainStep's
 * drops and breaks, the reader's colour passes if asked, then the removal of dropLast characters,
 * which carries the colours along. RichText keeps m_colours exactly as long as m_text, and
 * colourRuns hands the non-default colours out as runs. The chain, result, comments and print
 * helpers are built from these same steps.
 */
#include "text/Markup.h"

#include "text/Blanks.h"

#include <algorithm>
#include <array>

namespace text {

namespace {

constexpr QChar LineBreak = u'\n';

// Order matters only for the reader: removals after colouring keep the colours.
constexpr std::array<MarkupRule, 6> Rules{{
    {MarkupUse::ReaderText, u"@", u"#", u"$", true, u"$^<>&%+="},
    {MarkupUse::CommentsRecord, u"", u"#", u"", false, u"$%@^<>&+="},
    {MarkupUse::ResultText, u"", u"", u"", false, u"#$%@^<>&+"},
    {MarkupUse::ResultChain, u"", u"", u"", false, u"#$%@"},
    {MarkupUse::PrintText, u"", u"", u"", false, u"#$%@^<>&+"},
    {MarkupUse::PrintChain, u"", u"", u"", false, u"#$@"},
}};

// One colouring pass: from each open marker up to, but not including, the next close marker, the
// text takes colour.
struct ColourPass
{
    QStringView open;
    QStringView close;
    Rgb colour;
};

// The reader's passes, in order; a later pass recolours where spans overlap.
constexpr std::array<ColourPass, 5> ReaderPasses{{
    {u"&", u"&", colours::Red},
    {u"^", u"^", colours::Blue},
    {u"$", u"\n", colours::Red},
    {u"%", u"%", colours::Green},
    {u"+", u"+", colours::Red},
}};

// Breaks turns each # of the chain into a line break; AsStored shows the chain untouched, with no
// heading and no colour.
enum class ChainStyle { Breaks, AsStored };

struct ChainBook
{
    // Compared exactly with the book table name, case included.
    QStringView table;
    ChainStyle style;
};

// Books whose chain pane is not the ordinary heading + chain (exact names).
constexpr std::array<ChainBook, 6> ChainBooks{{
    {u"qanat", ChainStyle::Breaks},
    {u"serdab", ChainStyle::Breaks},
    {u"falaj", ChainStyle::Breaks},
    {u"karezli", ChainStyle::Breaks},
    {u"adab_m", ChainStyle::Breaks},
    {u"gamee_sageer", ChainStyle::AsStored},
}};

// A text box keeps a line break as one character, whether it came as CR LF, CR or LF.
QString boxLineBreaks(const QString &s)
{
    QString out = s;
    // CR LF must be replaced before a lone CR, or each CR LF would become two breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', LineBreak);
    return out;
}

// The plain-text step of a rule: drops, breaks and breaks-before, in one scan
// (each character is handled once, so the order of the replacements is moot).
QString plainStep(const QString &s, const MarkupRule &rule)
{
    // A rule with nothing to drop or break returns the text itself, without a copy.
    if (rule.dropFirst.isEmpty() && rule.toBreak.isEmpty() && rule.breakBefore.isEmpty())
        return s;
    QString out;
    out.reserve(s.size() + s.size() / 8);
    for (const QChar c : s) {
        // A character in dropFirst is dropped even if it is also in another set; toBreak replaces
        // the character with a break, while breakBefore keeps it after a break, so with x in
        // breakBefore "ax" gives "a\nx".
        if (rule.dropFirst.contains(c))
            continue;
        if (rule.toBreak.contains(c)) {
            out += LineBreak;
            continue;
        }
        if (rule.breakBefore.contains(c))
            out += LineBreak;
        out += c;
    }
    return out;
}

QString removeAll(const QString &s, QStringView characters)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        if (!characters.contains(c))
            out += c;
    }
    return out;
}

RichText applyRule(const QString &stored, MarkupUse use, bool colouring)
{
    const MarkupRule &rule = markupRule(use);
    RichText rt(plainStep(boxLineBreaks(stored), rule));
    // Colouring comes before dropLast so the markers still bound their spans; removeCharacters
    // then takes the markers out and keeps each remaining character's colour.
    if (rule.colourPasses && colouring) {
        for (const ColourPass &pass : ReaderPasses)
            colourSpans(rt, pass.open, pass.close, pass.colour);
    }
    rt.removeCharacters(rule.dropLast);
    return rt;
}

} // namespace

// Every character starts in the default colour.
RichText::RichText(const QString &text) : m_text(text), m_colours(text.size(), colours::Default) {}

Rgb RichText::colourAt(qsizetype index) const
{
    // An index outside the text gives the default colour.
    return (index >= 0 && index < m_colours.size()) ? m_colours.at(index) : colours::Default;
}

void RichText::setColour(qsizetype start, qsizetype length, Rgb colour)
{
    // Clamps the span to the text: start -2 with length 5 on a 10-character text colours indices 0
    // to 2.
    if (length <= 0)
        return;
    const qsizetype b = std::max<qsizetype>(start, 0);
    const qsizetype e = std::min(start + length, m_colours.size());
    for (qsizetype i = b; i < e; ++i)
        m_colours[i] = colour;
}

void RichText::removeCharacters(QStringView characters)
{
    if (characters.isEmpty())
        return;
    // Compacts in place with a read and a write index, moving each kept character's colour with
    // it: removing "&" from "a&b" gives "ab", and b keeps its colour.
    qsizetype w = 0;
    for (qsizetype r = 0; r < m_text.size(); ++r) {
        if (characters.contains(m_text.at(r)))
            continue;
        m_text[w] = m_text.at(r);
        m_colours[w] = m_colours.at(r);
        ++w;
    }
    m_text.truncate(w);
    m_colours.resize(w);
}

QVector<ColourRun> RichText::colourRuns() const
{
    QVector<ColourRun> runs;
    qsizetype i = 0;
    // Merges neighbours of equal colour and skips default runs: colours D,R,R,D,B give runs
    // (1,2,R) and (4,1,B).
    while (i < m_colours.size()) {
        const Rgb c = m_colours.at(i);
        qsizetype j = i + 1;
        while (j < m_colours.size() && m_colours.at(j) == c)
            ++j;
        if (c != colours::Default)
            runs.append({i, j - i, c});
        i = j;
    }
    return runs;
}

std::span<const MarkupRule> markupRules()
{
    return Rules;
}

const MarkupRule &markupRule(MarkupUse use)
{
    // Linear search; the assertion requires the asked-for use to be in Rules.
    const auto it =
        std::find_if(Rules.begin(), Rules.end(), [use](const MarkupRule &r) { return r.use == use; });
    Q_ASSERT(it != Rules.end());
    return *it;
}

void colourSpans(RichText &text, QStringView open, QStringView close, Rgb colour)
{
    // An empty marker would match everywhere, so it colours nothing.
    if (open.isEmpty() || close.isEmpty())
        return;
    const QString &s = text.text();
    qsizetype p = 0;
    for (;;) {
        const qsizetype i = s.indexOf(open, p, Qt::CaseInsensitive);
        if (i < 0)
            return;
        // The close is searched from one past the open, so one marker can serve as both: "^" on
        // "a^bc^d" colours indices 1 to 3, "^bc". An open with no close ends the scan.
        const qsizetype j = s.indexOf(close, i + 1, Qt::CaseInsensitive);
        if (j < 0)
            return;
        text.setColour(i, j - i, colour);
        // The scan resumes after the close, so a close never opens the next span.
        p = j + 1;
    }
}

QVector<qsizetype> markOccurrences(RichText &text, const QString &word, Rgb colour)
{
    QVector<qsizetype> hits;
    if (word.isEmpty())
        return hits;
    const QString &s = text.text();
    qsizetype p = 0;
    for (;;) {
        const qsizetype i = s.indexOf(word, p, Qt::CaseInsensitive);
        if (i < 0)
            return hits;
        text.setColour(i, word.size(), colour);
        hits.append(i);
        // The next search starts one past the occurrence's end, so "aa" in "aaaaa" hits at 0 and
        // 3, and an occurrence touching the previous one is not marked.
        p = i + word.size() + 1;
    }
}

RichText renderRecord(const QString &stored, bool colouring)
{
    return applyRule(stored, MarkupUse::ReaderText, colouring);
}

ChainPane renderChain(const QString &bookTable, const std::optional<QString> &com, bool colouring)
{
    ChainPane pane;
    // The pane is shown whenever the record has a chain, even an empty one.
    pane.shown = com.has_value();
    const QString chain = boxLineBreaks(com.value_or(QString()));

    const auto it = std::find_if(ChainBooks.begin(), ChainBooks.end(),
                                 [&](const ChainBook &b) { return b.table == bookTable; });
    if (it != ChainBooks.end() && it->style == ChainStyle::AsStored) {
        pane.text = RichText(chain);
        return pane;
    }
    if (it != ChainBooks.end()) {
        QString s = chain;
        s.replace(u'#', LineBreak);
        pane.text = RichText(s);
    } else {
        // Outside the listed books an empty chain gives an empty pane with no heading.
        if (chain.isEmpty())
            return pane;
        pane.text = RichText(ChainHeading.toString() + LineBreak + chain);
    }
    // Only a heading followed by a line break is coloured; the heading is never added here for
    // the books above, so a chain without it stays black.
    if (colouring)
        colourSpans(pane.text, ChainHeading, QStringView(u"\n"), colours::Red);
    return pane;
}

InTextResult markInText(RichText &shown, const QString &typed, bool colouring)
{
    InTextResult result;
    // With colouring off or a word that trims to nothing, the text is left unmarked and status
    // tells which case stopped it.
    if (!colouring) {
        result.status = InTextMarking::ColouringOff;
        return result;
    }
    const QString word = trimBlanks(typed);
    if (word.isEmpty()) {
        result.status = InTextMarking::EmptyWord;
        return result;
    }
    result.hits = markOccurrences(shown, word, colours::Mark);
    return result;
}

QString quranResultText(const QString &hadith, const QString &ketab, const std::optional<QString> &bab,
                        QStringView babCut)
{
    QString s = hadith + QStringLiteral("\n\n") + ketab + QStringLiteral(" - ");
    if (bab) {
        // Keeps the bab up to and including the first character of babCut's first occurrence; with
        // no bab or no occurrence the text ends in " - ".
        const qsizetype k = bab->indexOf(babCut);
        if (k >= 0)
            s += bab->left(k + 1);
    }
    return s;
}

RichText cleanForResult(const QString &shown)
{
    // The result pane is never coloured by the markers; only the searched words are marked, by
    // renderResult.
    return applyRule(shown, MarkupUse::ResultText, false);
}

QString cleanChainForResult(const QString &com)
{
    return removeAll(boxLineBreaks(com), markupRule(MarkupUse::ResultChain).dropLast);
}

ResultDisplay renderResult(const QString &shown, const QString &word1, const QString &word2)
{
    ResultDisplay d;
    d.text = cleanForResult(shown);
    d.word1Hits = markOccurrences(d.text, word1, colours::Red);
    // Both words are marked on the cleaned text; where they overlap, word2's marking wins because
    // it runs second.
    d.word2Hits = markOccurrences(d.text, word2, colours::Red);
    return d;
}

QString cleanForComments(const QString &stored)
{
    return applyRule(stored, MarkupUse::CommentsRecord, false).text();
}

RichText commentsRecordPane(const QString &com, const QString &hadith)
{
    const QString heading = QStringLiteral("نص الكتاب : ");
    // The heading, a break, the chain, a space and the record, cleaned by the comments rule
    // without colouring.
    RichText rt = applyRule(heading + LineBreak + com + u' ' + hadith, MarkupUse::CommentsRecord, false);
    const qsizetype colon = rt.text().indexOf(u':');
    // Everything up to the first colon turns blue; with no colon, indexOf gives -1, so the length
    // is 0 and nothing is coloured.
    rt.setColour(0, colon + 1, colours::Blue);
    return rt;
}

QString cleanForPrint(const QString &stored)
{
    // Print texts only lose characters: line breaks stay as stored and nothing is coloured.
    return removeAll(stored, markupRule(MarkupUse::PrintText).dropLast);
}

QString cleanChainForPrint(const QString &com)
{
    return removeAll(com, markupRule(MarkupUse::PrintChain).dropLast);
}

} // namespace text
