#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace db {
class Database;
class Recordset;
class Workspace;
} // namespace db

namespace shared {

// The program-wide state: the shared database handles and recordsets, the
// reader font, the search dialog choice and the display flags. They last as
// long as the program; tests reset them with resetModule1().
struct Module1
{
    std::unique_ptr<db::Workspace> ws_main;
    std::shared_ptr<db::Database> db_books;
    std::unique_ptr<db::Recordset> rs_books;
    std::shared_ptr<db::Database> db_magal;
    std::shared_ptr<db::Database> db_comm;
    std::unique_ptr<db::Recordset> rs_comm;

    QString font_name;
    qint16 font_size = 0;
    qint16 font_bold = 0;
    qint16 font_italic = 0;

    // "form3", "form6", "form7", or empty while no dialog is chosen.
    QString search_form;

    bool no_rescale = false;
    bool res_changed = false;

    // The last created reader, advanced-search window and engine window; never dangle.
    QPointer<QWidget> gReader;
    QPointer<QWidget> gForm4;
    QPointer<QWidget> gFast;

    Module1();
    ~Module1();
};

Module1 &module1();
// Drops every handle and closes every shared connection (tests; the exits).
void resetModule1();

// The settings file of the program folder.
QString settingsFile();
// A secret of section [security], or its built-in default when the key is missing.
QString secret(const QString &key);

// Sets up the secured workspace and opens the main book database.
void open_database();

enum class BookFilter { All, Hadith, Other };
// Replaces rs_books with the rows of allbooks that the filter selects, in table order.
void open_allbooks(BookFilter filter);

// The scope and book lists of a search dialog: visible captions and the
// parallel lists of table names.
struct MagalLists
{
    QStringList scopes;
    QStringList scopeTables;
    QStringList books;
    QStringList bookTables;
};
// Opens magal.mdb as db_magal (the shared connection) and reads both lists.
// An empty main or sub table fails, as the old program's body-first loops did.
MagalLists load_magal();

// Creates comm.mdb when missing (in one transaction), gives an existing file
// that lacks table `one` the table, and opens it as db_comm.
void open_comments();

// Points rs_comm at the comments of a book and tells whether the record has one.
// A non-numeric id counts as 0.
bool check_comment(const QString &table, const QString &id);
// The same, showing or hiding the marker.
void check_comment(const QString &table, const QString &id, QWidget *marker);

} // namespace shared
