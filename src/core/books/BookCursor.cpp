/*
 * Wraps one book table's recordset, opened on demand, and offers the record moves and finds that a
 * reader window drives. Finds take predicates built by allOf, which test every wanted field with
 * sameValue: numbers are compared as numbers when both sides are numeric, and anything else as
 * Latin case-blind text. Before each find, readFindColumns has the recordset read in one go
 * whichever of the five find columns the table has; prepareFinds does the same ahead of time and
 * swallows a db::Error. Moves clamp at the first and last records.
 */
#include "core/books/BookCursor.h"

#include "db/Convert.h"
#include "db/Database.h"
#include "db/Fold.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "text/Blanks.h"

#include <cmath>

namespace core::books {

using text::trimBlanks;

namespace {

bool isNumberType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// field = 'wanted' as the book's criteria compare: a stored number against
// a typed number as numbers, texts Latin case-blind; a missing value never matches.
bool sameValue(const QVariant &stored, const QString &wanted)
{
    // A NULL field never matches, not even an empty box.
    if (stored.isNull())
        return false;
    if (isNumberType(stored)) {
        // A stored 12 against a typed "12.0" matches, since toNumber gives 12. Typed text that is
        // not a number falls through to the text comparison.
        if (const auto n = db::toNumber(wanted))
            return stored.toDouble() == *n;
    }
    return db::equalsLatinCaseBlind(stored.toString(), wanted);
}

struct FieldValue
{
    QString field;
    QString value;
};

// The columns a reader's finds test, read together the first time one is
// needed: each column of a book after its texts costs a pass over the texts.
const QStringList &findColumns()
{
    static const QStringList columns{QStringLiteral("num"), QStringLiteral("part"), QStringLiteral("pag"),
                                     QStringLiteral("ketab"), QStringLiteral("bab")};
    return columns;
}

void readFindColumns(const db::Recordset &rs)
{
    QStringList present;
    for (const QString &c : findColumns()) {
        if (rs.hasField(c))
            present.append(c);
    }
    // Only the columns present are passed, so a book without ketab or bab still reads the rest.
    rs.readColumns(present);
}

db::Recordset::Predicate allOf(std::vector<FieldValue> wanted)
{
    // The list is moved into the closure, so the predicate owns its values; an empty list matches
    // every row.
    return [wanted = std::move(wanted)](const db::Recordset::Row &row) {
        for (const FieldValue &w : wanted) {
            if (!sameValue(row.value(w.field), w.value))
                return false;
        }
        return true;
    };
}

} // namespace

QString leadingNumberText(const QString &text)
{
    // val takes the leading number: "012" gives 12, written back as "12", and "x" gives 0. A
    // fraction such as 2.5, or a magnitude from 1e15 up, uses the 'g' format with 15 significant
    // digits instead of the qint64 cast.
    const double n = db::val(text);
    if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15)
        return QString::number(static_cast<qint64>(n));
    return QString::number(n, 'g', 15);
}

BookCursor::BookCursor(db::Database &books, const QString &table)
    : m_rs(db::Recordset::tableOnDemand(books, books.resolveTable(table)))
{
}

BookCursor::~BookCursor() = default;

bool BookCursor::isEmpty() const
{
    return m_rs->RecordCount() == 0;
}

int BookCursor::position() const
{
    return m_rs->AbsolutePosition();
}

BookRecord BookCursor::current() const
{
    if (isEmpty() || m_rs->Eof() || m_rs->Bof()) {
        BookRecord r;
        // Assigning com makes it present; a default BookRecord leaves it std::nullopt.
        r.com = QString();
        return r;
    }
    return readBookRecord(*m_rs);
}

void BookCursor::first()
{
    if (!isEmpty())
        m_rs->MoveFirst();
}

void BookCursor::last()
{
    if (!isEmpty())
        m_rs->MoveLast();
}

void BookCursor::next()
{
    if (isEmpty())
        return;
    m_rs->MoveNext();
    // MoveNext from the last record lands on Eof; MoveLast puts it back, so next at the end stays
    // put.
    if (m_rs->Eof())
        m_rs->MoveLast();
}

void BookCursor::previous()
{
    if (isEmpty())
        return;
    m_rs->MovePrevious();
    if (m_rs->Bof())
        m_rs->MoveFirst();
}

bool BookCursor::goToId(const QVariant &id)
{
    if (isEmpty() || id.isNull())
        return false;
    // Blanks are trimmed first, so "12 " finds 12; "1.5" or "abc" gives no whole number and
    // returns false without a find.
    const auto wanted = db::wholeNumber(id.toString().trimmed());
    if (!wanted)
        return false;
    m_rs->FindFirst(db::Criterion{QStringLiteral("id"), *wanted});
    return !m_rs->NoMatch();
}

NumberMove BookCursor::goToNumber(const QString &typed, const QString &shownNum)
{
    // Checked before emptiness, so non-numeric input is Ignored even in an empty book.
    if (!db::toNumber(typed))
        return NumberMove::Ignored;
    // With no records nothing is searched; the outcome depends only on whether the shown number
    // was typed again.
    if (isEmpty())
        return typed == shownNum ? NumberMove::NoOtherWithNumber : NumberMove::NoSuchNumber;
    readFindColumns(*m_rs);
    const auto match = allOf({{QStringLiteral("num"), trimBlanks(typed)}});
    // The comparison is exact: typing "5" again over a shown 5 steps to the next record numbered
    // 5, while " 5" differs and restarts from the first record.
    if (typed == shownNum) {
        m_rs->FindNext(match);
        return m_rs->NoMatch() ? NumberMove::NoOtherWithNumber : NumberMove::Found;
    }
    m_rs->FindFirst(match);
    return m_rs->NoMatch() ? NumberMove::NoSuchNumber : NumberMove::Found;
}

bool BookCursor::goToPartPage(const QString &partBox, const QString &pageBox)
{
    std::vector<FieldValue> wanted;
    // Page is added before part; the order does not matter because every pair must match.
    if (!pageBox.isEmpty())
        wanted.push_back({QStringLiteral("pag"), trimBlanks(pageBox)});
    if (!partBox.isEmpty())
        wanted.push_back({QStringLiteral("part"), trimBlanks(partBox)});
    if (wanted.empty())
        return false;
    // An empty book still returns true, because a criterion existed even though no find ran.
    if (!isEmpty()) {
        readFindColumns(*m_rs);
        m_rs->FindFirst(allOf(std::move(wanted)));
    }
    return true;
}

bool BookCursor::goToSection(const QString &section, const QString &chapter)
{
    if (section.isEmpty())
        return false;
    // Section and chapter are compared as given, without the trimming applied to the part and page
    // boxes.
    std::vector<FieldValue> wanted{{QStringLiteral("ketab"), section}};
    if (!chapter.isEmpty())
        wanted.push_back({QStringLiteral("bab"), chapter});
    if (!isEmpty()) {
        readFindColumns(*m_rs);
        m_rs->FindFirst(allOf(std::move(wanted)));
    }
    return true;
}

void BookCursor::prepareFinds()
{
    // Only db::Error is caught here; any other exception still propagates.
    try {
        readFindColumns(*m_rs);
    } catch (const db::Error &) {
    }
}

bool BookCursor::goToIndexEntry(const QString &part, const QString &pag)
{
    if (isEmpty())
        return false;
    readFindColumns(*m_rs);
    // Both boxes go through leadingNumberText, so "012" and "3a" become "12" and "3", which then
    // match a stored 12 and 3 as numbers or as text.
    m_rs->FindFirst(allOf({{QStringLiteral("part"), leadingNumberText(part)},
                           {QStringLiteral("pag"), leadingNumberText(pag)}}));
    return !m_rs->NoMatch();
}

} // namespace core::books
