#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace core::search {

// One listed result with its texts, as the result windows, saved sets and
// printing read it: the grid's columns 1 to 10.
struct ResultRow
{
    qint32 number = 0; // 1: the result's number
    QString extract;   // 2: the text around the search word, markup included
    QString part;      // 3
    QString pag;       // 4
    QString takh;      // 5
    QString title;     // 6: the book's title (the reference)
    QString id;        // 7: the record's id
    QString table;     // 8: the book table
    QString word1;     // 9: a saved set's search texts
    QString word2;     // 10

    friend bool operator==(const ResultRow &, const ResultRow &) = default;
};

class RowTexts;

// A listed result as a grid keeps it: its number and where its record is.
// Its texts are read from `source` when the row is drawn, saved, printed or
// copied, so that a run of hundreds of thousands of hits costs little memory.
struct ListedRow
{
    std::shared_ptr<const RowTexts> source; // the book (or stored set) it was listed from
    qint64 record = 0;                      // what the source finds it by (a rowid, an index)
    qint32 number = 0;                      // the result's number

    ResultRow texts() const;
};
static_assert(sizeof(ListedRow) <= 64, "a listed row stays small");

// Where listed rows find their texts.
class RowTexts
{
public:
    virtual ~RowTexts() = default;
    // Columns 1 to 10 of `row`, which this source listed.
    virtual ResultRow texts(const ListedRow &row) const = 0;
};

// Rows whose texts are kept as they are: a saved set's rows hold their
// stored texts, which no longer come from a book.
class StoredRowTexts final : public RowTexts
{
public:
    explicit StoredRowTexts(std::vector<ResultRow> rows) : m_rows(std::move(rows)) {}
    ResultRow texts(const ListedRow &row) const override;
    // One listed row for each stored row, in order.
    static std::vector<ListedRow> listed(std::vector<ResultRow> rows);

private:
    std::vector<ResultRow> m_rows;
};

} // namespace core::search
