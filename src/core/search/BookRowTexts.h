#pragma once

#include "core/search/ResultRow.h"

#include <QString>

#include <memory>

namespace db {
class Database;
class Statement;
} // namespace db

namespace core::search {

// The texts of the rows a run listed from one book, read from the book by
// each row's rowid when asked: the record's columns, the book's title and
// table, and the extract around the search word (the text's opening when
// there is none).
class BookRowTexts final : public RowTexts
{
public:
    // How column 7 shows the record's id: the whole number the index searches
    // read, or the text as stored, as the advanced search reads it.
    enum class IdText { Number, Stored };

    BookRowTexts(std::shared_ptr<db::Database> books, QString storedTable, QString table, QString title,
                 QString word1, IdText idText);
    ~BookRowTexts() override;
    BookRowTexts(const BookRowTexts &) = delete;
    BookRowTexts &operator=(const BookRowTexts &) = delete;

    // A record that can no longer be read keeps its number, title and table.
    ResultRow texts(const ListedRow &row) const override;

    const QString &table() const { return m_table; }
    const QString &title() const { return m_title; }

private:
    std::shared_ptr<db::Database> m_books;
    QString m_storedTable;
    QString m_table;
    QString m_title;
    QString m_word1;
    IdText m_idText;
    // Prepared on first use and kept: saving or printing reads every row.
    mutable std::unique_ptr<db::Statement> m_read;
};

} // namespace core::search
