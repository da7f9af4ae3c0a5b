#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

namespace libbuilder {

// A fault in the sources or the build, told as "file:line: what" where it can be.
class BuildError : public std::runtime_error
{
public:
    explicit BuildError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// One record of a book table. A null QVariant is NULL, kept apart from empty text.
struct Record
{
    qint64 id = 0;
    QVariant hadith;
    QVariant com;
    QVariant num;
    QVariant part;
    QVariant pag;
    QVariant ketab;
    QVariant bab;
    QVariant takh;
};

// The records of one book, shared between the copies of a benchmark library.
using Records = std::shared_ptr<const std::vector<Record>>;

// The card fields of allbooks after order_id, in table order.
inline const QStringList &cardFields()
{
    static const QStringList fields{QStringLiteral("book_name"),  QStringLiteral("auth_name"),
                                    QStringLiteral("auth_birth"), QStringLiteral("auth_died"),
                                    QStringLiteral("parts"),      QStringLiteral("pub_city"),
                                    QStringLiteral("pub_name"),   QStringLiteral("pub_no"),
                                    QStringLiteral("pub_year"),   QStringLiteral("rev")};
    return fields;
}

struct Book
{
    QString type; // "h" hadith book, "m" other work
    QString secret;
    QString shortName;
    int orderId = 0;
    QVariantList card; // cardFields(), in order
    Records records;
};

// A built-in search scope. Its book list may hold "*" (every book), "*h"
// (every hadith book) and "*m" (every other work) besides table names.
struct Scope
{
    int id = 0;
    QString caption;
    QString table;
    QStringList books;
};

struct IndexEntry // a row of nobala_f
{
    QVariant fahras;
    QVariant name;
    QVariant part;
    QVariant pag;
};

struct Library
{
    std::vector<Book> books; // allbooks in table order
    QStringList grades;      // table takh, in order
    std::vector<IndexEntry> nobalaIndex;
    std::vector<Scope> scopes;
};

// The scope table that the single-book search rewrites.
inline QString singleBookScopeTable()
{
    return QStringLiteral("temp");
}
inline constexpr int singleBookScopeId = 4;

// Reads the sample library from its source folder (allbooks.tsv, books/<secret>.tsv,
// takh.txt, nobala_f.tsv, scopes.tsv). Throws BuildError on any fault.
Library loadSources(const QString &folder);

// The books a scope names, wildcards resolved, in allbooks order for wildcards.
QStringList scopeBooks(const Library &lib, const Scope &scope);

// Checks the whole library before anything is written: unique names and
// order ids, valid table names, ids, grades, the nobala index and the scopes.
void validate(const Library &lib);

} // namespace libbuilder
