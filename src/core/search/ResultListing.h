#pragma once

#include <QString>
#include <Qt>

#include <vector>

// How each of the three result windows lists its results: the word-index
// engine window `Fast`, the advanced-search window `Form4` and the
// saved-results viewer `Sfile`. The grid's model and the browsing between
// results read it; what the windows show around the grid is theirs.
namespace core::search {

enum class ResultVariant { Fast, Form4, Sfile };

// Where the caret goes after highlighting when word1 does not occur.
enum class CaretFallback { StaysAtOne, FirstOfWord2 };

struct ColumnDesign
{
    int widthTwips = 0;      // 0 hides the column
    QString title;           // row 0; none for columns 0 and 7 on
    Qt::Alignment alignment; // cells of rows 2 on; empty: as designed (left, centred vertically)
};

struct ResultListing
{
    ResultVariant variant = ResultVariant::Fast;
    std::vector<ColumnDesign> columns; // 9, or 11 for the viewer
    bool wordsFromRow =
        false; // word1/word2 from columns 9 and 10 (double-click always; next/previous while empty)
    CaretFallback caret = CaretFallback::StaysAtOne;
    QString quranBabCut; // " - " or " -": how much of `bab` a quran record shows

    int columnCount() const { return static_cast<int>(columns.size()); }
};

const ResultListing &resultListing(ResultVariant variant);

// The grid's rows as the windows count them: the titles, a spacer 10 twips
// high, then the results.
inline constexpr int TitlesRow = 0;
inline constexpr int SpacerRow = 1;
inline constexpr int FirstResultRow = 2;
// A result's grid row from its index among the results (the model's row), and back.
inline constexpr int gridRowOf(int resultIndex)
{
    return resultIndex + FirstResultRow;
}
inline constexpr int resultIndexOf(int gridRow)
{
    return gridRow - FirstResultRow;
}
inline constexpr int SpacerRowTwips = 10;
// Columns the windows read from a row.
inline constexpr int ColumnNumber = 1;
inline constexpr int ColumnExtract = 2;
inline constexpr int ColumnPart = 3;
inline constexpr int ColumnPag = 4;
inline constexpr int ColumnTakh = 5;
inline constexpr int ColumnTitle = 6;
inline constexpr int ColumnId = 7;
inline constexpr int ColumnTable = 8;
inline constexpr int ColumnWord1 = 9;
inline constexpr int ColumnWord2 = 10;

} // namespace core::search
