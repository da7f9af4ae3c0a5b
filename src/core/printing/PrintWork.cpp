/*
 * Turns book records into the rows a print report reads and keeps them in the file at m_path.
 * shownPrintRow and listedPrintRow build a PrintRow on top of sharedFields. fillShown and
 * fillListed pass their rows to replaceRows, which empties table hadith and writes the new rows in
 * one transaction. rows reads them back. Filling and reading go through open, which creates the
 * file and any missing table first. compact_print opens the file itself, and only after the size
 * function has passed it.
 */
#include "core/printing/PrintWork.h"

#include "core/books/Books.h"
#include "core/search/ResultRow.h"
#include "db/Convert.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "text/Markup.h"

#include <QFileInfo>
#include <QHash>

#include <limits>

namespace core::printing {

namespace {

const QString kHadith = QStringLiteral("hadith");
const QString kPlace = QStringLiteral("place");

db::FieldDef textField(const QString &name, db::FieldType type = db::FieldType::Text)
{
    db::FieldDef f;
    f.name = name;
    f.type = type;
    // Only Text fields get a size of 255; a Memo field gets 0.
    f.size = type == db::FieldType::Text ? 255 : 0;
    return f;
}

// The tables of print.mdb as shipped: the print rows, and the listed-records
// set of the word-index engine.
void addMissingTables(db::Database &db)
{
    // Both tables are checked and added under one transaction, committed only after both checks.
    db::Transaction tr(db);
    if (!db.tableExists(kHadith))
        db.createTable(kHadith, {textField(kHadith, db::FieldType::Memo), textField(QStringLiteral("part")),
                                 textField(QStringLiteral("pag")), textField(QStringLiteral("num")),
                                 textField(QStringLiteral("takh"))});
    if (!db.tableExists(kPlace))
        db.createTable(kPlace, {textField(kPlace)});
    tr.commit();
}

// "prefix value" when the value is not empty; one blank otherwise.
QString labelled(const QString &prefix, const QString &value)
{
    // For example, prefix "X :" with value "12" gives "X : 12", and an empty value gives " ".
    return value.isEmpty() ? QStringLiteral(" ") : prefix + QLatin1Char(' ') + value;
}

// The fields the two kinds of print share.
PrintRow sharedFields(const core::books::BookRecord &r, const QString &reference)
{
    PrintRow row;
    // Only part is checked: an empty part gives a single blank even when pag holds a page.
    row.part = r.part.isEmpty() ? QStringLiteral(" ")
                                : QStringLiteral("الجزء والصفحة : ") + r.part + QStringLiteral(" / ") + r.pag;
    // The pag column carries the labelled reference, not a page.
    row.pag = QStringLiteral("المرجع : ") + reference;
    row.num = labelled(QStringLiteral("رقم الحديث :"), r.num);
    row.takh = labelled(QStringLiteral("التخريج :"), r.takh);
    return row;
}

qint64 realFileSize(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

} // namespace

PrintListed printListed(const core::search::ResultRow &row)
{
    return {row.table, row.id, row.title};
}

bool mayPrint(bool all, const QString &shownText, const QString &shortName)
{
    // For example, all false with a shown text but an empty short name gives false.
    return all || (!shownText.isEmpty() && !shortName.isEmpty());
}

PrintRow shownPrintRow(const core::books::BookRecord &record, const QString &shortName,
                       const QString &shownText)
{
    PrintRow row = sharedFields(record, shortName);
    const QString com = record.com.value_or(QString());
    // The chain is not cleaned here. With chain "C" and text "T" the field is "C", a blank line,
    // then "T"; with no chain it is just "T".
    row.hadith = com.isEmpty() ? shownText : com + QStringLiteral("\n\n") + shownText;
    return row;
}

PrintRow listedPrintRow(const core::books::BookRecord &record, const QString &reference)
{
    PrintRow row = sharedFields(record, reference);
    // The newline is added even when the chain is empty, so such a row starts with a blank line.
    row.hadith = text::cleanChainForPrint(record.com.value_or(QString())) + QLatin1Char('\n') +
                 text::cleanForPrint(record.hadith);
    return row;
}

PrintWork::PrintWork(QString path, FileSize fileSize)
    : m_path(std::move(path)), m_fileSize(fileSize ? std::move(fileSize) : FileSize(realFileSize))
{
}

std::unique_ptr<db::Database> PrintWork::open() const
{
    std::unique_ptr<db::Database> db =
        QFileInfo::exists(m_path) ? db::Database::open(m_path) : db::Database::create(m_path);
    addMissingTables(*db);
    return db;
}

PrintWork::Compaction PrintWork::compact_print()
{
    // The size function is asked first, so one given by a test decides. The existence check still
    // stops a missing file from being opened. A file of exactly 5,000,000 bytes is NotNeeded.
    if (m_fileSize(m_path) <= CompactThreshold || !QFileInfo::exists(m_path))
        return Compaction::NotNeeded;
    try {
        // In place and atomic: a failure leaves the file as it was.
        db::Database::open(m_path)->compact();
        return Compaction::Compacted;
    } catch (const db::Error &) {
        return Compaction::Skipped;
    }
}

void PrintWork::replaceRows(const std::vector<PrintRow> &rows)
{
    std::unique_ptr<db::Database> db = open();
    // Emptied and filled as one: a failure keeps the previous print's rows.
    db::Transaction tr(*db);
    db->exec(QStringLiteral("delete from hadith"));
    db::Statement insert(*db, QStringLiteral("insert into hadith (hadith, part, pag, num, takh) "
                                             "values (?, ?, ?, ?, ?)"));
    for (const PrintRow &r : rows) {
        // One prepared statement is reused, so it is reset before each row's values are bound.
        insert.reset();
        insert.bindAll({r.hadith, r.part, r.pag, r.num, r.takh});
        insert.step();
    }
    tr.commit();
}

void PrintWork::fillShown(const db::Recordset &rs, const QString &shortName, const QString &shownText)
{
    replaceRows({shownPrintRow(core::books::readBookRecord(rs), shortName, shownText)});
}

PrintWork::Filled PrintWork::fillListed(db::Database &books, const std::vector<PrintListed> &listed)
{
    Filled filled;
    std::vector<PrintRow> rows;
    rows.reserve(listed.size());
    // Caches per table name, so isLibraryBook runs once for each distinct table in the list.
    QHash<QString, bool> isBook;
    for (const PrintListed &item : listed) {
        auto known = isBook.constFind(item.table);
        if (known == isBook.cend())
            known = isBook.insert(item.table, core::books::isLibraryBook(books, item.table));
        // The id must read as a whole number within qint32. For example, "3000000000" or "12a" is
        // skipped.
        const std::optional<qint64> id = db::wholeNumber(item.id);
        const bool idFits =
            id && *id >= std::numeric_limits<qint32>::min() && *id <= std::numeric_limits<qint32>::max();
        if (!known.value() || !idFits) {
            ++filled.skipped;
            continue;
        }
        // The table name is resolved and then quoted. The id is bound as a parameter, and one row
        // at most is read.
        const auto rs = db::Recordset::query(books,
                                             QStringLiteral("select * from ") +
                                                 db::quoteIdentifier(books.resolveTable(item.table)) +
                                                 QStringLiteral(" where id = ? limit 1"),
                                             {QVariant::fromValue<qlonglong>(*id)});
        if (rs->Eof()) {
            ++filled.skipped;
            continue;
        }
        rows.push_back(listedPrintRow(core::books::readBookRecord(*rs), item.reference));
    }
    // With nothing left to print the last print's rows stay.
    if (!rows.empty())
        replaceRows(rows);
    // Counts only rows actually read; skipped items and rows kept from the previous print are not
    // counted.
    filled.written = static_cast<int>(rows.size());
    return filled;
}

std::vector<PrintRow> PrintWork::rows() const
{
    std::unique_ptr<db::Database> db = open();
    std::vector<PrintRow> rows;
    // Rows come back by rowid, the order in which replaceRows inserted them.
    db::Statement st(*db, QStringLiteral("select hadith, part, pag, num, takh from hadith order by rowid"));
    while (st.step())
        rows.push_back({st.text(0), st.text(1), st.text(2), st.text(3), st.text(4)});
    return rows;
}

} // namespace core::printing
