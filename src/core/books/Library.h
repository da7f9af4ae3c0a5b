#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace db {
class Database;
class Recordset;
class Workspace;
} // namespace db

namespace core::books {

class TextCache;

enum class BookFilter { All, Hadith, Other };

// The scope and book lists of a search dialog: visible captions and the
// parallel lists of table names.
struct MagalLists
{
    QStringList scopes;
    QStringList scopeTables;
    QStringList books;
    QStringList bookTables;
};

// The databases a search reads. The word index is opened by the run itself,
// so that a missing or damaged file is reported by name.
struct SearchSources
{
    std::shared_ptr<db::Database> books;                      // the main book database
    std::shared_ptr<db::Database> magal;                      // the scopes
    std::function<std::shared_ptr<db::Database>()> openWords; // throws db::Error
    // What the searches keep read (texts, word lists); none: read every time.
    std::shared_ptr<TextCache> cache;
};

// The library the program has open: the shared database handles and
// recordsets of the program folder. One object lives as long as the program;
// the windows and engines are given it, tests build their own.
class Library final
{
public:
    Library();
    ~Library(); // closes every connection it holds
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    std::unique_ptr<db::Workspace> ws_main;
    std::shared_ptr<db::Database> db_books;
    std::unique_ptr<db::Recordset> rs_books;
    std::shared_ptr<db::Database> db_magal;
    std::shared_ptr<db::Database> db_comm;
    std::unique_ptr<db::Recordset> rs_comm;
    // The word index when it is held open (a library in memory); otherwise
    // every search opens words.dll, so that a missing file is told then.
    std::shared_ptr<db::Database> db_words;
    // What the searches keep read, for the life of the program.
    std::shared_ptr<TextCache> textCache;

    // Sets up the secured workspace and opens the main book database.
    void open_database();
    // Replaces rs_books with the rows of allbooks that the filter selects, in table order.
    void open_allbooks(BookFilter filter);
    // Opens magal.mdb as db_magal (the shared connection) and reads both lists.
    // An empty main or sub table fails, as the old program's body-first loops did.
    MagalLists load_magal();
    // Creates comm.mdb when missing (in one transaction), gives an existing file
    // that lacks table `one` the table, and opens it as db_comm.
    void open_comments();
    // Points rs_comm at the comments of a book and tells whether the record has
    // one. A non-numeric id counts as 0; without the comments database, false.
    bool check_comment(const QString &table, const QString &id);

    // The word index: db_words, or words.dll of the program folder opened in the workspace.
    std::shared_ptr<db::Database> openWords() const;
    // What a search reads: the open databases and the word index, which is
    // opened through this library (it must outlive the sources).
    SearchSources searchSources() const;

    // Drops every handle and closes every shared connection (the exits).
    void close();
};

// Creates table `one` of comm.mdb, the comments. The library creates that
// file; this is the one place its columns are written down.
void createCommentsTable(db::Database &db);

// The settings file of the program folder.
QString settingsFile();
// A secret of section [security], or its built-in default when the key is missing.
QString secret(const QString &key);

} // namespace core::books
