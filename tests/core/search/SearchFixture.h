#pragma once

#include "core/books/Library.h"
#include "core/search/ResultRow.h"
#include "core/search/ResultSink.h"

#include <QString>
#include <QStringList>

#include <iterator>
#include <memory>
#include <ostream>
#include <vector>

namespace db {
class Database;
}

namespace core::search {
// Rows read in failure messages.
void PrintTo(const ResultRow &row, std::ostream *os);
} // namespace core::search

namespace searchtest {

struct BookRecord
{
    qint64 id = 0;
    QString hadith;
    QString part;
    QString pag;
    QString takh;
    QString num;
    QString com;
    QString ketab;
    QString bab;
    bool nullBab = false;
};

inline BookRecord rec(qint64 id, const QString &hadith, const QString &part = {}, const QString &pag = {},
                      const QString &takh = {})
{
    BookRecord r;
    r.id = id;
    r.hadith = hadith;
    r.part = part;
    r.pag = pag;
    r.takh = takh;
    return r;
}

struct IndexRow
{
    QString word;
    QString place;
};

// A small library in memory: the main book database (allbooks and book
// tables), the word index and the scopes, built with the data layer.
class Library final
{
public:
    Library();

    std::shared_ptr<db::Database> books;
    std::shared_ptr<db::Database> words;
    std::shared_ptr<db::Database> magal;

    // A book table; with a non-empty short name also its allbooks row.
    void addBook(const QString &table, const QString &shortName, const std::vector<BookRecord> &records);
    void addIndex(const QString &table, const std::vector<IndexRow> &rows);
    void addScope(const QString &table, const QStringList &bookTables);

    core::books::SearchSources sources() const;
};

// What a run handed to its window.
class RecordingSink final : public core::search::ResultSink
{
public:
    void searchingBook(const QString &title) override { books << title; }
    // Reads each row's texts as it comes, as a grid reads the rows it draws.
    void appendRows(std::vector<core::search::ListedRow> r, qint32 lastNumber) override
    {
        batches.push_back(static_cast<int>(r.size()));
        for (const core::search::ListedRow &row : r)
            rows.push_back(row.texts());
        count = lastNumber;
    }

    QStringList books;
    std::vector<core::search::ResultRow> rows;
    std::vector<int> batches;
    qint32 count = 0;

    int listed() const { return static_cast<int>(rows.size()); }
    // Grid column c of every row, as stored.
    QStringList column(int c) const;
};

} // namespace searchtest
