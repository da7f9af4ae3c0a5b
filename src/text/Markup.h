#pragma once

#include <QString>
#include <QStringView>
#include <QVector>
#include <optional>
#include <span>

// The book text carries its own one-character markup ("#" line break, "$" red
// line, "&"/"+" red, "^" blue, "%" green spans, "@" "<" ">" "=" hidden). Each
// place that shows or prints a record handles it differently; the per-use
// character rules live in one table (markupRules()). The text is never handed
// to an HTML or RTF parser: the output is plain text plus a colour per
// character, which a view turns into character formats.
namespace text {

// A colour in Qt's QRgb layout (0xAARRGGBB), so a view can pass it straight to
// QColor. Alpha 0 is reserved for "no colour of its own" (the view's text colour).
using Rgb = quint32;

// Stored colour values use the Windows COLORREF order 0x00BBGGRR.
constexpr Rgb fromColorRef(quint32 bgr)
{
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

namespace colours {
inline constexpr Rgb Default = 0x00000000u;   // the pane's own text colour (black)
inline constexpr Rgb Red = fromColorRef(255); // "&" and "+" spans, "$" lines, chain heading, search hits
inline constexpr Rgb Blue = fromColorRef(16711680); // "^" spans, the comments list heading
inline constexpr Rgb Green = fromColorRef(1480448); // "%" spans: 0, 151, 22
inline constexpr Rgb Mark = fromColorRef(12978685); // in-text search hits: 253, 9, 198
} // namespace colours

// The heading of a chain of transmission.
inline constexpr QStringView ChainHeading = u"سند الحديث";

struct ColourRun
{
    qsizetype start = 0;
    qsizetype length = 0;
    Rgb colour = colours::Default;
    friend bool operator==(const ColourRun &, const ColourRun &) = default;
};

// Plain text with one colour per character; line breaks are single '\n'.
class RichText final
{
public:
    RichText() = default;
    explicit RichText(const QString &text);

    const QString &text() const { return m_text; }
    qsizetype size() const { return m_text.size(); }
    Rgb colourAt(qsizetype index) const;
    // Colours [start, start + length), clipped to the text; a negative length does nothing.
    void setColour(qsizetype start, qsizetype length, Rgb colour);
    // Removes every occurrence of each given character; the rest keeps its colour.
    void removeCharacters(QStringView characters);
    // Maximal runs of one colour other than Default, in text order.
    QVector<ColourRun> colourRuns() const;

private:
    QString m_text;
    QVector<Rgb> m_colours;
};

// The places that handle markup, each with its own character rules.
enum class MarkupUse {
    ReaderText,     // the reader's text pane
    CommentsRecord, // the record pane of the comments list
    ResultText,     // the record text of a result window
    ResultChain,    // the chain pane of a result window
    PrintText,      // a listed result's text, printed
    PrintChain,     // a listed result's chain, printed
};

struct MarkupRule
{
    MarkupUse use;
    QStringView dropFirst;   // removed before anything else
    QStringView toBreak;     // each becomes a line break
    QStringView breakBefore; // a line break is put before each (the character stays)
    bool colourPasses;       // the reader's colour passes run (when colouring is on)
    QStringView dropLast;    // removed at the end; what remains keeps its colour
};

std::span<const MarkupRule> markupRules();
const MarkupRule &markupRule(MarkupUse use);

// One colouring pass: every span from `open` up to the next `close` after it
// (close excluded) takes `colour`; the search goes on one character after the
// close. An `open` with no `close` after it colours nothing and ends the pass.
// Case-blind, not whole words.
void colourSpans(RichText &text, QStringView open, QStringView close, Rgb colour);

// Marks each occurrence of `word` (case-blind), the next search starting one
// character past the end of a hit, so an occurrence that follows a hit with no
// gap is skipped. Returns the positions marked; an empty word marks nothing.
QVector<qsizetype> markOccurrences(RichText &text, const QString &word, Rgb colour);

// ---- the reader ----

// The reader's text pane for a stored `hadith` (a missing value is empty text).
// `colouring` is the state of the colouring option at the moment of the call.
RichText renderRecord(const QString &stored, bool colouring);

struct ChainPane
{
    RichText text;
    bool shown = false; // false when the record has no chain at all (NULL)
};

// The reader's chain pane for book table `bookTable` and the stored `com`
// (std::nullopt for NULL: the pane is hidden; an empty chain keeps it shown).
ChainPane renderChain(const QString &bookTable, const std::optional<QString> &com, bool colouring);

enum class InTextMarking {
    Marked,       // the shown text was scanned; hits may be zero
    ColouringOff, // refused: colouring is off
    EmptyWord,    // refused: nothing typed but blanks
};

struct InTextResult
{
    InTextMarking status = InTextMarking::Marked;
    QVector<qsizetype> hits;
};

// Marks the typed word (blanks around it ignored) in a freshly rendered text
// pane. Refusals leave `shown` untouched; colouring off is checked first.
InTextResult markInText(RichText &shown, const QString &typed, bool colouring);

// ---- result windows ----

// The text a result window shows for a `quran` record: the verse, a blank
// line, the surah and the start of `bab` up to and including the blank that
// begins its first `babCut` (" - ", or " -" in the saved-results viewer).
// A `bab` without it, or missing, adds nothing after " - ".
QString quranResultText(const QString &hadith, const QString &ketab, const std::optional<QString> &bab,
                        QStringView babCut = u" - ");

// The result window's text with its markers removed (no line breaks made).
RichText cleanForResult(const QString &shown);
QString cleanChainForResult(const QString &com);

struct ResultDisplay
{
    RichText text;
    QVector<qsizetype> word1Hits;
    QVector<qsizetype> word2Hits;
};

// cleanForResult, then every occurrence of word1 and then word2 in red.
ResultDisplay renderResult(const QString &shown, const QString &word1, const QString &word2);

// ---- comments list ----

// "#" as line breaks, every other marker removed.
QString cleanForComments(const QString &stored);
// The comments list's record pane: "نص الكتاب : ", a line break, the chain, a
// blank and the text, cleaned; the heading up to its ":" in blue.
RichText commentsRecordPane(const QString &com, const QString &hadith);

// ---- printing of listed results ----

QString cleanForPrint(const QString &stored);
QString cleanChainForPrint(const QString &com);

} // namespace text
