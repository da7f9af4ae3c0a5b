/*
 * Reads the source folder into a Library and checks it before anything is written. loadSources
 * reads allbooks.tsv, one books/<secret>.tsv per book row, takh.txt, an optional nobala_f.tsv and
 * scopes.tsv through TsvTable, throwing BuildError with file and line at the first bad field.
 * validate then checks rules that span the files: distinct table names, Short names, order ids and
 * record ids, grades known to takh.txt, index entries that point at a nobala record inside their
 * section, and scopes that name known books and distinct tables. scopeBooks expands a scope's
 * tokens and is also called by the writer, so checking and output see the same book list.
 */
#include "Library.h"
#include "Tsv.h"

#include "db/Convert.h"
#include "db/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <limits>

namespace libbuilder {

namespace {

// Tables that writeBooks creates beside the book tables; validate seeds its name set with them,
// case-folded, so no book secret can take one.
const QString kBookTableNames[] = {QStringLiteral("allbooks"), QStringLiteral("takh"),
                                   QStringLiteral("nobala_f")};
// Names a scope table may not reuse: writeMagal creates main, sub and hadith itself, and temp is
// reserved as well; the single-book scope skips this check.
const QString kMagalTableNames[] = {QStringLiteral("main"), QStringLiteral("sub"), QStringLiteral("temp"),
                                    QStringLiteral("hadith")};

QString folded(const QString &name)
{
    // Table names clash without regard to Latin case.
    QString out = name;
    // Only ASCII letters are lowered, so 'Abc' and 'ABC' fold alike while letters outside Latin
    // stay as written.
    for (QChar &c : out) {
        if (c.unicode() < 128)
            c = c.toLower();
    }
    return out;
}

// Parses column as a decimal integer within [min, max] and throws otherwise; e.g. '42' with range
// 1 to 9 fails, and so does '-1' with min 1.
qint64 wholeNumber(const TsvTable &t, const TsvTable::Row &row, const QString &column, qint64 min, qint64 max)
{
    const QVariant v = t.value(row, column);
    bool ok = false;
    // NULL gives 0 with ok still false, so a NULL field fails whatever the range.
    const qint64 n = v.isNull() ? 0 : v.toString().toLongLong(&ok);
    // The message shows a NULL as \N, the way it is written in the file.
    if (!ok || n < min || n > max)
        throw BuildError(t.where(row) + QStringLiteral("%1 must be a whole number from %2 to %3, not '%4'")
                                            .arg(column)
                                            .arg(min)
                                            .arg(max)
                                            .arg(v.isNull() ? QStringLiteral("\\N") : v.toString()));
    return n;
}

// Requires non-NULL, non-empty text; text made only of spaces passes.
QString requiredText(const TsvTable &t, const TsvTable::Row &row, const QString &column)
{
    const QVariant v = t.value(row, column);
    if (v.isNull() || v.toString().isEmpty())
        throw BuildError(t.where(row) + QStringLiteral("%1 must not be empty").arg(column));
    return v.toString();
}

// Reads one book file into a shared record vector. Only id is checked here (positive, fitting 32
// bits); every other column is kept as its raw QVariant, NULL included, and duplicate ids are left
// to validate.
Records readBook(const QString &path)
{
    // All nine columns must be in the header; further columns are allowed and ignored.
    const TsvTable t =
        TsvTable::read(path, {QStringLiteral("id"), QStringLiteral("ketab"), QStringLiteral("bab"),
                              QStringLiteral("num"), QStringLiteral("part"), QStringLiteral("pag"),
                              QStringLiteral("com"), QStringLiteral("takh"), QStringLiteral("hadith")});
    auto records = std::make_shared<std::vector<Record>>();
    records->reserve(t.rows().size());
    for (const TsvTable::Row &row : t.rows()) {
        Record r;
        r.id = wholeNumber(t, row, QStringLiteral("id"), 1, std::numeric_limits<qint32>::max());
        r.hadith = t.value(row, QStringLiteral("hadith"));
        r.com = t.value(row, QStringLiteral("com"));
        r.num = t.value(row, QStringLiteral("num"));
        r.part = t.value(row, QStringLiteral("part"));
        r.pag = t.value(row, QStringLiteral("pag"));
        r.ketab = t.value(row, QStringLiteral("ketab"));
        r.bab = t.value(row, QStringLiteral("bab"));
        r.takh = t.value(row, QStringLiteral("takh"));
        records->push_back(std::move(r));
    }
    // A file with a header but no data rows is refused.
    if (records->empty())
        throw BuildError(QStringLiteral("%1: a book needs at least one record").arg(path));
    return records;
}

// The number a go-to-page criterion is built from: the leading number, as plain decimal text.
QString leadingNumber(const QVariant &v)
{
    // Casting to qint64 drops any fraction of db::val's result, and the number is printed back as
    // plain decimal, the form validate compares against a record's part and pag text.
    return QString::number(static_cast<qint64>(db::val(v.toString())));
}

} // namespace

// Reads the files in a fixed order and stops at the first error; apart from finding each book's
// file, no check across files is made here, that is validate's job.
Library loadSources(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        throw BuildError(QStringLiteral("%1: the source folder does not exist").arg(folder));
    Library lib;

    // The four fixed columns plus the card fields; card values are kept in cardFields() order,
    // which writeBooks binds from parameter 5 on.
    QStringList allbooksColumns{QStringLiteral("type"), QStringLiteral("secret"), QStringLiteral("Short"),
                                QStringLiteral("order_id")};
    allbooksColumns += cardFields();
    const TsvTable allbooks = TsvTable::read(dir.filePath(QStringLiteral("allbooks.tsv")), allbooksColumns);
    for (const TsvTable::Row &row : allbooks.rows()) {
        Book b;
        b.type = requiredText(allbooks, row, QStringLiteral("type"));
        b.secret = requiredText(allbooks, row, QStringLiteral("secret"));
        b.shortName = requiredText(allbooks, row, QStringLiteral("Short"));
        b.orderId = static_cast<int>(wholeNumber(allbooks, row, QStringLiteral("order_id"), 1, 32767));
        for (const QString &f : cardFields())
            b.card.append(allbooks.value(row, f));
        // The secret becomes both a file name and a table name, so a slash, which would reach into
        // another folder, is refused before the path is built.
        if (!db::Database::isValidNewTableName(b.secret) || b.secret.contains(QLatin1Char('/')))
            throw BuildError(allbooks.where(row) +
                             QStringLiteral("'%1' cannot name a book table").arg(b.secret));
        const QString bookFile = dir.filePath(QStringLiteral("books/") + b.secret + QStringLiteral(".tsv"));
        // Checked here so the message names the allbooks row that asks for the missing file.
        if (!QFileInfo::exists(bookFile))
            throw BuildError(allbooks.where(row) +
                             QStringLiteral("book '%1' has no source file %2").arg(b.secret, bookFile));
        b.records = readBook(bookFile);
        lib.books.push_back(std::move(b));
    }

    // takh.txt is required: readLines throws if it cannot be read, and empty lines are dropped.
    lib.grades = readLines(dir.filePath(QStringLiteral("takh.txt")));

    const QString indexFile = dir.filePath(QStringLiteral("nobala_f.tsv"));
    // Without this file nobalaIndex stays empty and validate skips every nobala check.
    if (QFileInfo::exists(indexFile)) {
        const TsvTable t = TsvTable::read(indexFile, {QStringLiteral("fahras"), QStringLiteral("Name"),
                                                      QStringLiteral("part"), QStringLiteral("pag")});
        for (const TsvTable::Row &row : t.rows()) {
            lib.nobalaIndex.push_back(
                {t.value(row, QStringLiteral("fahras")), t.value(row, QStringLiteral("Name")),
                 t.value(row, QStringLiteral("part")), t.value(row, QStringLiteral("pag"))});
        }
    }

    const TsvTable scopes = TsvTable::read(
        dir.filePath(QStringLiteral("scopes.tsv")),
        {QStringLiteral("id"), QStringLiteral("main"), QStringLiteral("tablee"), QStringLiteral("books")});
    for (const TsvTable::Row &row : scopes.rows()) {
        Scope s;
        // Only ids 1 to 9 load; validate then requires each of them exactly once.
        s.id = static_cast<int>(wholeNumber(scopes, row, QStringLiteral("id"), 1, 9));
        s.caption = requiredText(scopes, row, QStringLiteral("main"));
        s.table = requiredText(scopes, row, QStringLiteral("tablee"));
        // A space-separated list of secrets or the tokens *, *h and *m; a NULL field gives an
        // empty string and so an empty list.
        s.books =
            scopes.value(row, QStringLiteral("books")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        lib.scopes.push_back(std::move(s));
    }
    return lib;
}

// '*' adds every book, '*h' or '*m' the books whose type is the letter after the star, and any
// other token is taken as a secret as written. Order follows the tokens, then allbooks, and
// removeDuplicates keeps the first copy: tokens '*h bx' with books a(h), bx(h), c(m) give a, bx.
QStringList scopeBooks(const Library &lib, const Scope &scope)
{
    QStringList out;
    for (const QString &token : scope.books) {
        if (token == QLatin1String("*") || token == QLatin1String("*h") || token == QLatin1String("*m")) {
            for (const Book &b : lib.books) {
                // Size 1 means the plain '*', which takes every type.
                if (token.size() == 1 || b.type == token.mid(1))
                    out.append(b.secret);
            }
        } else {
            out.append(token);
        }
    }
    out.removeDuplicates();
    return out;
}

// Checks the rules the written databases rely on and throws BuildError at the first break; the
// library is not changed.
void validate(const Library &lib)
{
    if (lib.books.empty())
        throw BuildError(QStringLiteral("allbooks: the library holds no book"));
    QSet<QString> secrets;
    QSet<QString> shorts;
    QSet<int> orderIds;
    bool hasHadith = false;
    bool hasOther = false;
    // Building the set drops repeats, so a smaller set means some grade line appears twice.
    const QSet<QString> grades(lib.grades.begin(), lib.grades.end());
    if (grades.size() != lib.grades.size())
        throw BuildError(QStringLiteral("takh: a grade is listed twice"));
    // Reserved names go in first, so a book called 'Takh' clashes with the grades table.
    for (const QString &reserved : kBookTableNames)
        secrets.insert(folded(reserved));

    for (const Book &b : lib.books) {
        const QString what = QStringLiteral("allbooks: book '%1': ").arg(b.secret);
        if (b.type != QLatin1String("h") && b.type != QLatin1String("m"))
            throw BuildError(what + QStringLiteral("type must be 'h' or 'm', not '%1'").arg(b.type));
        hasHadith |= b.type == QLatin1String("h");
        hasOther |= b.type == QLatin1String("m");
        if (!db::Database::isValidNewTableName(b.secret))
            throw BuildError(what + QStringLiteral("not a valid table name"));
        // Compared case-folded: a second book 'ABC' after 'abc' fails, since both become one table
        // name.
        if (secrets.contains(folded(b.secret)))
            throw BuildError(
                what + QStringLiteral("the table name is used twice or clashes with a table of the library"));
        secrets.insert(folded(b.secret));
        // Short names are compared exactly, case included.
        if (b.shortName.isEmpty() || shorts.contains(b.shortName))
            throw BuildError(what + QStringLiteral("Short '%1' is empty or used twice").arg(b.shortName));
        shorts.insert(b.shortName);
        if (b.orderId < 1 || b.orderId > 32767 || orderIds.contains(b.orderId))
            throw BuildError(what +
                             QStringLiteral("order_id %1 is out of range or used twice").arg(b.orderId));
        orderIds.insert(b.orderId);
        // A full card lets writeBooks bind every card column.
        if (b.card.size() != cardFields().size())
            throw BuildError(what + QStringLiteral("card fields missing"));

        if (!b.records || b.records->empty())
            throw BuildError(what + QStringLiteral("the book has no record"));
        // Record ids need be unique only within one book; different books may reuse them.
        QSet<qint64> ids;
        for (const Record &r : *b.records) {
            if (ids.contains(r.id))
                throw BuildError(what + QStringLiteral("id %1 is used twice").arg(r.id));
            ids.insert(r.id);
            const QString takh = r.takh.toString();
            // An empty or NULL takh is allowed; any other must equal a takh.txt line exactly.
            if (!takh.isEmpty() && !grades.contains(takh))
                throw BuildError(
                    what +
                    QStringLiteral("record %1: takh '%2' is not a grade of takh.txt").arg(r.id).arg(takh));
        }
    }
    // Both book types must be present.
    if (!hasHadith || !hasOther)
        throw BuildError(
            QStringLiteral("allbooks: the library needs at least one book of type 'h' and one of type 'm'"));

    if (!lib.nobalaIndex.empty()) {
        const Book *nobala = nullptr;
        for (const Book &b : lib.books) {
            if (b.secret == QLatin1String("nobala"))
                nobala = &b;
        }
        if (!nobala)
            throw BuildError(QStringLiteral("nobala_f: the book 'nobala' is missing"));
        for (const IndexEntry &e : lib.nobalaIndex) {
            const QString what = QStringLiteral("nobala_f: entry '%1': ").arg(e.name.toString());
            const QString part = leadingNumber(e.part);
            const QString pag = leadingNumber(e.pag);
            bool found = false;
            bool section = false;
            // One pass over nobala: section notes whether any record has the entry's fahras as
            // ketab, and the first record matching part and page must lie in that section. For
            // fahras S, part 3, page 12: if the first record with part '3' and pag '12' has ketab
            // T, the entry fails even when a later such record has ketab S.
            for (const Record &r : *nobala->records) {
                section |= r.ketab == e.fahras;
                // Compared as text, so a record's part written as '03' does not match the index's
                // 3.
                if (!found && r.part.toString() == part && r.pag.toString() == pag) {
                    found = true;
                    if (r.ketab != e.fahras)
                        throw BuildError(what + QStringLiteral("part %1 page %2 lies outside section '%3'")
                                                    .arg(part, pag, e.fahras.toString()));
                }
            }
            // A missing section is reported before a missing page.
            if (!section)
                throw BuildError(what +
                                 QStringLiteral("'%1' is not a section of nobala").arg(e.fahras.toString()));
            if (!found)
                throw BuildError(what +
                                 QStringLiteral("no record of nobala has part %1 page %2").arg(part, pag));
        }
    }

    QSet<int> scopeIds;
    QSet<QString> scopeTables;
    for (const QString &reserved : kMagalTableNames)
        scopeTables.insert(folded(reserved));
    for (const Scope &s : lib.scopes) {
        const QString what = QStringLiteral("scopes: scope %1: ").arg(s.id);
        if (scopeIds.contains(s.id))
            throw BuildError(what + QStringLiteral("the id is used twice"));
        scopeIds.insert(s.id);
        const QStringList books = scopeBooks(lib, s);
        for (const QString &book : books) {
            // A book must pass both tests: its folded secret is known, which alone would let a
            // reserved name or a case variant through, and some book has exactly this secret.
            if (!secrets.contains(folded(book)) ||
                !std::any_of(lib.books.begin(), lib.books.end(),
                             [&](const Book &b) { return b.secret == book; }))
                throw BuildError(what + QStringLiteral("book '%1' is not in allbooks").arg(book));
        }
        // The single-book scope needs its fixed table and exactly one book, and its table is not
        // added to scopeTables.
        if (s.id == singleBookScopeId) {
            if (s.table != singleBookScopeTable() || books.size() != 1)
                throw BuildError(
                    what + QStringLiteral("the single-book scope must use table 'temp' and name one book"));
            continue;
        }
        if (books.isEmpty())
            throw BuildError(what + QStringLiteral("the scope names no book"));
        // Every other scope needs a valid table name, distinct case-folded from the reserved names
        // and from other scopes.
        if (!db::Database::isValidNewTableName(s.table) || scopeTables.contains(folded(s.table)))
            throw BuildError(what +
                             QStringLiteral("table '%1' is not a valid name or is used twice").arg(s.table));
        scopeTables.insert(folded(s.table));
    }
    // For a library from loadSources, which keeps ids within 1 to 9 and whose repeats were refused
    // above, this means exactly nine scopes.
    for (int id = 1; id <= 9; ++id) {
        if (!scopeIds.contains(id))
            throw BuildError(QStringLiteral("scopes: the built-in scope %1 is missing").arg(id));
    }
}

} // namespace libbuilder
