/*
 * Builds an in-memory book library for the tests. An allbooks table lists seven book tables in a
 * fixed order. Each book then gets its own table, filled from FixtureRecord lists through addBook.
 * The index table nobala_f is also added, along with a yatim table that allbooks does not list.
 * bookFields gives every book table the same nine columns, so addBook can write each record with
 * one positional insert. kutubRecords is exported so tests can compare what they read against the
 * rows written.
 */
#include "core/books/BookFixture.h"

#include "db/Database.h"

using namespace Qt::StringLiterals;

namespace {

// A default-constructed QVariant is null, so each field given Null is bound as SQL NULL, not as an
// empty string. The kutub rows mix both so tests can tell them apart.
const QVariant Null;

// The column order here must match the column list of the insert in addBook. Only id is a Long
// with both trailing flags set. The text columns carry widths, and com and hadith are Memo.
std::vector<db::FieldDef> bookFields()
{
    return {
        {u"id"_s, db::FieldType::Long, 0, true, true},
        {u"ketab"_s, db::FieldType::Text, 255},
        {u"bab"_s, db::FieldType::Text, 255},
        {u"num"_s, db::FieldType::Text, 50},
        {u"part"_s, db::FieldType::Text, 50},
        {u"pag"_s, db::FieldType::Text, 50},
        {u"com"_s, db::FieldType::Memo},
        {u"takh"_s, db::FieldType::Text, 255},
        {u"hadith"_s, db::FieldType::Memo},
    };
}

void addBook(db::Database &db, const QString &table, const std::vector<FixtureRecord> &records)
{
    // The table is created before any insert, so a book given no records, such as faregh, still
    // exists as an empty table. The table name is quoted through quoteIdentifier before it is
    // spliced in, while every value is bound to a placeholder.
    db.createTable(table, bookFields());
    for (const FixtureRecord &r : records)
        db.exec(
            u"insert into "_s + db::quoteIdentifier(table) +
                u" (id, ketab, bab, num, part, pag, com, takh, hadith) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {r.id, r.ketab, r.bab, r.num, r.part, r.pag, r.com, r.takh, r.hadith});
}

} // namespace

std::vector<FixtureRecord> kutubRecords()
{
    // Sections first appear at ids 1, 3 and 5. This gives a first-record order different from the
    // alphabetical one. The num value "2" is shared by ids 2, 3 and 5. Record 1's hadith holds #
    // and $ marks and record 2's holds & and ^ marks, which the comment pane tests read back.
    // Record 6 has NULL for num, part and pag.
    return {
        {1, u"كتاب الإيمان"_s, u"باب الأول"_s, u"1"_s, u"1"_s, u"5"_s, u"حدثنا مالك"_s, u"صحيح"_s,
         u"أول#ثان$ثالث"_s},
        {2, u"كتاب الإيمان"_s, u"باب الثاني"_s, u"2"_s, u"1"_s, u"6"_s, Null, u""_s, u"نص &أحمر& و ^أزرق^"_s},
        {3, u"كتاب العلم"_s, u"باب 'السؤال'"_s, u"2"_s, u"2"_s, u"6"_s, u""_s, u"حسن"_s,
         u"العلم نور والعلم حياة وفي العلم شفاء"_s},
        {4, u"كتاب الإيمان"_s, u"باب الأول"_s, u"3"_s, u"2"_s, u"7"_s, u"حدثنا شعبة"_s, Null,
         u"قالقال قال"_s},
        {5, u"كتاب 'الأدب'"_s, u"باب السلام"_s, u"2"_s, u"2'"_s, u"8"_s, u"حدثنا سفيان"_s, Null, u"خامس"_s},
        {6, u"كتاب العلم"_s, u"باب الكتابة"_s, Null, Null, Null, Null, Null, u"سادس"_s},
    };
}

std::shared_ptr<db::Database> fixtureBooks()
{
    // The database is wrapped in a shared_ptr at once, so the returned handle owns it.
    std::shared_ptr<db::Database> db(db::Database::memory());
    db->createTable(u"allbooks"_s, {{u"type"_s, db::FieldType::Text, 1},
                                    {u"secret"_s, db::FieldType::Text, 50},
                                    {u"Short"_s, db::FieldType::Text, 50},
                                    {u"order_id"_s, db::FieldType::Long}});
    // Every row gets type 'h', and order_id counts up from 1 in this list's order. yatim is not in
    // the list, so a title lookup for it falls back to the table name.
    const std::vector<std::pair<QString, QString>> books{
        {u"kutub"_s, u"الكتب"_s},         {u"wahid"_s, u"الواحد"_s}, {u"faregh"_s, u"الفارغ"_s},
        {u"nobala"_s, u"السير"_s},        {u"adab_m"_s, u"الأدب"_s}, {u"gamee_sageer"_s, u"الجامع"_s},
        {u"quran"_s, u"المصحف الشريف"_s},
    };
    int order = 1;
    for (const auto &[table, name] : books)
        db->exec(u"insert into allbooks (type, secret, Short, order_id) values ('h', ?, ?, ?)"_s,
                 {table, name, order++});

    addBook(*db, u"kutub"_s, kutubRecords());
    addBook(*db, u"wahid"_s,
            {{1, u"باب"_s, u"فصل"_s, u"1"_s, u"1"_s, u"1"_s, u"سند"_s, Null, u"أ"_s},
             {2, u"باب"_s, u"فصل"_s, u"2"_s, u"1"_s, u"2"_s, u"سند"_s, Null, u"ب"_s}});
    addBook(*db, u"faregh"_s, {});
    addBook(*db, u"nobala"_s,
            {{1, u"الصحابة"_s, Null, Null, u"1"_s, u"5"_s, Null, Null, u"أبو عبيدة"_s},
             {2, u"الصحابة"_s, Null, Null, u"1"_s, u"12"_s, Null, Null, u"سعد"_s},
             {3, u"التابعين"_s, Null, Null, u"4"_s, u"7"_s, Null, Null, u"سعيد"_s}});
    // nobala_f has its own four columns instead of bookFields. Its pag "012" for the second entry
    // differs from the book record's "12", which lets the index test see that entries keep the
    // index table's own value.
    db->createTable(u"nobala_f"_s, {{u"fahras"_s, db::FieldType::Text, 255},
                                    {u"Name"_s, db::FieldType::Text, 255},
                                    {u"part"_s, db::FieldType::Text, 50},
                                    {u"pag"_s, db::FieldType::Text, 50}});
    for (const QVariantList &row : {QVariantList{u"الصحابة"_s, u"أبو عبيدة: نسبه"_s, u"1"_s, u"5"_s},
                                    QVariantList{u"الصحابة"_s, u"سعد: نسبه"_s, u"1"_s, u"012"_s},
                                    QVariantList{u"التابعين"_s, u"سعيد"_s, u"4"_s, u"7"_s}})
        db->exec(u"insert into nobala_f (fahras, Name, part, pag) values (?, ?, ?, ?)"_s, row);
    addBook(*db, u"adab_m"_s,
            {{1, u"أ"_s, u"ب"_s, u"1"_s, u"1"_s, u"1"_s, u"سند الحديث#حدثنا آدم"_s, Null, u"نص"_s}});
    addBook(*db, u"gamee_sageer"_s,
            {{1, u"أ"_s, u"ب"_s, u"1"_s, u"1"_s, u"1"_s, u"عن أنس#حم ق"_s, Null, u"نص"_s}});
    addBook(*db, u"quran"_s, {{1, u"الفاتحة"_s, u"1"_s, u"1"_s, Null, Null, Null, Null, u"بسم الله"_s}});
    // yatim gets a book table and a record even though allbooks has no row for it.
    addBook(*db, u"yatim"_s, {{1, u"أ"_s, u"ب"_s, u"1"_s, u"1"_s, u"1"_s, Null, Null, u"نص"_s}});
    return db;
}
