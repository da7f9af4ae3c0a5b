#pragma once

#include "search/ResultWindowDesign.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <array>
#include <vector>

namespace search {

// The result grid `Flexg` as a table model. Its rows are the grid's rows:
// row 0 the titles, row 1 the empty spacer, results from row 2, so a row
// count of 2 means nothing is listed. Results are appended as the old
// writers' row texts: each column's value preceded by a tab, column 0 empty;
// a text with fewer tabs leaves the last columns empty, and values beyond
// the last column are dropped, as the old grid dropped them.
class ResultModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ResultModel(const ResultWindowDesign &design, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // AddItem for each text. The rows belong to the grid at once (rows(),
    // cell()); views learn of them in one insertion a few hundredths of a
    // second later, when events are handled, or at commitPending(): each
    // insertion redraws the view, which costs more than reading the rows.
    void appendRows(const QStringList &rowTexts);
    void appendRow(const QString &rowText) { appendRows(QStringList{rowText}); }
    void commitPending();

    // The grid's Rows: results + 2, pending rows included.
    int rows() const { return results() + FirstResultRow; }
    int results() const { return static_cast<int>(m_rows.size() + m_pending.size()); }
    // TextMatrix(row, column): the titles in row 0, empty text in row 1 and out of range.
    QString cell(int row, int column) const;
    // A result row's text as it was appended.
    QString rowText(int row) const;

    const ResultWindowDesign &design() const { return m_design; }

private:
    static constexpr int kMaxColumns = 11;
    static constexpr int kCommitDelayMs = 40;
    struct Row
    {
        QString text;
        // starts[c]: where column c's value begins; starts[c + 1] - 1 its end.
        std::array<int, kMaxColumns + 1> starts{};
    };
    Row parse(const QString &text) const;
    const Row *rowAt(int row) const;

    const ResultWindowDesign &m_design;
    int m_columns = 0;
    std::vector<Row> m_rows;    // known to the views
    std::vector<Row> m_pending; // appended since the last commit
    bool m_commitPosted = false;
};

} // namespace search
