/*
 * Walks the rows of allbooks for the book card through one recordset and clamps moves at both
 * ends. The static field and label lists run in parallel, index for index, so the values from view
 * line up with the labels. goto_book, nextRow and previousRow change the current row; view and
 * secret only read it, and return empty text when no row is current.
 */
#include "core/books/BookCard.h"

#include "db/Recordset.h"

namespace core::books {

BookCard::BookCard(db::Database &books) : rs_card(db::Recordset::table(books, QStringLiteral("allbooks"))) {}

BookCard::~BookCard() = default;

const QStringList &BookCard::fields()
{
    static const QStringList names{
        QStringLiteral("book_name"), QStringLiteral("auth_name"), QStringLiteral("auth_birth"),
        QStringLiteral("auth_died"), QStringLiteral("parts"),     QStringLiteral("pub_city"),
        QStringLiteral("pub_name"),  QStringLiteral("pub_no"),    QStringLiteral("pub_year"),
        QStringLiteral("rev"),
    };
    return names;
}

const QStringList &BookCard::labels()
{
    static const QStringList texts{
        QStringLiteral("اسم الكتاب"),     QStringLiteral("المؤلف"),           QStringLiteral("تاريخ الميلاد"),
        QStringLiteral("تاريخ الوفاة"),   QStringLiteral("عدد أجزاء الكتاب"), QStringLiteral("بلد النشر"),
        QStringLiteral("الناشر"),         QStringLiteral("الطبعة"),           QStringLiteral("سنة النشر"),
        QStringLiteral("تحقيق / مراجعة"),
    };
    return texts;
}

void BookCard::goto_book(const QString &name)
{
    // FindFirst is issued only when allbooks has rows.
    if (rs_card->RecordCount() > 0)
        rs_card->FindFirst(db::Criterion{QStringLiteral("secret"), name});
}

void BookCard::nextRow()
{
    if (rs_card->RecordCount() == 0)
        return;
    rs_card->MoveNext();
    // Stepping past the last row sets Eof; moving back to the last row keeps a row current, so the
    // card never goes blank at the end.
    if (rs_card->Eof())
        rs_card->MoveLast();
}

void BookCard::previousRow()
{
    if (rs_card->RecordCount() == 0)
        return;
    rs_card->MovePrevious();
    if (rs_card->Bof())
        rs_card->MoveFirst();
}

QStringList BookCard::view() const
{
    QStringList values;
    // Checked once before the loop, so an Eof or Bof position yields ten empty strings instead of
    // reading a missing row.
    const bool current = !rs_card->Eof() && !rs_card->Bof();
    for (const QString &f : fields())
        values << (current && rs_card->hasField(f) ? rs_card->text(f) : QString());
    return values;
}

QString BookCard::secret() const
{
    if (rs_card->Eof() || rs_card->Bof() || !rs_card->hasField(QStringLiteral("secret")))
        return {};
    return rs_card->text(QStringLiteral("secret"));
}

} // namespace core::books
