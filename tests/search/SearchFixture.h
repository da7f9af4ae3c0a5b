#pragma once

#include "search/WordIndexEngine.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace db {
class Database;
}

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

    search::IndexSources sources() const;
};

// What a run handed to its window.
class RecordingSink final : public search::ResultSink
{
public:
    void searchingBook(const QString &title) override { books << title; }
    void appendRows(const QStringList &r, qint32 lastNumber) override
    {
        rows << r;
        batches.push_back(static_cast<int>(r.size()));
        count = lastNumber;
    }

    QStringList books;
    QStringList rows;
    std::vector<int> batches;
    qint32 count = 0;

    // Column c of every row.
    QStringList column(int c) const;
};

} // namespace searchtest
