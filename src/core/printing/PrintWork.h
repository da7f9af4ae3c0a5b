#pragma once

#include "core/books/BookRecord.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace core::search {
struct ResultRow;
}

namespace core::printing {

// One row of table `hadith` of print.mdb: what the report prints of a record.
struct PrintRow
{
    QString hadith;
    QString part;
    QString pag;
    QString num;
    QString takh;

    friend bool operator==(const PrintRow &, const PrintRow &) = default;
};

// A listed result to print: the book table, the record id and the
// reference, as a result grid holds them in its columns 8, 7 and 6.
struct PrintListed
{
    QString table;
    QString id;
    QString reference;

    friend bool operator==(const PrintListed &, const PrintListed &) = default;
};

// A listed result's table, id and reference; never its extract.
PrintListed printListed(const core::search::ResultRow &row);

// Whether a print may start: every listed result always, one record only
// with a shown text and a short name.
bool mayPrint(bool all, const QString &shownText, const QString &shortName);

// The fields of one record as its window shows it: the chain unchanged above
// the shown text, which already lacks the markup.
PrintRow shownPrintRow(const core::books::BookRecord &record, const QString &shortName,
                       const QString &shownText);
// The fields of a listed result: chain and text read from the book, their
// markup removed.
PrintRow listedPrintRow(const core::books::BookRecord &record, const QString &reference);

// The print work database print.mdb: its size check and compaction, and the
// rows of the last print in table `hadith`. Every call opens the file and
// closes it again, so that no handle stays on it between prints.
class PrintWork final
{
public:
    static constexpr qint64 CompactThreshold = 5'000'000;
    // The size of a file in bytes (0 when missing); tests give their own.
    using FileSize = std::function<qint64(const QString &path)>;

    explicit PrintWork(QString path, FileSize fileSize = {});

    const QString &path() const { return m_path; }

    enum class Compaction {
        NotNeeded, // at most CompactThreshold bytes, or no file
        Compacted, // shrunk in place
        Skipped,   // the file could not be compacted now (busy, no room, damaged)
    };
    // compact_print: a file larger than CompactThreshold is compacted in
    // place. A failure is never fatal: the print goes on without it.
    Compaction compact_print();

    // Replaces the rows with the current record of the caller's recordset,
    // which is only read (neither moved nor closed). Throws db::Error when the
    // file cannot be opened or written, or the recordset has no current
    // record; the previous print's rows then stay.
    void fillShown(const db::Recordset &rs, const QString &shortName, const QString &shownText);

    struct Filled
    {
        int written = 0;
        int skipped = 0; // listed results whose book or record no longer exists
    };
    // Replaces the rows with every listed result, in list order, each record
    // read again from its book table in `books`; when none is left, the rows
    // stay as they were. Throws db::Error as fillShown.
    Filled fillListed(db::Database &books, const std::vector<PrintListed> &listed);

    // The rows of the last print, in print order. Throws db::Error.
    std::vector<PrintRow> rows() const;

    // Opens print.mdb; a missing file is created, and a missing table
    // (`hadith`, `place`) is added.
    std::unique_ptr<db::Database> open() const;

private:
    void replaceRows(const std::vector<PrintRow> &rows);

    QString m_path;
    FileSize m_fileSize;
};

} // namespace core::printing
