#include "core/search/ResultSetStore.h"

#include "core/host/YieldHost.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Statement.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;
using core::search::ResultRow;
using core::search::ResultSetStore;
using core::search::RowPace;
using core::search::SetName;

namespace {

const QString kPassword = u"BoTum&&"_s;

ResultRow row(qint32 number, const QString &id, const QString &extract, const QString &part = {},
              const QString &pag = {}, const QString &takh = {})
{
    ResultRow r;
    r.number = number;
    r.extract = extract;
    r.part = part;
    r.pag = pag;
    r.takh = takh;
    r.title = u"صحيح البخاري"_s;
    r.id = id;
    r.table = u"bukhari"_s;
    return r;
}

// A result.mdb in a folder of its own, created by the store's first opening.
class ResultSetStoreTest : public testing::Test
{
protected:
    QString path() const { return dir.filePath(u"result.mdb"_s); }
    ResultSetStore &store()
    {
        if (!m_store)
            m_store = std::make_unique<ResultSetStore>(path(), kPassword);
        return *m_store;
    }
    // A second connection to the file, as another program would see it.
    std::unique_ptr<db::Database> raw() const { return db::Database::open(path(), kPassword); }

    QTemporaryDir dir;

private:
    std::unique_ptr<ResultSetStore> m_store;
};

TEST_F(ResultSetStoreTest, NamesAcceptedAndRefused)
{
    store().save(u"الصلاة"_s, {row(1, u"2"_s, u"نص"_s)}, {}, {});
    store().save(u"Abc"_s, {row(1, u"2"_s, u"نص"_s)}, {}, {});
    const struct
    {
        QString name;
        SetName expected;
        const char *why;
    } cases[] = {
        {u"نتائج بحث الصلاة"_s, SetName::Valid, "Arabic with blanks"},
        {u"بحث ١٢٣ و 45"_s, SetName::Valid, "Arabic-Indic and Latin digits"},
        {u"بحث-2 (أ)"_s, SetName::Valid, "hyphen and parentheses"},
        {u"صـــلاة"_s, SetName::Valid, "tatweel"},
        {u"الصَّلاةُ"_s, SetName::Valid, "harakat"},
        {u"بحث "_s, SetName::Valid, "a trailing blank is kept"},
        {u"msys بحث"_s, SetName::Valid, "MSys in another case is listed"},
        {QString(64, u'ب'), SetName::Valid, "64 characters"},
        {u"الصلاة"_s, SetName::Taken, "exactly an existing set"},
        {u"_dl_meta"_s, SetName::Taken, "the data layer's own table"},
        {u"ABC"_s, SetName::Invalid, "an existing set in another Latin case"},
        {QString(), SetName::Invalid, "empty"},
        {u"   "_s, SetName::Invalid, "blanks only"},
        {u" بحث"_s, SetName::Invalid, "a leading blank"},
        {u"MSysبحث"_s, SetName::Invalid, "could never be listed"},
        {u"sqlite_بحث"_s, SetName::Invalid, "the engine's prefix"},
        {u"SQLite_x"_s, SetName::Invalid, "the engine's prefix in any case"},
        {u"بحث'أ"_s, SetName::Invalid, "apostrophe"},
        {u"بحث\"أ"_s, SetName::Invalid, "double quote"},
        {u"بحث[أ]"_s, SetName::Invalid, "brackets"},
        {u"بحث`أ"_s, SetName::Invalid, "backquote"},
        {u"بحث.أ"_s, SetName::Invalid, "full stop"},
        {u"بحث!أ"_s, SetName::Invalid, "exclamation mark"},
        {u"بحث\tأ"_s, SetName::Invalid, "control character"},
        {u"بحث\u200Fأ"_s, SetName::Invalid, "format character (right-to-left mark)"},
        {u"بحث\u200Cأ"_s, SetName::Invalid, "format character (zero-width non-joiner)"},
        {u"بحث\u00A0أ"_s, SetName::Invalid, "no-break space"},
        {u"بحث\u2028أ"_s, SetName::Invalid, "line separator"},
        {QString(65, u'ب'), SetName::Invalid, "65 characters"},
        {u"_dl_x"_s, SetName::Invalid, "the data layer's prefix"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(store().checkName(c.name), c.expected);
        if (c.expected == SetName::Valid)
            continue;
        // A name that is not taken as valid is never written.
        const QStringList before = store().names();
        EXPECT_THROW(store().save(c.name, {row(1, u"2"_s, u"نص"_s)}, {}, {}), db::Error);
        EXPECT_EQ(store().names(), before);
    }
    // Every valid name makes a set that is listed and loads by it.
    for (const auto &c : cases) {
        if (c.expected != SetName::Valid)
            continue;
        SCOPED_TRACE(c.why);
        store().save(c.name, {row(7, u"3"_s, c.name)}, {}, {});
        EXPECT_TRUE(store().names().contains(c.name));
        const std::vector<ResultRow> rows = store().load(c.name);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].extract, c.name);
    }
}

TEST_F(ResultSetStoreTest, SaveListLoadRoundTrip)
{
    const QString name = u"نتائج بحث الصلاة في وقتها"_s;
    const QString longText = QString(150, u'ا') + QString(100, u'ب');
    const std::vector<ResultRow> listed = {
        row(1, u"12"_s, u"قال رسول الله &الصلاة& في وقتها"_s, u"1"_s, u"012"_s, u"صحيح"_s),
        row(2, u"3"_s, longText),                    // no part, page nor grade; a long extract
        row(3, u" 40"_s, QString(), u" "_s),         // an empty extract; a blank part as stored
        row(40000, u"5"_s, u"نص"_s, u"٣"_s, u"x"_s), // beyond the old 16-bit limit
    };
    const QString word1 = u" الصلاة "_s;
    store().save(name, listed, word1, QString());
    EXPECT_EQ(store().names(), QStringList{name});

    const std::vector<ResultRow> loaded = store().load(name);
    ASSERT_EQ(loaded.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(i);
        ResultRow expected = listed[i];
        expected.extract = expected.extract.left(ResultSetStore::ExtractLength);
        for (QString *blankable : {&expected.part, &expected.pag, &expected.takh}) {
            if (blankable->isEmpty())
                *blankable = u" "_s;
        }
        expected.id = expected.id.trimmed();
        expected.word1 = word1; // the exact search's padding kept
        expected.word2 = QString();
        EXPECT_EQ(loaded[i], expected);
    }

    // As stored: the ten fields in their order, the numbers as integers, the
    // empty second word without value.
    {
        auto db = raw();
        EXPECT_EQ(db->fields(name), (QStringList{u"order"_s, u"hadith"_s, u"part"_s, u"pag"_s, u"takh"_s,
                                                 u"refnam"_s, u"id"_s, u"myref"_s, u"qw1"_s, u"qw2"_s}));
        db::Statement st(*db, u"SELECT typeof(\"order\"), typeof(id), typeof(part), qw1, qw2 IS NULL, "
                              u"length(hadith) FROM "_s +
                                  db::quoteIdentifier(name) + u" ORDER BY rowid"_s);
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.text(0), u"integer"_s);
        EXPECT_EQ(st.text(1), u"integer"_s);
        EXPECT_EQ(st.text(2), u"text"_s); // "1" stays a text
        EXPECT_EQ(st.text(3), word1);
        EXPECT_EQ(st.integer(4), 1);
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.integer(5), ResultSetStore::ExtractLength);
    }

    // Two saves of the same list under two names give two identical sets.
    store().save(u"نسخة"_s, listed, word1, QString());
    EXPECT_EQ(store().load(u"نسخة"_s), loaded);
}

TEST_F(ResultSetStoreTest, BothWordsAndNeither)
{
    store().save(u"قريب"_s, {row(1, u"2"_s, u"نص"_s)}, u"الصلاة"_s, u"الزكاة"_s);
    store().save(u"تخريج"_s, {row(1, u"2"_s, u"نص"_s)}, {}, {});
    const ResultRow near = store().load(u"قريب"_s).at(0);
    EXPECT_EQ(near.word1, u"الصلاة"_s);
    EXPECT_EQ(near.word2, u"الزكاة"_s);
    const ResultRow takhrij = store().load(u"تخريج"_s).at(0);
    EXPECT_TRUE(takhrij.word1.isEmpty());
    EXPECT_TRUE(takhrij.word2.isEmpty());
}

// The same name is taken; one that differs in Latin letter case only is
// refused as a name the database cannot take. Either way the set stays.
TEST_F(ResultSetStoreTest, ADuplicateNameIsRefusedAndTheSetKept)
{
    store().save(u"Salat نتائج"_s, {row(1, u"2"_s, u"أول"_s)}, {}, {});
    const struct
    {
        QString name;
        SetName check;
        int error;
    } cases[] = {
        {u"Salat نتائج"_s, SetName::Taken, db::ErrorCode::TableExists},
        {u"SALAT نتائج"_s, SetName::Invalid, db::ErrorCode::InvalidName},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(store().checkName(c.name), c.check);
        try {
            store().save(c.name, {row(1, u"9"_s, u"ثان"_s)}, {}, {});
            ADD_FAILURE() << "saved twice";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
    EXPECT_EQ(store().names(), QStringList{u"Salat نتائج"_s});
    EXPECT_EQ(store().load(u"Salat نتائج"_s).at(0).extract, u"أول"_s);
}

TEST_F(ResultSetStoreTest, AFailureMidSaveLeavesNothing)
{
    store().save(u"قبل"_s, {row(1, u"2"_s, u"نص"_s)}, {}, {});
    // The third row names no record: the save fails after two rows were written.
    const std::vector<ResultRow> rows = {row(1, u"2"_s, u"أ"_s), row(2, u"3"_s, u"ب"_s),
                                         row(3, u"x"_s, u"ج"_s), row(4, u"5"_s, u"د"_s)};
    EXPECT_THROW(store().save(u"ناقص"_s, rows, u"كلمة"_s, {}), db::Error);
    EXPECT_EQ(store().names(), QStringList{u"قبل"_s});
    EXPECT_FALSE(raw()->tableExists(u"ناقص"_s));
    // The name is free again.
    EXPECT_EQ(store().checkName(u"ناقص"_s), SetName::Valid);
}

// A long set is saved and loaded in parts, the host yielding between them.
// While it yields nothing is held on the file: another connection saves and
// deletes a set meanwhile, and the set being saved is not there before it is
// whole.
TEST_F(ResultSetStoreTest, ALongSetIsSavedAndLoadedInPartsLeavingTheFileFree)
{
    const qsizetype count = 2 * RowPace::Rows + 7;
    std::vector<ResultRow> rows;
    for (qsizetype i = 0; i < count; ++i)
        rows.push_back(row(qint32(i + 1), QString::number(i + 2), u"نص "_s + QString::number(i)));
    core::host::ScriptedYieldHost host;
    QStringList seen;
    host.onYield = [&](int n) {
        ResultSetStore other(path(), kPassword);
        seen << other.names().join(u',');
        const QString name = u"أخرى "_s + QString::number(n);
        other.save(name, {row(1, u"2"_s, u"نص"_s)}, {}, {});
        other.remove(name);
    };
    std::vector<qsizetype> told;
    const RowPace pace(host, [&](qsizetype done) { told.push_back(done); });

    store().save(
        u"طويلة"_s, count, [&](qsizetype i) { return rows[size_t(i)]; }, u"الصلاة"_s, {}, pace);
    EXPECT_EQ(told, (std::vector<qsizetype>{500, 1000, count}));
    EXPECT_EQ(seen, (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(store().names(), QStringList{u"طويلة"_s});
    const std::vector<ResultRow> whole = store().load(u"طويلة"_s);
    ASSERT_EQ(whole.size(), rows.size());
    for (size_t i = 0; i < rows.size(); i += 250) {
        EXPECT_EQ(whole[i].number, rows[i].number);
        EXPECT_EQ(whole[i].extract, rows[i].extract);
        EXPECT_EQ(whole[i].word1, u"الصلاة"_s);
    }

    told.clear();
    seen.clear();
    const std::optional<std::vector<ResultRow>> back = store().load(u"طويلة"_s, pace);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, whole);
    EXPECT_EQ(told, (std::vector<qsizetype>{500, 1000}));
    EXPECT_EQ(seen.size(), 2);
    // Ended at its first yield: nothing is given.
    EXPECT_FALSE(store().load(u"طويلة"_s, RowPace(host, {}, [] { return false; })));
}

// A save that ends part-way, its rows failing or its name taken by another
// save while it read them, leaves no part of the set, and the store saves
// again after it.
TEST_F(ResultSetStoreTest, ASaveEndedPartWayLeavesNothing)
{
    store().save(u"قبل"_s, {row(1, u"2"_s, u"نص"_s)}, {}, {});
    const struct
    {
        const char *why;
        bool takeName;
        int error; // 0: the source's own failure
    } cases[] = {
        {"the rows fail", false, 0},
        {"the name is taken meanwhile", true, db::ErrorCode::TableExists},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString name = u"ناقصة "_s + QString::fromLatin1(c.why);
        core::host::ScriptedYieldHost host;
        host.onYield = [&](int) {
            if (c.takeName && !raw()->tableExists(name))
                ResultSetStore(path(), kPassword).save(name, {row(7, u"7"_s, u"غيرها"_s)}, {}, {});
        };
        const auto source = [&](qsizetype i) {
            if (!c.takeName && i == RowPace::Rows + 3)
                throw std::runtime_error("the books are gone");
            return row(qint32(i + 1), QString::number(i + 1), u"نص"_s);
        };
        try {
            store().save(name, 2 * RowPace::Rows, source, {}, {}, RowPace(host));
            ADD_FAILURE() << "saved";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), c.error);
        } catch (const std::runtime_error &) {
            EXPECT_EQ(c.error, 0);
        }
        if (c.takeName) {
            // The other save's set stands as it was written.
            EXPECT_EQ(store().load(name).size(), 1u);
            EXPECT_EQ(store().load(name).at(0).extract, u"غيرها"_s);
        } else {
            EXPECT_FALSE(raw()->tableExists(name));
        }
    }
    store().save(u"بعد"_s, {row(1, u"2"_s, u"نص"_s)}, {}, {});
    EXPECT_EQ(store().load(u"بعد"_s).size(), 1u);
}

TEST_F(ResultSetStoreTest, TheListHidesTheEngineTablesAndKeepsTheSaveOrder)
{
    store().save(u"ب"_s, {row(1, u"2"_s, u"نص"_s)}, {}, {});
    {
        // Tables of the old engine and of SQLite beside the sets.
        auto db = raw();
        db->createTable(u"MSysObjects"_s, {{u"Name"_s}});
        db->createTable(u"msys lower"_s, {{u"order"_s, db::FieldType::Integer}});
        db->exec(u"CREATE INDEX ix ON \"msys lower\" (\"order\")"_s);
        db->exec(u"ANALYZE"_s);
        ASSERT_TRUE(db::Statement(*db, u"SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'"_s).step());
    }
    store().save(u"أ"_s, {row(1, u"2"_s, u"نص"_s)}, {}, {});
    store().save(u"ج"_s, {row(1, u"2"_s, u"نص"_s)}, {}, {});
    // In the order they were saved, not sorted; "MSys" hidden exactly, in its own case only.
    EXPECT_EQ(store().names(), (QStringList{u"ب"_s, u"msys lower"_s, u"أ"_s, u"ج"_s}));
    EXPECT_FALSE(ResultSetStore::isListedName(u"MSysObjects"_s));
    EXPECT_TRUE(ResultSetStore::isListedName(u"MSYSx"_s));

    // Deleting keeps the order of the others; a new set comes last.
    store().remove(u"أ"_s);
    store().save(u"د"_s, {row(1, u"2"_s, u"نص"_s)}, {}, {});
    EXPECT_EQ(store().names(), (QStringList{u"ب"_s, u"msys lower"_s, u"ج"_s, u"د"_s}));

    // Only listed sets are loaded or deleted.
    for (const QString &hidden : {u"MSysObjects"_s, u"_dl_meta"_s, u"sqlite_stat1"_s, u"أ"_s}) {
        SCOPED_TRACE(hidden.toStdString());
        EXPECT_THROW(store().load(hidden), db::Error);
        EXPECT_THROW(store().remove(hidden), db::Error);
    }
    EXPECT_TRUE(raw()->tableExists(u"MSysObjects"_s));
    // A listed table that is no set cannot be loaded.
    EXPECT_THROW(store().load(u"msys lower"_s), db::Error);

    for (const QString &name : store().names())
        store().remove(name);
    EXPECT_TRUE(store().names().isEmpty());
}

TEST_F(ResultSetStoreTest, CreatedWhenMissingNeverOverAnExistingFile)
{
    // Missing: created empty, guarded by its password.
    EXPECT_TRUE(store().names().isEmpty());
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_THROW(db::Database::open(path(), u"other"_s), db::Error);
    EXPECT_THROW(ResultSetStore::CreatDB(path(), kPassword), db::Error);

    // Damaged, empty, or guarded by another password: refused, the file left as it is.
    const struct
    {
        const char *why;
        QByteArray content; // empty: a database with another password
    } cases[] = {{"not a database", QByteArray("Standard Jet DB\0garbage", 23)},
                 {"empty", QByteArray()},
                 {"another password", QByteArray()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString other = dir.filePath(QString::fromLatin1(c.why) + u".mdb"_s);
        if (QByteArrayView(c.why) == "another password") {
            ResultSetStore::CreatDB(other, u"else"_s);
        } else {
            QFile f(other);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        QFile before(other);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        EXPECT_THROW((ResultSetStore{other, kPassword}), db::Error);
        QFile after(other);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), bytes);
    }
}

} // namespace
