/*
 * Listed rows read their texts from a shared source only when asked. A row with no source, or
 * whose record falls outside the stored rows, gives just its number with empty texts.
 * StoredRowTexts lets a saved set's full rows be listed like book hits.
 */
#include "core/search/ResultRow.h"

namespace core::search {

ResultRow ListedRow::texts() const
{
    if (!source) {
        ResultRow r;
        r.number = number;
        return r;
    }
    return source->texts(*this);
}

ResultRow StoredRowTexts::texts(const ListedRow &row) const
{
    // A negative or past-the-end record gives a number-only row instead of throwing.
    if (row.record < 0 || static_cast<size_t>(row.record) >= m_rows.size()) {
        ResultRow r;
        r.number = row.number;
        return r;
    }
    return m_rows[static_cast<size_t>(row.record)];
}

std::vector<ListedRow> StoredRowTexts::listed(std::vector<ResultRow> rows)
{
    std::vector<ListedRow> out;
    out.reserve(rows.size());
    // Numbers are copied out first because the rows are moved into the one source that every
    // listed row then shares; each record is its index.
    for (size_t i = 0; i < rows.size(); ++i)
        out.push_back({nullptr, static_cast<qint64>(i), rows[i].number});
    const auto source = std::make_shared<const StoredRowTexts>(std::move(rows));
    for (ListedRow &r : out)
        r.source = source;
    return out;
}

} // namespace core::search
