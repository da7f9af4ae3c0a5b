#pragma once

#include "core/search/ResultListing.h"
#include "core/search/ResultRow.h"

#include <QAbstractTableModel>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace core::search {

// The result grid `Flexg` as a table model: one model row per listed result,
// the columns of the window's listing, the titles as header data. Rows count
// from the first result; the windows' own numbering (titles and spacer
// first) is theirs to convert (gridRowOf, resultIndexOf).
class ResultModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ResultModel(const ResultListing &listing, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Appends results. They belong to the grid at once (results(),
    // result(), text()); views learn of them in one insertion a few hundredths of a
    // second later, when events are handled, or at commitPending(): each
    // insertion redraws the view, which costs more than reading the rows.
    // A listed row's texts are read when the row is drawn or asked for.
    void appendListed(std::vector<ListedRow> rows);
    void appendListed(ListedRow row);
    // Results whose texts are kept as they stand (a saved set).
    void appendRows(std::vector<ResultRow> rows);
    void appendRow(ResultRow row);
    void commitPending();

    // The results, pending ones included.
    int results() const { return static_cast<int>(m_rows.size() + m_pending.size()); }
    // Result `index` with its texts; none out of range.
    std::optional<ResultRow> result(int index) const;
    // The listed row itself, without its texts; nullptr out of range.
    const ListedRow *listedAt(int index) const;
    // The text of result `index` in `column` as stored; empty out of range.
    QString text(int index, int column) const;
    // The text of a result's column as stored.
    static QString columnText(const ResultRow &row, int column);

    const ResultListing &listing() const { return m_listing; }

private:
    // The first rows reach the views at once; later ones in fewer, larger
    // insertions, each of which lays out and redraws the views.
    static constexpr int kFirstCommitDelayMs = 40;
    static constexpr int kCommitDelayMs = 200;
    // Rows whose texts were read last: a view asks for each cell of the rows
    // it shows, several times, and every row read is a record read.
    static constexpr size_t kTextSlots = 256;

    const ResultRow &textsOf(size_t index) const;
    void postCommit();

    const ResultListing &m_listing;
    int m_columns = 0;
    // In blocks that never move: a long run's rows are never copied again as they grow.
    std::deque<ListedRow> m_rows;    // known to the views
    std::deque<ListedRow> m_pending; // appended since the last commit
    bool m_commitPosted = false;
    struct TextSlot
    {
        size_t index = SIZE_MAX;
        ResultRow texts;
    };
    mutable std::array<TextSlot, kTextSlots> m_texts;
};

} // namespace core::search
