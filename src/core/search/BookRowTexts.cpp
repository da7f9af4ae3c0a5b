/*
 * Reads a listed row's record from the book database by its rowid, only when the row's texts are
 * asked for. One statement is prepared on the first call, kept, and reset after each read. The row
 * always carries its number, title and table, even when the record cannot be read.
 */
#include "core/search/BookRowTexts.h"

#include "core/search/WordIndexRules.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Statement.h"

namespace core::search {

BookRowTexts::BookRowTexts(std::shared_ptr<db::Database> books, QString storedTable, QString table,
                           QString title, QString word1, IdText idText)
    : m_books(std::move(books)), m_storedTable(std::move(storedTable)), m_table(std::move(table)),
      m_title(std::move(title)), m_word1(std::move(word1)), m_idText(idText)
{
}

BookRowTexts::~BookRowTexts() = default;

ResultRow BookRowTexts::texts(const ListedRow &row) const
{
    ResultRow r;
    r.number = row.number;
    r.title = m_title;
    r.table = m_table;
    if (!m_books)
        return r;
    try {
        if (!m_read) {
            m_read = std::make_unique<db::Statement>(
                *m_books, QStringLiteral("SELECT id, hadith, part, pag, takh FROM ") +
                              db::quoteIdentifier(m_storedTable) + QStringLiteral(" WHERE rowid = ?"));
        }
        m_read->reset();
        m_read->bind(1, QVariant::fromValue<qlonglong>(row.record));
        // A rowid with no record leaves every column but number, title and table empty.
        if (m_read->step()) {
            r.id = m_idText == IdText::Number ? QString::number(m_read->integer(0)) : m_read->text(0);
            r.extract = extractOf(m_read->text(1), m_word1);
            r.part = m_read->text(2);
            r.pag = m_read->text(3);
            r.takh = m_read->text(4);
        }
        m_read->reset(); // no read left open on the book database
    } catch (const db::Error &) {
        // Dropping the statement makes the next call prepare it anew; this row keeps only its
        // number, title and table.
        m_read.reset();
    }
    return r;
}

} // namespace core::search
