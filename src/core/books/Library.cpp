/*
 * Opens and owns the program folder's databases: the secured workspace, the book database, the
 * scope database, the comments database and, on request, the word index. open_database must run
 * before open_allbooks, and the workspace must exist before load_magal; each throws db::Error when
 * its prerequisite is missing. Passwords come from the security section of setting.ini and fall
 * back to built-in defaults key by key. searchSources gives the searches the open handles, the
 * cache and a callback that opens the word index.
 */
#include "core/books/Library.h"

#include "core/books/TextCache.h"

#include "db/Convert.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "db/Workspace.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/SecretDefaults.h"

#include <QFileInfo>

namespace core::books {

namespace {

const QString kSecuritySection = QStringLiteral("security");

// Maps each known key to its built-in default; an unknown key gives empty text.
QString defaultSecret(const QString &key)
{
    using namespace platform::secrets;
    if (key == u"user")
        return user();
    if (key == u"password")
        return userPassword();
    if (key == u"zumrek")
        return zumrek();
    if (key == u"magal")
        return magal();
    if (key == u"comm")
        return comm();
    if (key == u"words")
        return words();
    if (key == u"result")
        return result();
    return {};
}

// Stops at the first missing table, and the error names the file without its folder, plus that
// table.
void requireTables(const db::Database &db, const QString &path, const QStringList &tables)
{
    for (const QString &table : tables) {
        if (!db.tableExists(table))
            throw db::Error(db::ErrorCode::NotADatabase,
                            QStringLiteral("The file '%1' is damaged: it has no table '%2'.")
                                .arg(QFileInfo(path).fileName(), table));
    }
}

} // namespace

void createCommentsTable(db::Database &db)
{
    // myrefcom and idcom are the columns check_comment filters and finds on.
    db.createTable(QStringLiteral("one"), {
                                              {QStringLiteral("idcom"), db::FieldType::Long},
                                              {QStringLiteral("myrefcom"), db::FieldType::Text, 50},
                                              {QStringLiteral("comcom"), db::FieldType::Memo},
                                          });
}

// The cache exists from construction, so searchSources never hands out a null cache.
Library::Library() : textCache(std::make_shared<TextCache>()) {}

Library::~Library()
{
    close();
}

void Library::close()
{
    // Recordsets are released before the databases they read and the workspace goes last; closeAll
    // then closes the shared connections.
    rs_comm.reset();
    rs_books.reset();
    db_words.reset();
    db_comm.reset();
    db_magal.reset();
    db_books.reset();
    ws_main.reset();
    db::Connections::closeAll();
}

QString settingsFile()
{
    return platform::programFile(QStringLiteral("setting.ini"));
}

QString secret(const QString &key)
{
    // An empty value counts as missing, so a key written with no value also takes the default.
    const QString value = platform::read_ini(kSecuritySection, key, settingsFile());
    return value.isEmpty() ? defaultSecret(key) : value;
}

void Library::open_database()
{
    // The workspace is set up first and the book database is opened inside it, so db_books depends
    // on ws_main.
    ws_main = db::Workspace::create(platform::programFile(QStringLiteral("book2.dll")),
                                    secret(QStringLiteral("user")), secret(QStringLiteral("password")));
    db_books = ws_main->openDatabase(platform::programFile(QStringLiteral("zumrek.dll")),
                                     secret(QStringLiteral("zumrek")));
}

void Library::open_allbooks(BookFilter filter)
{
    // Throws instead of dereferencing a null handle when open_database has not run.
    if (!db_books)
        throw db::Error(db::ErrorCode::EngineError, QStringLiteral("The book database is not open."));
    switch (filter) {
    case BookFilter::All:
        rs_books = db::Recordset::table(*db_books, QStringLiteral("allbooks"));
        break;
    case BookFilter::Hadith:
        // The type is bound and compared with NOCASE, so both 'H' and 'h' count as hadith books.
        rs_books = db::Recordset::table(*db_books, QStringLiteral("allbooks"),
                                        QStringLiteral("type = ? COLLATE NOCASE"), {QStringLiteral("h")});
        break;
    case BookFilter::Other:
        rs_books = db::Recordset::table(*db_books, QStringLiteral("allbooks"),
                                        QStringLiteral("type = ? COLLATE NOCASE"), {QStringLiteral("m")});
        break;
    }
}

MagalLists Library::load_magal()
{
    if (!ws_main)
        throw db::Error(db::ErrorCode::EngineError, QStringLiteral("The workspace is not open."));
    const QString path = platform::programFile(QStringLiteral("magal.mdb"));
    // A damaged file leaves no handle behind for the scope editor and the engines to trip on.
    db_magal.reset();
    db::refuseEmpty(path);
    auto magal = ws_main->openDatabase(path, secret(QStringLiteral("magal")));
    // The tables are checked on the local handle, and db_magal is assigned only once both exist,
    // so a failure leaves it null.
    requireTables(*magal, path, {QStringLiteral("main"), QStringLiteral("sub")});
    db_magal = magal;

    MagalLists lists;
    auto scopes = db::Recordset::query(*db_magal, QStringLiteral("select * from main order by id"));
    scopes->MoveFirst(); // an empty table fails here, as the body-first loop did
    // Each row adds a caption and its table name together, so the two lists keep equal length.
    do {
        lists.scopes << scopes->text(QStringLiteral("main"));
        lists.scopeTables << scopes->text(QStringLiteral("tablee"));
        scopes->MoveNext();
    } while (!scopes->Eof());

    // Books are ordered by name rather than by id like the scopes; Name and MyRef fill the
    // parallel book lists.
    auto books = db::Recordset::query(*db_magal, QStringLiteral("select * from sub order by name"));
    books->MoveFirst();
    do {
        lists.books << books->text(QStringLiteral("Name"));
        lists.bookTables << books->text(QStringLiteral("MyRef"));
        books->MoveNext();
    } while (!books->Eof());
    return lists;
}

void Library::open_comments()
{
    const QString path = platform::programFile(QStringLiteral("comm.mdb"));
    const QString password = secret(QStringLiteral("comm"));
    if (!QFileInfo::exists(path)) {
        // Created whole or not at all: a half-created file must not make every later start fatal.
        auto db = db::Connections::create(path, password);
        // If creating the table throws, the function exits before db_comm is assigned.
        db::Transaction tr(*db);
        createCommentsTable(*db);
        tr.commit();
        db_comm = db;
        return;
    }
    db_comm = db::Connections::open(path, password);
    // An existing file without table one is given it, also inside a transaction.
    if (!db_comm->tableExists(QStringLiteral("one"))) {
        db::Transaction tr(*db_comm);
        createCommentsTable(*db_comm);
        tr.commit();
    }
}

bool Library::check_comment(const QString &table, const QString &id)
{
    if (!db_comm)
        return false;
    // The recordset is replaced on every call and left on that book's comments for the caller to
    // read.
    rs_comm = db::Recordset::table(*db_comm, QStringLiteral("one"),
                                   QStringLiteral("myrefcom = ? COLLATE NOCASE"), {table});
    if (rs_comm->RecordCount() == 0)
        return false;
    // val keeps the leading number, so an id of "15x" looks for idcom 15.
    const double wanted = db::val(id);
    rs_comm->FindFirst(db::Criterion{QStringLiteral("idcom"), wanted});
    return !rs_comm->NoMatch();
}

std::shared_ptr<db::Database> Library::openWords() const
{
    // A held index is returned as is; otherwise each call opens words.dll anew.
    if (db_words)
        return db_words;
    const QString path = platform::programFile(QStringLiteral("words.dll"));
    db::refuseEmpty(path);
    const QString password = secret(QStringLiteral("words"));
    // Opened inside the workspace when there is one, otherwise as a plain connection.
    if (ws_main)
        return ws_main->openDatabase(path, password);
    return db::Connections::open(path, password);
}

SearchSources Library::searchSources() const
{
    SearchSources s;
    s.books = db_books;
    s.cache = textCache;
    s.magal = db_magal;
    // Only this lambda points back to the library; the other members are shared handles that keep
    // their databases alive on their own.
    s.openWords = [this] { return openWords(); };
    return s;
}

} // namespace core::books
