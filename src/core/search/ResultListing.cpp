/*
 * Builds each result window's listing once and hands it out by variant. Form4 and Sfile start from
 * Fast and change its column widths and caret fallback. Sfile also takes its words from the row
 * and cuts Quran records differently.
 */
#include "core/search/ResultListing.h"

namespace core::search {

namespace {

// Column 2 is "left" in the old grid. The grid reads right to left, where
// Qt's leading edge is the right one: the Arabic extract starts at the edge
// where its reading starts, as the mirrored old grid showed it.
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeading | Qt::AlignVCenter;

// Widths are given in twips, one per column. Columns 7 and on get no title and the empty
// alignment, which the model reads as leading and vertically centred.
std::vector<ColumnDesign> columns(std::initializer_list<int> widths)
{
    static const QString titles[] = {
        QString(),
        QStringLiteral("م"),
        QStringLiteral("الـنـص"),
        QStringLiteral("الجــزء"),
        QStringLiteral("الصفحة"),
        QStringLiteral("التخريج"),
        QStringLiteral("المــرجــع"),
    };
    static const Qt::Alignment alignments[] = {{}, kCentre, kLeft, kCentre, kCentre, kCentre, kCentre};
    std::vector<ColumnDesign> out;
    int c = 0;
    for (const int w : widths) {
        ColumnDesign col;
        col.widthTwips = w;
        if (c < 7) {
            col.title = titles[c];
            col.alignment = alignments[c];
        }
        out.push_back(col);
        ++c;
    }
    return out;
}

ResultListing makeFast()
{
    ResultListing l;
    l.variant = ResultVariant::Fast;
    // The zero widths hide the id and table columns (and word1 and word2 in the viewer), while
    // their cells stay readable.
    l.columns = columns({100, 500, 3300, 800, 800, 1000, 2400, 0, 0});
    l.caret = CaretFallback::StaysAtOne;
    l.quranBabCut = QStringLiteral(" - ");
    return l;
}

ResultListing makeForm4()
{
    ResultListing l = makeFast();
    l.variant = ResultVariant::Form4;
    l.columns = columns({100, 500, 3000, 700, 800, 1000, 2300, 0, 0});
    l.caret = CaretFallback::FirstOfWord2;
    return l;
}

ResultListing makeSfile()
{
    ResultListing l = makeFast();
    l.variant = ResultVariant::Sfile;
    l.columns = columns({100, 500, 3200, 700, 800, 1000, 2300, 0, 0, 0, 0});
    l.wordsFromRow = true;
    l.caret = CaretFallback::FirstOfWord2;
    l.quranBabCut = QStringLiteral(" -");
    return l;
}

} // namespace

// Built on the first call and kept for the program's life, so callers may hold the returned
// reference.
const ResultListing &resultListing(ResultVariant variant)
{
    static const ResultListing fast = makeFast();
    static const ResultListing form4 = makeForm4();
    static const ResultListing sfile = makeSfile();
    switch (variant) {
    case ResultVariant::Fast:
        return fast;
    case ResultVariant::Form4:
        return form4;
    case ResultVariant::Sfile:
        return sfile;
    }
    // Reached only for a value outside the enum.
    return fast;
}

} // namespace core::search
