// The built sample library against what the program expects of it, and the
// fixtures that later tests rely on (see library/README.md).

#include "support/TempProgramFolder.h"

#include "db/Convert.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Statement.h"
#include "db/Workspace.h"
#include "platform/IniFile.h"
#include "platform/SecretDefaults.h"
#include "text/Tokenizer.h"

#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;
namespace secrets = platform::secrets;

namespace {

// A table read whole, in table order.
struct Table
{
    // Column names in the order the query returns them; each row's values sit at the same indexes.
    QStringList fields;
    std::vector<QVariantList> rows;

    // Field names match without regard to case, so 'name' and 'Name' find the same column. A
    // missing field is reported as a test failure, and column 0 is returned so the test can go on.
    int column(const QString &field) const
    {
        for (int i = 0; i < fields.size(); ++i) {
            if (fields[i].compare(field, Qt::CaseInsensitive) == 0)
                return i;
        }
        ADD_FAILURE() << "no field " << field.toStdString();
        return 0;
    }
    // Looks the column up again on every call, a scan of the field names for each value read.
    QVariant at(std::size_t row, const QString &field) const { return rows.at(row).at(column(field)); }
    QStringList texts(const QString &field) const
    {
        QStringList out;
        for (std::size_t i = 0; i < rows.size(); ++i)
            out.append(at(i, field).toString());
        return out;
    }
    // The row whose id is id, as field -> value.
    std::map<QString, QVariant> record(qint64 id) const
    {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (at(i, u"id"_s).toLongLong() == id) {
                std::map<QString, QVariant> r;
                for (int c = 0; c < fields.size(); ++c)
                    r[fields[c]] = rows[i][c];
                return r;
            }
        }
        ADD_FAILURE() << "no record " << id;
        return {};
    }
};

// Reads every column and row of a table, with names taken from the statement and values kept as
// QVariants, so a NULL field can be told apart from an empty text.
Table readTable(const db::Database &d, const QString &name)
{
    Table t;
    // The name goes through resolveTable and is quoted as an identifier. Ordering by rowid fixes
    // the row order, which several checks compare list for list.
    db::Statement st(d,
                     u"SELECT * FROM "_s + db::quoteIdentifier(d.resolveTable(name)) + u" ORDER BY rowid"_s);
    for (int c = 0; c < st.columnCount(); ++c)
        t.fields.append(st.columnName(c));
    while (st.step()) {
        QVariantList row;
        for (int c = 0; c < st.columnCount(); ++c)
            row.append(st.value(c));
        t.rows.push_back(std::move(row));
    }
    return t;
}

class SampleLibrary : public ::testing::Test
{
protected:
    // Runs once for the whole suite. The databases and cached tables are shared by every test, so
    // a test that writes must undo its change, as the scope test does with its transaction.
    static void SetUpTestSuite()
    {
        folder = new TempProgramFolder(true);
        // The workspace is opened with the user account and its password. The three secured
        // databases are opened through it, each with its own secret, while print.mdb is opened
        // directly through Connections.
        ws = db::Workspace::create(folder->file(u"book2.dll"_s), secrets::user(), secrets::userPassword());
        books = ws->openDatabase(folder->file(u"zumrek.dll"_s), secrets::zumrek());
        words = ws->openDatabase(folder->file(u"words.dll"_s), secrets::words());
        magal = ws->openDatabase(folder->file(u"magal.mdb"_s), secrets::magal());
        print = db::Connections::open(folder->file(u"print.mdb"_s));
        allbooks = new Table(readTable(*books, u"allbooks"_s));
        tables = new std::map<QString, Table>;
        // Every book listed in allbooks is read once, keyed by its secret, which is also the name
        // passed to readTable.
        for (const QString &secret : allbooks->texts(u"secret"_s))
            (*tables)[secret] = readTable(*books, secret);
    }
    // Releases in reverse order: the cached tables, the database handles, the workspace, every
    // remaining connection, and only then the temporary folder.
    static void TearDownTestSuite()
    {
        delete tables;
        delete allbooks;
        books.reset();
        words.reset();
        magal.reset();
        print.reset();
        ws.reset();
        db::Connections::closeAll();
        delete folder;
    }
    // std::map::at throws for a secret that allbooks does not list.
    static const Table &book(const QString &secret) { return tables->at(secret); }
    static QString hadith(const QString &secret, qint64 id)
    {
        return book(secret).record(id).at(u"hadith"_s).toString();
    }

    static inline TempProgramFolder *folder = nullptr;
    static inline std::unique_ptr<db::Workspace> ws;
    static inline std::shared_ptr<db::Database> books, words, magal, print;
    static inline Table *allbooks = nullptr;
    static inline std::map<QString, Table> *tables = nullptr;
};

TEST_F(SampleLibrary, OpensThroughTheSecuredWorkspaceAndRefusesWrongPasswords)
{
    // A wrong password must already fail when the workspace is created.
    EXPECT_THROW(db::Workspace::create(folder->file(u"book2.dll"_s), secrets::user(), u"wrong"_s), db::Error);
    for (const QString &file : {u"zumrek.dll"_s, u"words.dll"_s, u"magal.mdb"_s}) {
        SCOPED_TRACE(file.toStdString());
        try {
            // Opening a database directly with a wrong password must fail with InvalidPassword and
            // not with some other error.
            db::Database::open(folder->file(file), u"wrong"_s, true);
            ADD_FAILURE() << "opened with a wrong password";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), db::ErrorCode::InvalidPassword);
        }
    }
}

TEST_F(SampleLibrary, MainBookDatabaseHasEveryTableAndField)
{
    const QStringList cardFields{u"type"_s,      u"secret"_s,    u"Short"_s,      u"order_id"_s,
                                 u"book_name"_s, u"auth_name"_s, u"auth_birth"_s, u"auth_died"_s,
                                 u"parts"_s,     u"pub_city"_s,  u"pub_name"_s,   u"pub_no"_s,
                                 u"pub_year"_s,  u"rev"_s};
    // QStringList comparison is exact, so the card fields must match in name, case and order.
    EXPECT_EQ(allbooks->fields, cardFields);

    QSet<qint64> orderIds;
    bool hasHadith = false, hasOther = false;
    for (std::size_t i = 0; i < allbooks->rows.size(); ++i) {
        const qint64 order = allbooks->at(i, u"order_id"_s).toLongLong();
        // order_id must lie in 1 to 32767, the positive range of a signed 16-bit integer, and must
        // not repeat.
        EXPECT_TRUE(order >= 1 && order < 32768) << order;
        EXPECT_FALSE(orderIds.contains(order)) << order;
        orderIds.insert(order);
        hasHadith |= allbooks->at(i, u"type"_s) == u"h"_s;
        hasOther |= allbooks->at(i, u"type"_s) == u"m"_s;
        EXPECT_FALSE(allbooks->at(i, u"Short"_s).toString().isEmpty());
    }
    // Both book types, 'h' and 'm', must occur at least once.
    EXPECT_TRUE(hasHadith && hasOther);

    const QStringList recordFields{u"id"_s,  u"hadith"_s, u"com"_s, u"num"_s, u"part"_s,
                                   u"pag"_s, u"ketab"_s,  u"bab"_s, u"takh"_s};
    const QStringList grades = readTable(*books, u"takh"_s).texts(u"takh"_s);
    for (const auto &[secret, t] : *tables) {
        SCOPED_TRACE(secret.toStdString());
        EXPECT_EQ(t.fields, recordFields);
        EXPECT_GE(t.rows.size(), 20u);
        QSet<qint64> ids;
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            ids.insert(t.at(i, u"id"_s).toLongLong());
            const QString takh = t.at(i, u"takh"_s).toString();
            // An empty grade is allowed; any other grade must be a row of the takh table.
            EXPECT_TRUE(takh.isEmpty() || grades.contains(takh)) << takh.toStdString();
        }
        // The set holds each id once, so its size equals the row count only when no id repeats.
        EXPECT_EQ(ids.size(), static_cast<qsizetype>(t.rows.size()));
    }
    EXPECT_EQ(readTable(*books, u"nobala_f"_s).fields,
              (QStringList{u"fahras"_s, u"Name"_s, u"part"_s, u"pag"_s}));
}

TEST_F(SampleLibrary, WordIndexMatchesTheTokeniserForEveryBook)
{
    // A place is one or more groups of '@' followed by digits, such as '@7@30'.
    const QRegularExpression placeForm(u"^(@[0-9]+)+$"_s);
    for (const auto &[secret, t] : *tables) {
        SCOPED_TRACE(secret.toStdString());
        ASSERT_TRUE(words->tableExists(secret));
        const Table index = readTable(*words, secret);
        EXPECT_EQ(index.fields, (QStringList{u"word"_s, u"place"_s}));

        // What the index must hold: every word of every record, in order of first occurrence.
        QStringList expectedOrder;
        std::map<QString, QList<qint64>> expected;
        std::map<qint64, QString> texts;
        // Records are walked in table order, so the first record a word occurs in decides its
        // position in expectedOrder.
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            const qint64 id = t.at(i, u"id"_s).toLongLong();
            texts[id] = t.at(i, u"hadith"_s).toString();
            for (const QString &w : text::words(texts[id])) {
                if (!expected.count(w))
                    expectedOrder.append(w);
                QList<qint64> &ids = expected[w];
                // Comparing with the last id only drops repeats within one record. This is enough
                // because a record's words are handled together and ids are unique.
                if (ids.isEmpty() || ids.back() != id)
                    ids.append(id);
            }
        }
        // The index lists ids in ascending order, whatever the table order.
        for (auto &[w, ids] : expected)
            std::sort(ids.begin(), ids.end());

        EXPECT_EQ(index.texts(u"word"_s), expectedOrder);
        for (std::size_t i = 0; i < index.rows.size(); ++i) {
            const QString word = index.at(i, u"word"_s).toString();
            const QString place = index.at(i, u"place"_s).toString();
            SCOPED_TRACE(word.toStdString());
            ASSERT_TRUE(placeForm.match(place).hasMatch()) << place.toStdString();
            QList<qint64> ids;
            // mid(1) drops the leading '@' so that split yields only numbers: '@7@30' gives 7 and
            // 30.
            for (const QString &part : place.mid(1).split(u'@'))
                ids.append(part.toLongLong());
            EXPECT_EQ(ids, expected[word]);
            // Each listed record must really contain the word somewhere in its text.
            for (const qint64 id : ids)
                EXPECT_TRUE(texts[id].contains(word)) << id;
        }
    }
}

TEST_F(SampleLibrary, ScopesNameRealBooksAndEveryScopeBookIsIndexed)
{
    const QStringList secrets = allbooks->texts(u"secret"_s);
    const Table main = readTable(*magal, u"main"_s);
    // The nine built-in scopes have ids 1 to 9 in stored order. The fourth is the single-book
    // scope kept in the temp table.
    EXPECT_EQ(main.texts(u"id"_s),
              (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s}));
    EXPECT_EQ(main.at(3, u"tablee"_s).toString(), u"temp"_s);
    EXPECT_EQ(main.at(0, u"main"_s).toString(), u"جميع الكتب"_s);

    std::map<QString, QStringList> scopeBooks;
    for (std::size_t i = 0; i < main.rows.size(); ++i) {
        const QString table = main.at(i, u"tablee"_s).toString();
        // Each scope's own table lists its books in a name column.
        scopeBooks[table] = readTable(*magal, table).texts(u"name"_s);
    }
    // The hadith scope table spells its column Name; column lookup ignores case, so readTable's
    // result is read the same way.
    scopeBooks[u"hadith"_s] = readTable(*magal, u"hadith"_s).texts(u"Name"_s);
    EXPECT_EQ(scopeBooks[u"temp"_s].size(), 1);
    for (const auto &[table, names] : scopeBooks) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_FALSE(names.isEmpty());
        for (const QString &name : names) {
            // Every book a scope names must be in allbooks and must have a word index table.
            EXPECT_TRUE(secrets.contains(name)) << name.toStdString();
            EXPECT_TRUE(words->tableExists(name)) << name.toStdString();
        }
    }
    EXPECT_TRUE(scopeBooks[u"all_books"_s].contains(u"quran"_s));

    QStringList hadithBooks;
    for (std::size_t i = 0; i < allbooks->rows.size(); ++i) {
        if (allbooks->at(i, u"type"_s) == u"h"_s)
            hadithBooks.append(allbooks->at(i, u"secret"_s).toString());
    }
    // The hadith scope lists exactly the 'h' books, in allbooks order.
    EXPECT_EQ(scopeBooks[u"hadith"_s], hadithBooks);

    const Table sub = readTable(*magal, u"sub"_s);
    // sub mirrors allbooks row for row: MyRef holds the secret and Name holds the Short title, and
    // no two names may repeat.
    EXPECT_EQ(sub.texts(u"MyRef"_s), secrets);
    EXPECT_EQ(sub.texts(u"Name"_s), allbooks->texts(u"Short"_s));
    const QStringList names = sub.texts(u"Name"_s);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());

    // A scope the user adds gets its id from the table's counter, after the built-in ones.
    db::Transaction tx(*magal); // rolled back
    magal->exec(u"INSERT INTO main (main, tablee) VALUES (?, ?)"_s, {u"مجال"_s, u"majal"_s});
    // The built-ins end at id 9, so the counter hands out 10. The transaction leaves the shared
    // database as it was for later tests.
    EXPECT_EQ(magal->lastInsertRowId(), 10);
}

TEST_F(SampleLibrary, WorkFilesSettingsAndBitmapsAreShipped)
{
    // Only the field lists of print.mdb's two tables are checked.
    EXPECT_EQ(readTable(*print, u"hadith"_s).fields,
              (QStringList{u"hadith"_s, u"part"_s, u"pag"_s, u"num"_s, u"takh"_s}));
    EXPECT_EQ(readTable(*print, u"place"_s).fields, QStringList{u"place"_s});

    const QString ini = folder->file(u"setting.ini"_s);
    const std::vector<std::tuple<QString, QString, QString>> settings{
        {u"Font"_s, u"Name"_s, u"Traditional Arabic"_s},
        {u"Font"_s, u"Size"_s, u"16"_s},
        {u"Font"_s, u"Bold"_s, u"1"_s},
        {u"Font"_s, u"Italic"_s, u"0"_s},
        {u"search"_s, u"search"_s, u"form6"_s},
        {u"etakh"_s, u"takh"_s, u"3"_s},
        {u"qprint"_s, u"qpr"_s, u"False"_s},
        {u"advance"_s, u"combo1"_s, u"0"_s},
        {u"advance"_s, u"combo2"_s, u"-1"_s},
        {u"fast"_s, u"combo1"_s, u"0"_s},
        {u"fast"_s, u"combo2"_s, u"-1"_s},
        {u"near"_s, u"combo1"_s, u"0"_s},
        {u"near"_s, u"combo2"_s, u"-1"_s}};
    // Each shipped default is read back through read_ini and compared as text, so values such as
    // '16' and '-1' must appear in exactly that form.
    for (const auto &[section, key, value] : settings)
        EXPECT_EQ(platform::read_ini(section, key, ini), value)
            << section.toStdString() << "/" << key.toStdString();
    // The account and the passwords stay out of the shipped settings.
    EXPECT_TRUE(platform::read_ini(u"security"_s, u"zumrek"_s, ini).isEmpty());

    // Each bitmap must load as an image at least 100 pixels wide.
    for (const QString &bmp : {u"qw11"_s, u"res1"_s, u"res2"_s, u"res3"_s, u"res4"_s, u"res7"_s}) {
        const QImage image(folder->file(u"img/"_s + bmp + u".bmp"_s));
        EXPECT_FALSE(image.isNull()) << bmp.toStdString();
        EXPECT_GE(image.width(), 100);
    }
}

// The cases the later tests look up, one line each (see library/README.md).
TEST_F(SampleLibrary, FixturesForLaterTestsArePresent)
{
    // Helpers over the cached tables and the word database, used by the fixture checks below.
    const auto rec = [](const QString &secret, qint64 id) { return book(secret).record(id); };
    // True when any character lies in U+064B to U+0652, the Arabic short vowel, tanween, shadda
    // and sukun marks.
    const auto isVocalised = [](const QString &s) {
        return std::any_of(s.begin(), s.end(),
                           [](QChar c) { return c.unicode() >= 0x064B && c.unicode() <= 0x0652; });
    };
    const auto sections = [](const QString &secret) {
        QStringList out = book(secret).texts(u"ketab"_s);
        out.removeDuplicates();
        return out;
    };
    // Returns the place string stored for a word, or an empty string when the word has no row.
    const auto indexed = [](const QString &secret, const QString &word) {
        db::Statement st(*words,
                         u"SELECT place FROM "_s + db::quoteIdentifier(secret) + u" WHERE word = ?"_s);
        st.bind(1, word);
        return st.step() ? st.text(0) : QString();
    };
    // Returns the row of a book's card in allbooks; an unknown secret falls back to row 0.
    const auto cardRow = [](const QString &secret) {
        for (std::size_t i = 0; i < allbooks->rows.size(); ++i) {
            if (allbooks->at(i, u"secret"_s) == secret)
                return i;
        }
        return std::size_t(0);
    };
    const QString takhrijTail = u" إنما الأعمال بالنيات وإنما لكل امرئ"_s;
    const QStringList keyWords{u"إنما"_s, u"الأعمال"_s, u"بالنيات"_s, u"وإنما"_s, u"امرئ"_s};
    const QString salla = u"صلى الله عليه وسلم"_s;

    const std::vector<std::pair<const char *, std::function<void()>>> fixtures{
        {"quran's Short is not its fixed title",
         [&] { EXPECT_NE(allbooks->at(cardRow(u"quran"_s), u"Short"_s).toString(), u"القرآن الكريم"_s); }},
        {"arbaeen's card is partly NULL",
         [&] {
             const std::size_t r = cardRow(u"arbaeen"_s);
             EXPECT_TRUE(allbooks->at(r, u"pub_city"_s).isNull());
             EXPECT_TRUE(allbooks->at(r, u"rev"_s).isNull());
             EXPECT_FALSE(allbooks->at(r, u"book_name"_s).isNull());
         }},
        {"NULL and empty chains",
         [&] {
             // bukhari_s 10 has a NULL chain while muslim_s 107 has an empty but non-NULL one, so
             // both cases exist.
             EXPECT_TRUE(rec(u"bukhari_s"_s, 10).at(u"com"_s).isNull());
             const QVariant empty = rec(u"muslim_s"_s, 107).at(u"com"_s);
             EXPECT_FALSE(empty.isNull());
             EXPECT_TRUE(empty.toString().isEmpty());
         }},
        {"repeated num",
         [&] { EXPECT_EQ(rec(u"muslim_s"_s, 101).at(u"num"_s), rec(u"muslim_s"_s, 102).at(u"num"_s)); }},
        {"page 15 in parts 1 and 2",
         [&] {
             // Records 7 and 18 share page 15 but sit in different parts, written as part/page.
             EXPECT_EQ(rec(u"bukhari_s"_s, 7).at(u"part"_s).toString() + u"/"_s +
                           rec(u"bukhari_s"_s, 7).at(u"pag"_s).toString(),
                       u"1/15"_s);
             EXPECT_EQ(rec(u"bukhari_s"_s, 18).at(u"part"_s).toString() + u"/"_s +
                           rec(u"bukhari_s"_s, 18).at(u"pag"_s).toString(),
                       u"2/15"_s);
         }},
        {"one book with one section, one with two",
         [&] {
             EXPECT_EQ(sections(u"arbaeen"_s).size(), 1);
             EXPECT_EQ(sections(u"gamee_sageer"_s).size(), 2);
         }},
        {"section heading with an apostrophe",
         [&] { EXPECT_EQ(rec(u"adab_m"_s, 16).at(u"ketab"_s).toString(), u"كتاب قول الرجل 'مرحبا'"_s); }},
        {"texts longer than 100 characters in every hadith book",
         [&] {
             // Each hadith book needs at least one text longer than 100 characters.
             for (const QString &b :
                  {u"bukhari_s"_s, u"muslim_s"_s, u"adab_m"_s, u"gamee_sageer"_s, u"arbaeen"_s}) {
                 const QStringList texts = book(b).texts(u"hadith"_s);
                 EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString &t) {
                     return t.size() > 100;
                 })) << b.toStdString();
             }
         }},
        {"adab_m chains hold the heading and line breaks; gamee_sageer's hold line breaks",
         [&] {
             const QString adab = rec(u"adab_m"_s, 1).at(u"com"_s).toString();
             // Only adab_m 1 starts with the heading; record 12 has the '#' line breaks without
             // it.
             EXPECT_TRUE(adab.startsWith(u"سند الحديث#"_s));
             EXPECT_TRUE(rec(u"adab_m"_s, 12).at(u"com"_s).toString().contains(u'#'));
             EXPECT_FALSE(rec(u"adab_m"_s, 12).at(u"com"_s).toString().contains(u"سند الحديث"_s));
             for (const QString &com : book(u"gamee_sageer"_s).texts(u"com"_s))
                 EXPECT_TRUE(com.contains(u'#')) << com.toStdString();
         }},
        {"nobala_f points at records of its sections; one page written 012",
         [&] {
             const Table index = readTable(*books, u"nobala_f"_s);
             const Table &nobala = book(u"nobala"_s);
             EXPECT_TRUE(index.texts(u"pag"_s).contains(u"012"_s));
             for (std::size_t i = 0; i < index.rows.size(); ++i) {
                 // Part and page pass through db::val and back to a decimal string, so the page
                 // written 012 is compared in the same form as a record's page.
                 const QString part = QString::number(qint64(db::val(index.at(i, u"part"_s).toString())));
                 const QString pag = QString::number(qint64(db::val(index.at(i, u"pag"_s).toString())));
                 bool found = false;
                 for (std::size_t r = 0; r < nobala.rows.size() && !found; ++r) {
                     // A match needs the same part, the same page, and a section equal to fahras.
                     found = nobala.at(r, u"part"_s) == part && nobala.at(r, u"pag"_s) == pag &&
                             nobala.at(r, u"ketab"_s) == index.at(i, u"fahras"_s);
                 }
                 EXPECT_TRUE(found) << index.at(i, u"Name"_s).toString().toStdString();
             }
         }},
        {"takhrij hadith in two books: unvocalised, the markers in its first 100 characters",
         [&] {
             // bukhari_s 1 and muslim_s 130 hold the text that the takhrij cases search for.
             for (const auto &[b, id] : {std::pair{u"bukhari_s"_s, 1}, std::pair{u"muslim_s"_s, 130}}) {
                 const QString t = hadith(b, id);
                 EXPECT_FALSE(isVocalised(t)) << b.toStdString();
                 EXPECT_TRUE(t.left(100).contains(u"حدثنا"_s));
                 EXPECT_TRUE(t.left(100).contains(salla));
                 // The text right after the blessing formula must continue with takhrijTail,
                 // including its leading space.
                 EXPECT_TRUE(t.mid(t.indexOf(salla) + salla.size()).startsWith(takhrijTail));
                 // The first key word's index entry must mention this record's id.
                 EXPECT_TRUE(indexed(b, keyWords[0]).contains(u"@"_s + QString::number(id)));
             }
             for (const QString &k : keyWords)
                 EXPECT_TRUE(hadith(u"arbaeen"_s, 1).contains(k)) << k.toStdString();
         }},
        {"a key word carrying a diacritic",
         [&] {
             const QString t = hadith(u"gamee_sageer"_s, 1);
             EXPECT_TRUE(t.contains(keyWords[0]) && t.contains(keyWords[1]));
             EXPECT_FALSE(t.contains(keyWords[2]));
             // The index keeps the word with its diacritics, so only the vocalised form finds
             // record 1.
             EXPECT_EQ(indexed(u"gamee_sageer"_s, u"بالنِّيات"_s), u"@1"_s);
         }},
        {"near pairs 99 and 100 characters apart",
         [&] {
             for (const auto &[id, distance] : {std::pair{16, 99}, std::pair{23, 100}}) {
                 const QString t = hadith(u"nobala"_s, id);
                 // The distance runs from the start of the first word to the start of the second:
                 // 99 for record 16 and 100 for record 23.
                 EXPECT_EQ(t.indexOf(u"الورع"_s) - t.indexOf(u"الزهد"_s), distance);
                 // The first occurrence found must follow a space, so it starts a word and is not
                 // part of a longer one.
                 EXPECT_EQ(t.indexOf(u" الورع"_s) + 1, t.indexOf(u"الورع"_s));
             }
         }},
        {"two grades share a prefix and both are used",
         [&] {
             const QStringList grades = readTable(*books, u"takh"_s).texts(u"takh"_s);
             EXPECT_TRUE(grades.contains(u"صحيح"_s) && grades.contains(u"صحيح لغيره"_s));
             EXPECT_EQ(rec(u"adab_m"_s, 11).at(u"takh"_s).toString(), u"صحيح لغيره"_s);
         }},
        {"every markup character in one record; a $ line at the end",
         [&] {
             const QString t = hadith(u"adab_m"_s, 22);
             // Each of the ten markup characters must occur in record 22.
             for (const QChar c : u"#$&+^%@<>="_s)
                 EXPECT_TRUE(t.contains(c)) << QString(c).toStdString();
             // The last '$' comes after the last '#', leaving a $ line at the end.
             EXPECT_GT(t.lastIndexOf(u'$'), t.lastIndexOf(u'#'));
         }},
        {"a full stop stays inside its word",
         [&] { EXPECT_FALSE(indexed(u"nobala"_s, u"وسلم."_s).isEmpty()); }},
    };
    // SCOPED_TRACE adds the fixture's name to any failure raised inside its check.
    for (const auto &[name, check] : fixtures) {
        SCOPED_TRACE(name);
        check();
    }
}

} // namespace
