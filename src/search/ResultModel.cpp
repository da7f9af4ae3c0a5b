/*
 * Stores each result as its row text plus the start of every tab-separated value, so a cell is cut
 * out only when read. Appended rows wait in m_pending until a single-shot timer commits them in
 * one insertion. Until then cell, rowText and rows see them, but rowCount does not, and neither do
 * the views. Rows 0 and 1 are not stored: row 0 reads the design's titles and row 1 is empty.
 */
#include "search/ResultModel.h"

#include <QTimer>

#include <algorithm>
#include <iterator>

namespace search {

ResultModel::ResultModel(const ResultWindowDesign &design, QObject *parent)
    : QAbstractTableModel(parent), m_design(design), m_columns(std::min(design.columnCount(), kMaxColumns))
{
}

int ResultModel::rowCount(const QModelIndex &parent) const
{
    // What the views know; rows() counts the pending rows too.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size()) + FirstResultRow;
}

int ResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        if (index.row() == TitlesRow)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        const Qt::Alignment a = m_design.columns[static_cast<size_t>(index.column())].alignment;
        // A design column without alignment falls back to the leading edge, vertically centred.
        return QVariant::fromValue(a ? a : Qt::Alignment(Qt::AlignLeading | Qt::AlignVCenter));
    }
    default:
        return {};
    }
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return {};
    if (role == Qt::DisplayRole)
        return m_design.columns[static_cast<size_t>(section)].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

ResultModel::Row ResultModel::parse(const QString &text) const
{
    Row r;
    r.text = text;
    // With 3 columns and text "\tA\tB" (length 4): starts are 0, 1, 3 and then 5, so column 0 is
    // empty, column 1 reads "A" and column 2 reads "B".
    const int n = static_cast<int>(text.size());
    int pos = 0;
    for (int c = 0; c < m_columns; ++c) {
        r.starts[static_cast<size_t>(c)] = pos;
        if (pos > n)
            continue; // fewer values than columns: the rest stay empty
        int tab = static_cast<int>(text.indexOf(QLatin1Char('\t'), pos));
        if (tab < 0)
            tab = n;
        pos = tab + 1;
    }
    r.starts[static_cast<size_t>(m_columns)] = pos;
    return r;
}

void ResultModel::appendRows(const QStringList &rowTexts)
{
    if (rowTexts.isEmpty())
        return;
    for (const QString &t : rowTexts)
        m_pending.push_back(parse(t));
    // Only one commit is posted at a time; rows appended before it fires join the same insertion.
    if (!m_commitPosted) {
        m_commitPosted = true;
        QTimer::singleShot(kCommitDelayMs, this, &ResultModel::commitPending);
    }
}

void ResultModel::commitPending()
{
    m_commitPosted = false;
    if (m_pending.empty())
        return;
    // rowCount() does not yet count the pending rows, so the insertion begins right after the
    // committed ones.
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(m_pending.size()) - 1);
    // Grown geometrically: a run commits many small batches.
    if (m_rows.empty())
        m_rows = std::move(m_pending);
    else
        std::move(m_pending.begin(), m_pending.end(), std::back_inserter(m_rows));
    m_pending.clear();
    endInsertRows();
}

const ResultModel::Row *ResultModel::rowAt(int row) const
{
    if (row < FirstResultRow)
        return nullptr;
    const auto i = static_cast<size_t>(row - FirstResultRow);
    if (i < m_rows.size())
        return &m_rows[i];
    // Indexes past the committed rows continue into the pending ones, so a row can be read as soon
    // as it is appended.
    if (i - m_rows.size() < m_pending.size())
        return &m_pending[i - m_rows.size()];
    return nullptr;
}

QString ResultModel::cell(int row, int column) const
{
    if (column < 0 || column >= m_columns)
        return {};
    if (row == TitlesRow)
        return m_design.columns[static_cast<size_t>(column)].title;
    const Row *found = rowAt(row);
    if (!found)
        return {};
    const Row &r = *found;
    const int begin = r.starts[static_cast<size_t>(column)];
    const int end = r.starts[static_cast<size_t>(column) + 1] - 1;
    // A value between two adjacent tabs, or a value that is missing, gives end <= begin and an
    // empty cell.
    if (end <= begin)
        return {};
    return r.text.mid(begin, end - begin);
}

QString ResultModel::rowText(int row) const
{
    const Row *r = rowAt(row);
    return r ? r->text : QString();
}

} // namespace search
