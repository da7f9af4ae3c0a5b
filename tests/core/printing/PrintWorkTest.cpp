/*
 * Tests how single records and lists of search results become printable rows in a separate print
 * database, and how that file is kept small. shownPrintRow and listedPrintRow build a PrintRow
 * from a book record: each filled field gets its label, and each empty one a single space.
 * fillListed and fillShown write rows into PrintWork's file, replacing the previous print only
 * when they succeed in writing. rows reads them back. compact_print shrinks the file when the size
 * reported by an injected function passes the threshold. work() opens a fresh PrintWork on the
 * same file each time, so all state lives in that file.
 */
#include "core/printing/PrintWork.h"
#include "core/books/BookFixture.h"
#include "core/search/ResultRow.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using core::printing::PrintListed;
using core::printing::PrintRow;
using core::printing::PrintWork;

namespace {

std::string show(const QString &s)
{
    return s.toStdString();
}

// An empty field prints as a single space, not as an empty string.
const QString kBlank = u" "_s;

// Every record gets id 1. com is optional, so both a missing chain and an empty one can be tried.
core::books::BookRecord record(QString num, QString part, QString pag, QString takh,
                               std::optional<QString> com, QString hadith = u"متن"_s)
{
    core::books::BookRecord r;
    r.id = u"1"_s;
    r.num = std::move(num);
    r.part = std::move(part);
    r.pag = std::move(pag);
    r.takh = std::move(takh);
    r.com = std::move(com);
    r.hadith = std::move(hadith);
    return r;
}

class PrintWorkTest : public ::testing::Test
{
protected:
    QString printFile() const { return folder.file(u"print.mdb"_s); }
    // Each call makes a new PrintWork, so rows written through one are read through another by way
    // of the file.
    PrintWork work() const { return PrintWork(printFile()); }

    TempProgramFolder folder{false};
};

} // namespace

TEST(PrintFields, OneRecordAsItsWindowShowsIt)
{
    struct Case
    {
        const char *name;
        core::books::BookRecord record;
        PrintRow expected;
    };
    const QString shown = u"النص\nالمعروض"_s;
    // The chain comes first, then a blank line, then the shown text passed in, not the record's
    // own hadith. The part field is blank whenever the part is empty, even if there is a page.
    // When only the page is missing, it ends in "/ " with nothing after it.
    const Case cases[] = {
        {"every field",
         record(u"12"_s, u"3"_s, u"17"_s, u"صحيح"_s, u"حدثنا#مالك"_s),
         {u"حدثنا#مالك\n\nالنص\nالمعروض"_s, u"الجزء والصفحة : 3 / 17"_s, u"المرجع : الكتب"_s,
          u"رقم الحديث : 12"_s, u"التخريج : صحيح"_s}},
        {"empty chain, part, number and takhrij",
         record({}, {}, u"17"_s, {}, u""_s),
         {shown, kBlank, u"المرجع : الكتب"_s, kBlank, kBlank}},
        {"missing chain",
         record(u"4"_s, {}, {}, {}, std::nullopt),
         {shown, kBlank, u"المرجع : الكتب"_s, u"رقم الحديث : 4"_s, kBlank}},
        {"part without page",
         record({}, u"2"_s, {}, {}, std::nullopt),
         {shown, u"الجزء والصفحة : 2 / "_s, u"المرجع : الكتب"_s, kBlank, kBlank}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PrintRow row = core::printing::shownPrintRow(c.record, u"الكتب"_s, shown);
        EXPECT_EQ(show(row.hadith), show(c.expected.hadith));
        EXPECT_EQ(show(row.part), show(c.expected.part));
        EXPECT_EQ(show(row.pag), show(c.expected.pag));
        EXPECT_EQ(show(row.num), show(c.expected.num));
        EXPECT_EQ(show(row.takh), show(c.expected.takh));
    }
}

TEST(PrintFields, ListedResultLosesItsMarkup)
{
    // The chain loses "#", "$", "@"; the text every marker but "=".
    const PrintRow withChain = core::printing::listedPrintRow(
        record(u"7"_s, u"1"_s, u"5"_s, u"حسن"_s, u"سند#أول$ثان@ثالث%^&"_s, u"a#b$c%d@e^f<g>h&i+j=k"_s),
        u"الموطأ"_s);
    // Here the chain and the text are joined by a single line feed, where the shown form uses two.
    EXPECT_EQ(show(withChain.hadith), show(u"سندأولثانثالث%^&\nabcdefghij=k"_s));
    EXPECT_EQ(show(withChain.part), show(u"الجزء والصفحة : 1 / 5"_s));
    EXPECT_EQ(show(withChain.pag), show(u"المرجع : الموطأ"_s));
    EXPECT_EQ(show(withChain.num), show(u"رقم الحديث : 7"_s));
    EXPECT_EQ(show(withChain.takh), show(u"التخريج : حسن"_s));

    // Without a chain the line feed still leads.
    for (const std::optional<QString> &com : {std::optional<QString>(), std::optional<QString>(u""_s)}) {
        const PrintRow row =
            core::printing::listedPrintRow(record({}, {}, {}, {}, com, u"نص"_s), u"الموطأ"_s);
        EXPECT_EQ(show(row.hadith), show(u"\nنص"_s));
        EXPECT_EQ(row.part, kBlank);
        EXPECT_EQ(row.num, kBlank);
        EXPECT_EQ(row.takh, kBlank);
    }
}

TEST(PrintFields, RefusalAndListedReference)
{
    // The first argument alone allows printing. Otherwise both the text and the reference must be
    // non-empty.
    EXPECT_TRUE(core::printing::mayPrint(true, {}, {}));
    EXPECT_TRUE(core::printing::mayPrint(false, u"نص"_s, u"الكتب"_s));
    EXPECT_FALSE(core::printing::mayPrint(false, {}, u"الكتب"_s));
    EXPECT_FALSE(core::printing::mayPrint(false, u"نص"_s, {}));

    core::search::ResultRow r;
    r.extract = u"مقتطف"_s;
    r.title = u"الكتب"_s;
    r.id = u"4"_s;
    r.table = u"kutub"_s;
    // The extract is dropped: only the table, id and title go to the listed print, in that order.
    EXPECT_EQ(core::printing::printListed(r), (PrintListed{u"kutub"_s, u"4"_s, u"الكتب"_s}));
}

TEST_F(PrintWorkTest, TenListedResultsInGridOrder)
{
    const auto books = fixtureBooks();
    // A book with every marker, "=" included.
    books->createTable(u"alamat"_s, {{u"id"_s, db::FieldType::Long},
                                     {u"hadith"_s, db::FieldType::Memo},
                                     {u"com"_s, db::FieldType::Memo}});
    books->exec(u"insert into alamat (id, hadith, com) values (9, 'a#b$c%d@e^f<g>h&i+j=k', 's#t')"_s);
    books->exec(u"insert into allbooks (type, secret, Short, order_id) values ('h', 'alamat', 'x', 99)"_s);

    // Rows come out in this order, not grouped by table. The last entry, with an upper-case table
    // name and the id " 005", still resolves to a record instead of being skipped.
    const std::vector<PrintListed> listed{
        {u"kutub"_s, u"4"_s, u"الكتب"_s},         {u"wahid"_s, u"2"_s, u"الواحد"_s},
        {u"kutub"_s, u"1"_s, u"الكتب"_s},         {u"alamat"_s, u"9"_s, u"علامات"_s},
        {u"quran"_s, u"1"_s, u"القرآن الكريم"_s}, {u"kutub"_s, u"2"_s, u"الكتب"_s},
        {u"nobala"_s, u"3"_s, u"السير"_s},        {u"kutub"_s, u"6"_s, u"الكتب"_s},
        {u"wahid"_s, u"1"_s, u"الواحد"_s},        {u"KUTUB"_s, u" 005"_s, u"الكتب"_s},
    };
    PrintWork w = work();
    const PrintWork::Filled filled = w.fillListed(*books, listed);
    // written counts the rows put into the file, and skipped counts the listed entries that could
    // not be read.
    EXPECT_EQ(filled.written, 10);
    EXPECT_EQ(filled.skipped, 0);

    const std::vector<PrintRow> rows = w.rows();
    ASSERT_EQ(rows.size(), 10u);
    const char *const texts[] = {"حدثنا شعبة\nقالقال قال",
                                 "سند\nب",
                                 "حدثنا مالك\nأولثانثالث",
                                 "st\nabcdefghij=k",
                                 "\nبسم الله",
                                 "\nنص أحمر و أزرق",
                                 "\nسعيد",
                                 "\nسادس",
                                 "سند\nأ",
                                 "حدثنا سفيان\nخامس"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Each row's reference is the one given in the list.
        EXPECT_EQ(rows[i].pag, u"المرجع : "_s + listed[i].reference);
        EXPECT_EQ(show(rows[i].hadith), texts[i]);
    }
    EXPECT_EQ(show(rows[0].part), "الجزء والصفحة : 2 / 7");
    EXPECT_EQ(show(rows[0].num), "رقم الحديث : 3");
    EXPECT_EQ(rows[0].takh, kBlank);
    EXPECT_EQ(show(rows[2].takh), "التخريج : صحيح");
    EXPECT_EQ(rows[7].part, kBlank); // record 6 has no part
}

TEST_F(PrintWorkTest, ListedResultsThatNoLongerExistAreSkipped)
{
    const auto books = fixtureBooks();
    const std::vector<PrintListed> listed{
        {u"kutub"_s, u"3"_s, u"الكتب"_s},          // printed
        {u"kutub"_s, u"77"_s, u"الكتب"_s},         // record gone
        {u"mafqud"_s, u"1"_s, u"مفقود"_s},         // book gone
        {u"yatim"_s, u"1"_s, u"يتيم"_s},           // a table that is no book
        {u"kutub"_s, u"x"_s, u"الكتب"_s},          // not a number
        {u"kutub"_s, u"4294967297"_s, u"الكتب"_s}, // beyond a 32-bit id
        {u"kutub'; drop"_s, u"1"_s, u"الكتب"_s},   // a name with quotes
        {u"wahid"_s, u"1"_s, u"الواحد"_s},         // printed
    };
    PrintWork w = work();
    const PrintWork::Filled filled = w.fillListed(*books, listed);
    EXPECT_EQ(filled.written, 2);
    EXPECT_EQ(filled.skipped, 6);
    const std::vector<PrintRow> rows = w.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(show(rows[0].hadith), "\nالعلم نور والعلم حياة وفي العلم شفاء");
    EXPECT_EQ(show(rows[1].hadith), "سند\nأ");
    // Skipping the quoted name leaves the books database as it was: the table it names is still
    // there.
    EXPECT_TRUE(books->tableExists(u"kutub"_s));

    // Nothing left at all: the last print's rows stay.
    const PrintWork::Filled none = w.fillListed(*books, {listed[1], listed[2]});
    EXPECT_EQ(none.written, 0);
    EXPECT_EQ(none.skipped, 2);
    EXPECT_EQ(w.rows(), rows);
}

TEST_F(PrintWorkTest, OneRecordFromTheCallersRecordset)
{
    const auto books = fixtureBooks();
    PrintWork w = work();
    w.fillListed(*books, {{u"kutub"_s, u"1"_s, u"الكتب"_s}, {u"kutub"_s, u"2"_s, u"الكتب"_s}});

    auto rs = db::Recordset::table(*books, u"kutub"_s);
    rs->MoveNext(); // record 2: no chain, no takhrij
    // fillShown prints whatever record the caller's recordset is on, with the given text in place
    // of the record's own. That is why the recordset's position is checked afterwards.
    w.fillShown(*rs, u"الكتب"_s, u"نص أحمر و أزرق"_s);
    const std::vector<PrintRow> rows = w.rows();
    ASSERT_EQ(rows.size(), 1u); // the earlier print's rows are gone
    EXPECT_EQ(rows[0], (PrintRow{u"نص أحمر و أزرق"_s, u"الجزء والصفحة : 1 / 6"_s, u"المرجع : الكتب"_s,
                                 u"رقم الحديث : 2"_s, kBlank}));
    // The caller's recordset is neither moved nor closed.
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->MoveNext();
    EXPECT_EQ(rs->text(u"id"_s), u"3"_s);

    // A recordset without a current record fails and keeps the last print.
    rs->MoveLast();
    rs->MoveNext();
    // Past the last record there is no current record. The db::Error reaches the caller, and the
    // previous rows stay.
    EXPECT_THROW(w.fillShown(*rs, u"الكتب"_s, u"نص"_s), db::Error);
    EXPECT_EQ(w.rows().size(), 1u);
}

TEST_F(PrintWorkTest, MissingFileOrTableIsCreated)
{
    // Just reading rows creates the file with two tables: hadith with the five print fields, and
    // place with one field.
    ASSERT_FALSE(QFile::exists(printFile()));
    EXPECT_TRUE(work().rows().empty());
    {
        const auto db = db::Database::open(printFile());
        EXPECT_EQ(db->tables(), (QStringList{u"hadith"_s, u"place"_s}));
        EXPECT_EQ(db->fields(u"hadith"_s),
                  (QStringList{u"hadith"_s, u"part"_s, u"pag"_s, u"num"_s, u"takh"_s}));
        EXPECT_EQ(db->fields(u"place"_s), QStringList{u"place"_s});
        // Dropping the table inside this scope leaves a file without it, so the next fill has to
        // create it again.
        db->dropTable(u"hadith"_s);
    }
    const auto books = fixtureBooks();
    work().fillListed(*books, {{u"wahid"_s, u"2"_s, u"الواحد"_s}});
    EXPECT_EQ(work().rows().size(), 1u);
}

TEST_F(PrintWorkTest, DamagedFileIsReportedAndKept)
{
    QFile f(printFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray junk(4096, 'x');
    f.write(junk);
    f.close();

    const auto books = fixtureBooks();
    EXPECT_THROW(work().fillListed(*books, {{u"wahid"_s, u"2"_s, u"الواحد"_s}}), db::Error);
    // The size function reports 6,000,000, past the threshold, so compaction is attempted and
    // refused on the damaged file. Reading the bytes back shows the file was not replaced.
    PrintWork big(printFile(), [](const QString &) { return qint64(6'000'000); });
    EXPECT_EQ(big.compact_print(), PrintWork::Compaction::Skipped);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), junk);
}

TEST_F(PrintWorkTest, CompactionThreshold)
{
    work().rows(); // a small real file
    struct Case
    {
        qint64 size;
        PrintWork::Compaction expected;
    };
    // The threshold is exclusive: 5,000,000 bytes is not compacted, 5,000,001 is.
    const Case cases[] = {
        {0, PrintWork::Compaction::NotNeeded},
        {5'000'000, PrintWork::Compaction::NotNeeded},
        {5'000'001, PrintWork::Compaction::Compacted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        // Each case is decided by the size the function reports, not by the small real file behind
        // it.
        PrintWork w(printFile(), [&c](const QString &) { return c.size; });
        EXPECT_EQ(w.compact_print(), c.expected);
    }
    // No file: nothing to compact, whatever size is told.
    PrintWork missing(folder.file(u"none.mdb"_s), [](const QString &) { return qint64(5'000'001); });
    EXPECT_EQ(missing.compact_print(), PrintWork::Compaction::NotNeeded);
    // Checking a missing file neither compacts it nor creates it.
    EXPECT_FALSE(QFile::exists(folder.file(u"none.mdb"_s)));
}

TEST_F(PrintWorkTest, RealCompactionShrinksTheFileInPlace)
{
    const auto books = fixtureBooks();
    PrintWork w = work();
    {
        // Earlier prints left a file past the threshold behind their deleted rows.
        const auto db = w.open();
        db::Transaction tr(*db);
        const QString big(2000, QChar(u'ب'));
        // 1400 rows of 2000 characters push the file past the threshold. The fill below then
        // replaces them with its single row, leaving the space behind.
        for (int i = 0; i < 1400; ++i)
            db->exec(u"insert into hadith (hadith) values (?)"_s, {big});
        tr.commit();
    }
    w.fillListed(*books, {{u"wahid"_s, u"1"_s, u"الواحد"_s}});
    ASSERT_GT(QFileInfo(printFile()).size(), PrintWork::CompactThreshold);

    EXPECT_EQ(w.compact_print(), PrintWork::Compaction::Compacted);
    // Compaction rewrites the same path to under 100,000 bytes and keeps the one live row. The
    // second call finds the shrunk file below the threshold.
    EXPECT_LT(QFileInfo(printFile()).size(), 100'000);
    ASSERT_EQ(w.rows().size(), 1u);
    EXPECT_EQ(show(w.rows()[0].hadith), "سند\nأ");
    EXPECT_EQ(w.compact_print(), PrintWork::Compaction::NotNeeded);
}

TEST_F(PrintWorkTest, BusyFileIsNotCompacted)
{
    const auto books = fixtureBooks();
    PrintWork w(printFile(), [](const QString &) { return qint64(5'000'001); });
    w.fillListed(*books, {{u"wahid"_s, u"1"_s, u"الواحد"_s}, {u"wahid"_s, u"2"_s, u"الواحد"_s}});
    // Another reader in the middle of the rows holds the file.
    const auto other = db::Database::open(printFile());
    // An open statement that has stepped onto a row keeps the file in use. Compaction then reports
    // Skipped, and both rows stay readable.
    db::Statement reading(*other, u"select hadith from hadith"_s);
    ASSERT_TRUE(reading.step());
    EXPECT_EQ(w.compact_print(), PrintWork::Compaction::Skipped);
    EXPECT_EQ(w.rows().size(), 2u);
}
