/*
 * A table model over listed rows that batches its appends. New rows wait in a pending list, and
 * one single-shot timer moves them all into the shown rows in a single insert. Cell texts are read
 * lazily through each row's texts() and kept in a small ring of slots chosen by row index modulo
 * kTextSlots. A record is read again only when another row has taken its slot. result() and text()
 * reach pending rows too, while views see only committed ones.
 */
#include "core/search/ResultModel.h"

#include "text/Blanks.h"

#include <QTimer>

#include <algorithm>
#include <iterator>

namespace core::search {

ResultModel::ResultModel(const ResultListing &listing, QObject *parent)
    : QAbstractTableModel(parent), m_listing(listing), m_columns(listing.columnCount())
{
}

int ResultModel::rowCount(const QModelIndex &parent) const
{
    // What the views know; results() counts the pending rows too.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QString ResultModel::columnText(const ResultRow &row, int column)
{
    switch (column) {
    case ColumnNumber:
        return QString::number(row.number);
    case ColumnExtract:
        return row.extract;
    case ColumnPart:
        return row.part;
    case ColumnPag:
        return row.pag;
    case ColumnTakh:
        return row.takh;
    case ColumnTitle:
        return row.title;
    case ColumnId:
        return row.id;
    case ColumnTable:
        return row.table;
    case ColumnWord1:
        return row.word1;
    case ColumnWord2:
        return row.word2;
    default:
        return {};
    }
}

QVariant ResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The number is the listed row's own: drawing it reads no record.
        if (index.column() == ColumnNumber)
            return QString::number(m_rows[static_cast<size_t>(index.row())].number);
        return text::oneLine(columnText(textsOf(static_cast<size_t>(index.row())), index.column()));
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = m_listing.columns[static_cast<size_t>(index.column())].alignment;
        // An empty alignment in the design falls back to leading and vertically centred.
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
        return m_listing.columns[static_cast<size_t>(section)].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

void ResultModel::appendRows(std::vector<ResultRow> rows)
{
    appendListed(StoredRowTexts::listed(std::move(rows)));
}

void ResultModel::appendListed(std::vector<ListedRow> rows)
{
    if (rows.empty())
        return;
    std::move(rows.begin(), rows.end(), std::back_inserter(m_pending));
    postCommit();
}

void ResultModel::appendListed(ListedRow row)
{
    m_pending.push_back(std::move(row));
    postCommit();
}

void ResultModel::postCommit()
{
    // Only one commit is posted, however many appends arrive before it runs. An empty model waits
    // kFirstCommitDelayMs, later batches kCommitDelayMs.
    if (!m_commitPosted) {
        m_commitPosted = true;
        QTimer::singleShot(m_rows.empty() ? kFirstCommitDelayMs : kCommitDelayMs, this,
                           &ResultModel::commitPending);
    }
}

void ResultModel::appendRow(ResultRow row)
{
    std::vector<ResultRow> rows;
    rows.push_back(std::move(row));
    appendRows(std::move(rows));
}

void ResultModel::commitPending()
{
    // Cleared first, so appends made after this commit post a new one.
    m_commitPosted = false;
    if (m_pending.empty())
        return;
    const int first = rowCount();
    // With 3 committed and 2 pending rows, this announces rows 3 and 4.
    beginInsertRows({}, first, first + static_cast<int>(m_pending.size()) - 1);
    std::move(m_pending.begin(), m_pending.end(), std::back_inserter(m_rows));
    m_pending.clear();
    endInsertRows();
}

const ListedRow *ResultModel::listedAt(int index) const
{
    if (index < 0)
        return nullptr;
    const auto i = static_cast<size_t>(index);
    if (i < m_rows.size())
        return &m_rows[i];
    // Indexes past the committed rows reach the pending ones: with 3 committed, index 4 is
    // pending[1].
    if (i - m_rows.size() < m_pending.size())
        return &m_pending[i - m_rows.size()];
    return nullptr;
}

std::optional<ResultRow> ResultModel::result(int index) const
{
    if (!listedAt(index))
        return std::nullopt;
    return textsOf(static_cast<size_t>(index));
}

const ResultRow &ResultModel::textsOf(size_t index) const
{
    // Two rows sharing a slot evict each other. The returned reference holds only until another
    // row of the same slot is read.
    TextSlot &slot = m_texts[index % kTextSlots];
    if (slot.index != index) {
        // The index is not checked here; callers check it first with listedAt or against
        // rowCount().
        const ListedRow &r = index < m_rows.size() ? m_rows[index] : m_pending[index - m_rows.size()];
        slot.texts = r.texts();
        slot.index = index;
    }
    return slot.texts;
}

QString ResultModel::text(int index, int column) const
{
    if (column < 0 || column >= m_columns || !listedAt(index))
        return {};
    return columnText(textsOf(static_cast<size_t>(index)), column);
}

} // namespace core::search
