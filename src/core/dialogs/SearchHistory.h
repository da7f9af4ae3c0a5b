#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace db {
class Database;
}

namespace core::dialogs {

// A dialog's search history in search.mdb: table "search" for the advanced
// dialog, "search2" for the fast dialog, one text field "search" each. Rows
// carry no key; their stored order is the order they were added.
class SearchHistory final
{
public:
    static constexpr qint64 DefaultSizeLimit = 5'000'000;
    static constexpr int KeptEntries = 20;
    static constexpr int FieldSize = 255;

    // Opens the history of a dialog being created: creates the file with both
    // tables when missing, empties both histories when the file is larger
    // than sizeLimit (dropping, re-creating and compacting through the one
    // shared connection, so the file really shrinks and no dialog writes into
    // a deleted file), then keeps only the newest KeptEntries rows of the table.
    // Writes nothing when none of that is needed. Throws db::Error when the file
    // cannot be opened, or created or recreated; a cut that cannot be written
    // is left for the next opening.
    SearchHistory(QString table, QString path, qint64 sizeLimit = DefaultSizeLimit);
    ~SearchHistory();
    SearchHistory(const SearchHistory &) = delete;
    SearchHistory &operator=(const SearchHistory &) = delete;

    // Newest first, as read at the opening, the last add or the last refresh.
    const QStringList &entries() const { return m_entries; }
    // Reads the entries again: another dialog may have emptied the history
    // when it found the file too large.
    void refresh();

    // Adds a search text without its leading and trailing blanks, cut to the
    // field's size, unless an entry equal to that (case-sensitive) is stored
    // in the file (not merely listed).
    // Returns true when a row was added.
    bool add(const QString &text);

    // The stored form of a text: blanks cut, at most FieldSize characters.
    static QString storedForm(const QString &text);

private:
    QString m_table;
    std::shared_ptr<db::Database> m_db;
    QStringList m_entries;
};

} // namespace core::dialogs
