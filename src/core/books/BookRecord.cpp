/*
 * Copies the current recordset row into a BookRecord, reading each field as text only when the
 * table has that column.
 */
#include "core/books/BookRecord.h"

#include "db/Recordset.h"

namespace core::books {

BookRecord readBookRecord(const db::Recordset &rs)
{
    const auto text = [&rs](const char *field) {
        const QString name = QString::fromLatin1(field);
        return rs.hasField(name) ? rs.text(name) : QString();
    };
    BookRecord r;
    r.id = text("id");
    r.num = text("num");
    r.part = text("part");
    r.pag = text("pag");
    r.ketab = text("ketab");
    r.bab = text("bab");
    r.takh = text("takh");
    r.hadith = text("hadith");
    // com is read as a raw value so that NULL can be told apart from empty text: a NULL or absent
    // column leaves com unset, while the other fields collapse to empty strings.
    if (rs.hasField(QStringLiteral("com"))) {
        const QVariant com = rs.value(QStringLiteral("com"));
        if (!com.isNull())
            r.com = com.toString();
    }
    return r;
}

} // namespace core::books
