#pragma once

#include "core/ResultRow.h"
#include "core/search/ResultWindowDesign.h"

#include <QAbstractTableModel>

#include <vector>

namespace search {

// The result grid `Flexg` as a table model: one model row per listed result,
// the columns of the window's design, the titles as header data.
//
// The windows count rows as the old grid did: row 0 the titles, row 1 an
// empty spacer, results from row 2 (FirstResultRow), so Rows() is results + 2.
// rows(), row() and cell() keep that numbering; the model's own rows start
// at the first result.
class ResultModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ResultModel(const ResultWindowDesign &design, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Appends results. They belong to the grid at once (rows(), row(),
    // cell()); views learn of them in one insertion a few hundredths of a
    // second later, when events are handled, or at commitPending(): each
    // insertion redraws the view, which costs more than reading the rows.
    void appendRows(std::vector<core::ResultRow> rows);
    void appendRow(core::ResultRow row);
    void commitPending();

    // The grid's Rows: results + 2, pending rows included.
    int rows() const { return results() + FirstResultRow; }
    int results() const { return static_cast<int>(m_rows.size() + m_pending.size()); }
    // The result in grid row `gridRow`, or nullptr for rows 0, 1 and out of range.
    const core::ResultRow *row(int gridRow) const;
    // TextMatrix(row, column): the titles in row 0, empty text in row 1 and out of range.
    QString cell(int gridRow, int column) const;
    // The text of a result's column as stored.
    static QString columnText(const core::ResultRow &row, int column);

    // Model rows and grid rows.
    static int gridRow(int modelRow) { return modelRow + FirstResultRow; }
    static int modelRow(int gridRow) { return gridRow - FirstResultRow; }

    const ResultWindowDesign &design() const { return m_design; }

private:
    static constexpr int kCommitDelayMs = 40;

    const ResultWindowDesign &m_design;
    int m_columns = 0;
    std::vector<core::ResultRow> m_rows;    // known to the views
    std::vector<core::ResultRow> m_pending; // appended since the last commit
    bool m_commitPosted = false;
};

} // namespace search
