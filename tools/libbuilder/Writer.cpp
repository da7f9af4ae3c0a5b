/*
 * Writes the output files for a Library: the books database, the word database, the scopes
 * database, an empty print database, a workgroup file, a settings file and decoration images.
 * writeLibrary builds them all in a fresh work folder under the output folder, then moves each
 * into place, so a failure while building leaves earlier output untouched and the work folder
 * removed. Every table is made and filled through fillTable, one transaction and one prepared
 * statement per table, whose parameter positions follow the field list order.
 */
#include "Writer.h"

#include "Decorations.h"
#include "WordIndex.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "db/Workspace.h"
#include "platform/SecretDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace libbuilder {

namespace {

using db::FieldDef;
using db::FieldType;

// Work folder inside the output folder, removed before and after each build.
const QString kWorkFolder = QStringLiteral(".libbuilder-work");

FieldDef text(const QString &name, int size = 255)
{
    FieldDef f;
    f.name = name;
    f.type = FieldType::Text;
    f.size = size;
    return f;
}

FieldDef memo(const QString &name)
{
    FieldDef f;
    f.name = name;
    f.type = FieldType::Memo;
    return f;
}

FieldDef number(const QString &name, FieldType type = FieldType::Long)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    return f;
}

// A work file is written once; nobody waits for it on the disk.
void tuneForBulkWrite(db::Database &database)
{
    // A crash can leave the file broken, but it sits in the work folder, which the next build
    // removes first.
    database.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    database.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
}

// For table t and fields a, b this gives INSERT INTO t (a, b) VALUES (?, ?), each name passed
// through db::quoteIdentifier.
QString insertSql(const QString &table, const QStringList &fields)
{
    QStringList quoted;
    QStringList marks;
    for (const QString &f : fields) {
        quoted.append(db::quoteIdentifier(f));
        marks.append(QStringLiteral("?"));
    }
    return QStringLiteral("INSERT INTO ") + db::quoteIdentifier(table) + QStringLiteral(" (") +
           quoted.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Creates table and fills it with rows in one transaction through one prepared statement.
template <typename Rows, typename Bind>
void fillTable(db::Database &database, const QString &table, const std::vector<FieldDef> &fields,
               const Rows &rows, Bind bind)
{
    // The table is created before the transaction starts.
    database.createTable(table, fields);
    QStringList names;
    for (const FieldDef &f : fields)
        names.append(f.name);
    db::Transaction tx(database);
    {
        db::Statement insert(database, insertSql(table, names));
        for (const auto &row : rows) {
            bind(insert, row);
            insert.step();
            // Reset lets the next row bind into the same prepared statement.
            insert.reset();
        }
    }
    tx.commit();
}

void writeBooks(const Library &lib, const QString &path)
{
    auto database = db::Database::create(path, platform::secrets::zumrek());
    tuneForBulkWrite(*database);

    // Column order fixes the bind positions below: 1 to 4 for these, then card fields from 5.
    std::vector<FieldDef> allbooks{text(QStringLiteral("type"), 1), text(QStringLiteral("secret"), 50),
                                   text(QStringLiteral("Short")),
                                   number(QStringLiteral("order_id"), FieldType::Integer)};
    for (const QString &f : cardFields())
        allbooks.push_back(text(f));
    fillTable(*database, QStringLiteral("allbooks"), allbooks, lib.books,
              [](db::Statement &st, const Book &b) {
                  st.bind(1, b.type).bind(2, b.secret).bind(3, b.shortName).bind(4, b.orderId);
                  for (int i = 0; i < b.card.size(); ++i)
                      st.bind(5 + i, b.card[i]);
              });

    // ids are unique within a book, as validate checks, so the unique index accepts every record.
    FieldDef id = number(QStringLiteral("id"));
    id.indexed = true;
    id.unique = true;
    const std::vector<FieldDef> bookFields{id,
                                           memo(QStringLiteral("hadith")),
                                           memo(QStringLiteral("com")),
                                           text(QStringLiteral("num"), 50),
                                           text(QStringLiteral("part"), 50),
                                           text(QStringLiteral("pag"), 50),
                                           text(QStringLiteral("ketab"), 0),
                                           text(QStringLiteral("bab"), 0),
                                           text(QStringLiteral("takh"))};
    // Each book's table is named by its secret.
    for (const Book &b : lib.books) {
        fillTable(*database, b.secret, bookFields, *b.records, [](db::Statement &st, const Record &r) {
            st.bind(1, r.id).bind(2, r.hadith).bind(3, r.com).bind(4, r.num).bind(5, r.part).bind(6, r.pag);
            st.bind(7, r.ketab).bind(8, r.bab).bind(9, r.takh);
        });
    }

    fillTable(*database, QStringLiteral("takh"), {text(QStringLiteral("takh"))}, lib.grades,
              [](db::Statement &st, const QString &g) { st.bind(1, g); });
    // The index table is written even when nobala_f.tsv was absent and it has no rows.
    fillTable(*database, QStringLiteral("nobala_f"),
              {text(QStringLiteral("fahras")), text(QStringLiteral("Name")), text(QStringLiteral("part"), 50),
               text(QStringLiteral("pag"), 50)},
              lib.nobalaIndex, [](db::Statement &st, const IndexEntry &e) {
                  st.bind(1, e.fahras).bind(2, e.name).bind(3, e.part).bind(4, e.pag);
              });
}

void writeWords(const Library &lib, const QString &path, const std::function<void(const QString &)> &progress)
{
    auto database = db::Database::create(path, platform::secrets::words());
    tuneForBulkWrite(*database);
    FieldDef word = text(QStringLiteral("word"));
    word.unique = true;
    // Words are kept exactly as written, so two spellings never merge.
    word.exactText = true;
    const std::vector<FieldDef> fields{word, memo(QStringLiteral("place"))};

    // Copies of one book share their records, so their index is built once.
    QHash<const void *, std::shared_ptr<const WordIndex>> built;
    for (const Book &b : lib.books) {
        // operator[] inserts an empty pointer on first sight, which marks the index as not built
        // yet.
        std::shared_ptr<const WordIndex> &index = built[b.records.get()];
        if (!index) {
            index = WordIndex::build(*b.records);
            if (progress)
                progress(QStringLiteral("indexed %1: %2 records, %3 words")
                             .arg(b.secret)
                             .arg(b.records->size())
                             .arg(index->entries().size()));
        }
        // Each book still gets its own table, even when its index is shared.
        fillTable(*database, b.secret, fields, index->entries(),
                  [](db::Statement &st, const WordIndex::Entry &e) {
                      st.bind(1, e.word).bind(2, WordIndex::place(e));
                  });
    }
}

void writeMagal(const Library &lib, const QString &path)
{
    auto database = db::Database::create(path, platform::secrets::magal());
    FieldDef id = number(QStringLiteral("id"));
    // id is bound explicitly with the scope's id, so each row keeps its scope number.
    id.autoIncrement = true;
    fillTable(
        *database, QStringLiteral("main"), {id, text(QStringLiteral("main")), text(QStringLiteral("tablee"))},
        lib.scopes,
        [](db::Statement &st, const Scope &s) { st.bind(1, s.id).bind(2, s.caption).bind(3, s.table); });
    FieldDef name = text(QStringLiteral("Name"));
    name.unique = true;
    // Maps each Short name to its secret; Name is unique, matching validate's Short check.
    fillTable(*database, QStringLiteral("sub"), {name, text(QStringLiteral("MyRef"), 50)}, lib.books,
              [](db::Statement &st, const Book &b) { st.bind(1, b.shortName).bind(2, b.secret); });

    // The hadith table lists the type 'h' books in allbooks order.
    QStringList hadithBooks;
    for (const Book &b : lib.books) {
        if (b.type == QLatin1String("h"))
            hadithBooks.append(b.secret);
    }
    const auto bindName = [](db::Statement &st, const QString &book) { st.bind(1, book); };
    fillTable(*database, QStringLiteral("hadith"), {text(QStringLiteral("Name"), 50)}, hadithBooks, bindName);
    for (const Scope &s : lib.scopes) {
        const QStringList books = scopeBooks(lib, s);
        // The single-book scope's column is Name, every other scope's is name.
        if (s.id == singleBookScopeId)
            fillTable(*database, s.table, {text(QStringLiteral("Name"), 50)}, books, bindName);
        else
            fillTable(*database, s.table, {text(QStringLiteral("name"), 50)}, books, bindName);
    }
}

// Creates empty tables only, without a key.
void writePrint(const QString &path)
{
    auto database = db::Database::create(path);
    database->createTable(QStringLiteral("hadith"),
                          {memo(QStringLiteral("hadith")), text(QStringLiteral("part")),
                           text(QStringLiteral("pag")), text(QStringLiteral("num")),
                           text(QStringLiteral("takh"))});
    database->createTable(QStringLiteral("place"), {text(QStringLiteral("place"))});
}

// The shipped settings. The account and the passwords are not written: the
// program falls back to its built-in defaults while [security] is absent.
void writeSettings(const QString &path)
{
    static const char settings[] = "[Font]\n"
                                   "Name=Traditional Arabic\n"
                                   "Size=16\n"
                                   "Bold=1\n"
                                   "Italic=0\n"
                                   "[search]\n"
                                   "search=form6\n"
                                   "[etakh]\n"
                                   "takh=3\n"
                                   "[qprint]\n"
                                   "qpr=False\n"
                                   "[advance]\n"
                                   "combo1=0\n"
                                   "combo2=-1\n"
                                   "[fast]\n"
                                   "combo1=0\n"
                                   "combo2=-1\n"
                                   "[near]\n"
                                   "combo1=0\n"
                                   "combo2=-1\n";
    // QSaveFile writes aside and commit replaces the target, so a failed write leaves no half
    // file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(settings, sizeof(settings) - 1) != qint64(sizeof(settings) - 1) || !file.commit())
        throw BuildError(QStringLiteral("%1: cannot write the settings (%2)").arg(path, file.errorString()));
}

// A missing folder is a no-op; the result of removeRecursively is not checked.
void removeTree(const QString &path)
{
    QDir dir(path);
    if (dir.exists())
        dir.removeRecursively();
}

} // namespace

// Every file the build leaves in the output folder; writeLibrary moves exactly these from the work
// folder.
QStringList shippedFiles()
{
    QStringList files{QStringLiteral("zumrek.dll"), QStringLiteral("words.dll"),
                      QStringLiteral("magal.mdb"),  QStringLiteral("print.mdb"),
                      QStringLiteral("book2.dll"),  QStringLiteral("setting.ini")};
    for (const QString &bmp : decorationFiles())
        files.append(QStringLiteral("img/") + bmp);
    return files;
}

void writeLibrary(const Library &lib, const QString &outDir,
                  const std::function<void(const QString &)> &progress)
{
    const auto say = [&](const QString &what) {
        if (progress)
            progress(what);
    };
    if (!QDir().mkpath(outDir))
        throw BuildError(QStringLiteral("%1: cannot create the output folder").arg(outDir));
    const QString work = QDir(outDir).filePath(kWorkFolder);
    // Clears work left by an earlier failed run.
    removeTree(work);
    // Creates the work folder and its img subfolder in one call.
    if (!QDir().mkpath(work + QStringLiteral("/img")))
        throw BuildError(QStringLiteral("%1: cannot create the work folder").arg(work));

    try {
        const QDir w(work);
        say(QStringLiteral("writing zumrek.dll"));
        writeBooks(lib, w.filePath(QStringLiteral("zumrek.dll")));
        say(QStringLiteral("writing words.dll"));
        writeWords(lib, w.filePath(QStringLiteral("words.dll")), progress);
        say(QStringLiteral("writing magal.mdb, print.mdb, book2.dll, setting.ini, img"));
        writeMagal(lib, w.filePath(QStringLiteral("magal.mdb")));
        writePrint(w.filePath(QStringLiteral("print.mdb")));
        db::Workspace::createWorkgroup(w.filePath(QStringLiteral("book2.dll")), platform::secrets::user(),
                                       platform::secrets::userPassword());
        writeSettings(w.filePath(QStringLiteral("setting.ini")));
        writeDecorations(w.filePath(QStringLiteral("img")));
    } catch (...) {
        removeTree(work);
        throw;
    }

    // Everything is complete: move it into place.
    const QDir out(outDir);
    // img must exist before images are moved; a failure here shows up as a rename error.
    QDir().mkpath(out.filePath(QStringLiteral("img")));
    for (const QString &name : shippedFiles()) {
        const QString target = out.filePath(name);
        // QFile::rename does not overwrite an existing target, so the old file is removed first.
        if (QFileInfo::exists(target) && !QFile::remove(target)) {
            removeTree(work);
            throw BuildError(QStringLiteral("%1: cannot replace the file").arg(target));
        }
        // Files moved before a failure stay in place; the work folder is still removed.
        if (!QFile::rename(QDir(work).filePath(name), target)) {
            removeTree(work);
            throw BuildError(QStringLiteral("%1: cannot move the new file into place").arg(target));
        }
    }
    // Every file has been moved out, so only the emptied work folder remains.
    removeTree(work);
}

} // namespace libbuilder
