/*
 * Holds the program-wide Module1 state and the routines that open its databases. One heap instance
 * lives behind instance(), and resetModule1 swaps in a fresh one and closes the shared
 * connections. Secrets come from section security of setting.ini in the program folder, with a
 * built-in default for each key. open_database must run first: load_magal needs ws_main and
 * open_allbooks needs db_books. open_comments must run before check_comment, which dereferences
 * db_comm.
 */
#include "frame/shared/Module1.h"

#include "db/Convert.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "db/Workspace.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/SecretDefaults.h"

#include <QFileInfo>

namespace shared {

namespace {

const QString kSecuritySection = QStringLiteral("security");

std::unique_ptr<Module1> &instance()
{
    // Held through unique_ptr so resetModule1 can replace the whole state; a reference from
    // module1() must not be kept across a reset, since it then refers to the destroyed instance.
    static std::unique_ptr<Module1> state = std::make_unique<Module1>();
    return state;
}

QString defaultSecret(const QString &key)
{
    using namespace platform::secrets;
    // An unknown key gets an empty string, which secret() then returns as well.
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

void createCommentsTable(db::Database &db)
{
    db.createTable(QStringLiteral("one"), {
                                              {QStringLiteral("idcom"), db::FieldType::Long},
                                              {QStringLiteral("myrefcom"), db::FieldType::Text, 50},
                                              {QStringLiteral("comcom"), db::FieldType::Memo},
                                          });
}

} // namespace

Module1::Module1() = default;
Module1::~Module1() = default;

Module1 &module1()
{
    return *instance();
}

void resetModule1()
{
    // The old instance is destroyed by the assignment, releasing its handles, before the shared
    // connections are closed.
    instance() = std::make_unique<Module1>();
    db::Connections::closeAll();
}

QString settingsFile()
{
    return platform::programFile(QStringLiteral("setting.ini"));
}

QString secret(const QString &key)
{
    const QString value = platform::read_ini(kSecuritySection, key, settingsFile());
    // An empty value counts as missing, so a key left blank in the file also gets the default.
    return value.isEmpty() ? defaultSecret(key) : value;
}

void open_database()
{
    Module1 &m = module1();
    // The workspace comes first because the book database is opened through ws_main, each with its
    // own secret.
    m.ws_main = db::Workspace::create(platform::programFile(QStringLiteral("book2.dll")), secret(QStringLiteral("user")),
                                      secret(QStringLiteral("password")));
    m.db_books =
        m.ws_main->openDatabase(platform::programFile(QStringLiteral("zumrek.dll")), secret(QStringLiteral("zumrek")));
}

void open_allbooks(BookFilter filter)
{
    Module1 &m = module1();
    if (!m.db_books)
        throw db::Error(db::ErrorCode::EngineError, QStringLiteral("The book database is not open."));
    // Hadith keeps the rows whose type is h and Other those whose type is m, both ignoring case; a
    // row of any other type appears only under All.
    switch (filter) {
    case BookFilter::All:
        m.rs_books = db::Recordset::table(*m.db_books, QStringLiteral("allbooks"));
        break;
    case BookFilter::Hadith:
        m.rs_books = db::Recordset::table(*m.db_books, QStringLiteral("allbooks"),
                                          QStringLiteral("type = ? COLLATE NOCASE"), {QStringLiteral("h")});
        break;
    case BookFilter::Other:
        m.rs_books = db::Recordset::table(*m.db_books, QStringLiteral("allbooks"),
                                          QStringLiteral("type = ? COLLATE NOCASE"), {QStringLiteral("m")});
        break;
    }
}

MagalLists load_magal()
{
    Module1 &m = module1();
    if (!m.ws_main)
        throw db::Error(db::ErrorCode::EngineError, QStringLiteral("The workspace is not open."));
    m.db_magal =
        m.ws_main->openDatabase(platform::programFile(QStringLiteral("magal.mdb")), secret(QStringLiteral("magal")));

    MagalLists lists;
    // Rows come in id order and each row appends to both lists, so index i of scopes matches index
    // i of scopeTables.
    auto scopes = db::Recordset::query(*m.db_magal, QStringLiteral("select * from main order by id"));
    scopes->MoveFirst(); // an empty table fails here, as the body-first loop did
    do {
        lists.scopes << scopes->text(QStringLiteral("main"));
        lists.scopeTables << scopes->text(QStringLiteral("tablee"));
        scopes->MoveNext();
    } while (!scopes->Eof());

    // Books come sorted by name, with Name and MyRef filling the two parallel lists in step.
    auto books = db::Recordset::query(*m.db_magal, QStringLiteral("select * from sub order by name"));
    books->MoveFirst();
    do {
        lists.books << books->text(QStringLiteral("Name"));
        lists.bookTables << books->text(QStringLiteral("MyRef"));
        books->MoveNext();
    } while (!books->Eof());
    return lists;
}

void open_comments()
{
    const QString path = platform::programFile(QStringLiteral("comm.mdb"));
    const QString password = secret(QStringLiteral("comm"));
    Module1 &m = module1();
    if (!QFileInfo::exists(path)) {
        // Created whole or not at all: a half-created file must not make every later start fatal.
        auto db = db::Connections::create(path, password);
        db::Transaction tr(*db);
        createCommentsTable(*db);
        tr.commit();
        // db_comm is set only after the commit, so a failure while creating the file leaves
        // db_comm as it was.
        m.db_comm = db;
        return;
    }
    m.db_comm = db::Connections::open(path, password);
    // A file that already has table one is opened unchanged; otherwise the table is added in its
    // own transaction.
    if (!m.db_comm->tableExists(QStringLiteral("one"))) {
        db::Transaction tr(*m.db_comm);
        createCommentsTable(*m.db_comm);
        tr.commit();
    }
}

bool check_comment(const QString &table, const QString &id)
{
    Module1 &m = module1();
    // rs_comm is replaced on every call, so afterwards it holds this book's comments, positioned
    // at the matching record when one was found.
    m.rs_comm = db::Recordset::table(*m.db_comm, QStringLiteral("one"), QStringLiteral("myrefcom = ? COLLATE NOCASE"),
                                     {table});
    if (m.rs_comm->RecordCount() == 0)
        return false;
    // The id is turned into a number to match idcom, so "12" looks for idcom 12.
    const double wanted = db::val(id);
    m.rs_comm->FindFirst(db::Criterion{QStringLiteral("idcom"), wanted});
    return !m.rs_comm->NoMatch();
}

void check_comment(const QString &table, const QString &id, QWidget *marker)
{
    const bool found = check_comment(table, id);
    // The lookup runs and moves rs_comm even when there is no marker to update.
    if (marker)
        marker->setVisible(found);
}

} // namespace shared
