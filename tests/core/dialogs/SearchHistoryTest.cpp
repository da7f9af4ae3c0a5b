#include "core/dialogs/SearchHistory.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "db/Workspace.h"
#include "support/FullDisk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using core::dialogs::SearchHistory;

namespace {

class SearchHistoryTest : public testing::Test
{
protected:
    void TearDown() override { db::Connections::closeAll(); }
    QString path() const { return m_dir.filePath(QStringLiteral("search.mdb")); }

    QStringList stored(const QString &table)
    {
        auto db = db::Connections::open(path());
        db::Statement rows(*db,
                           QStringLiteral("select search from ") + table + QStringLiteral(" order by rowid"));
        QStringList out;
        while (rows.step())
            out << rows.text(0);
        return out;
    }
    void fill(const QString &table, int count)
    {
        SearchHistory h(table, path());
        for (int i = 1; i <= count; ++i)
            h.add(QStringLiteral("t%1").arg(i));
    }

    QTemporaryDir m_dir;
};

TEST_F(SearchHistoryTest, CreatedWithBothTables)
{
    SearchHistory h(QStringLiteral("search2"), path());
    EXPECT_TRUE(h.entries().isEmpty());
    auto db = db::Connections::open(path());
    EXPECT_TRUE(db->tableExists(QStringLiteral("search")));
    EXPECT_TRUE(db->tableExists(QStringLiteral("search2")));
}

TEST_F(SearchHistoryTest, CutToTheNewestTwentyOnlyWhenOpened)
{
    fill(QStringLiteral("search"), 25);
    fill(QStringLiteral("search2"), 3);
    // Opening again (a new dialog) cuts: the first five in stored order go.
    SearchHistory h(QStringLiteral("search"), path());
    ASSERT_EQ(h.entries().size(), 20);
    EXPECT_EQ(h.entries().first(), QStringLiteral("t25"));
    EXPECT_EQ(h.entries().last(), QStringLiteral("t6"));
    EXPECT_EQ(stored(QStringLiteral("search")).first(), QStringLiteral("t6"));
    EXPECT_EQ(stored(QStringLiteral("search2")).size(), 3);
    // Later additions are all listed, newest first.
    for (int i = 26; i <= 30; ++i)
        h.add(QStringLiteral("t%1").arg(i));
    EXPECT_EQ(h.entries().size(), 25);
    EXPECT_EQ(h.entries().first(), QStringLiteral("t30"));
}

TEST_F(SearchHistoryTest, NoExactDuplicates)
{
    SearchHistory h(QStringLiteral("search"), path());
    const QString longText(300, QChar(u'ب'));
    struct Step
    {
        QString text;
        bool added;
    };
    const std::vector<Step> steps = {
        {QStringLiteral("الصلاة"), true},
        {QStringLiteral("  الصلاة  "), false}, // equal once trimmed
        {QStringLiteral("Salat"), true},
        {QStringLiteral("salat"), true}, // letter case makes a new entry
        {longText, true},
        {longText + QStringLiteral("x"), false}, // stored cut: equal to the stored form
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.text.left(20).toStdString());
        EXPECT_EQ(h.add(s.text), s.added);
    }
    EXPECT_EQ(h.entries().first(), longText.left(SearchHistory::FieldSize));
    EXPECT_EQ(h.entries().size(), 4);
}

TEST_F(SearchHistoryTest, OversizedFileStartsEmpty)
{
    fill(QStringLiteral("search"), 5);
    fill(QStringLiteral("search2"), 5);
    db::Connections::closeAll();
    const qint64 size = QFileInfo(path()).size();
    {
        // Exactly at the limit: kept.
        SearchHistory h(QStringLiteral("search"), path(), size);
        EXPECT_EQ(h.entries().size(), 5);
    }
    {
        // One byte over: both histories start empty, through the one connection.
        auto other = db::Connections::open(path());
        SearchHistory h(QStringLiteral("search2"), path(), size - 1);
        EXPECT_TRUE(h.entries().isEmpty());
        EXPECT_TRUE(stored(QStringLiteral("search")).isEmpty());
        EXPECT_TRUE(h.add(QStringLiteral("جديد")));
        EXPECT_EQ(stored(QStringLiteral("search2")), QStringList{QStringLiteral("جديد")});
    }
}

TEST_F(SearchHistoryTest, ARecreationByTheOtherDialogLosesNoNewText)
{
    fill(QStringLiteral("search"), 5);
    db::Connections::closeAll();
    SearchHistory advanced(QStringLiteral("search"), path());
    const QString picked = advanced.entries().first();
    // The fast dialog, created later, finds the file too large and empties both histories.
    SearchHistory fast(QStringLiteral("search2"), path(), 1);
    ASSERT_TRUE(stored(QStringLiteral("search")).isEmpty());

    // A text picked from the advanced dialog's list as it was is stored again.
    EXPECT_TRUE(advanced.add(picked));
    EXPECT_EQ(stored(QStringLiteral("search")), QStringList{picked});
    EXPECT_EQ(advanced.entries(), QStringList{picked});
    advanced.refresh();
    EXPECT_EQ(advanced.entries(), QStringList{picked});
}

TEST_F(SearchHistoryTest, RecreationReallyShrinksTheFile)
{
    {
        SearchHistory h(QStringLiteral("search"), path());
        auto db = db::Connections::open(path());
        db::Transaction tr(*db);
        for (int i = 0; i < 2000; ++i)
            db->exec(QStringLiteral("insert into search (search) values (?)"),
                     {QStringLiteral("نص طويل للبحث رقم %1 ").arg(i).repeated(10).left(255)});
        tr.commit();
    }
    db::Connections::closeAll();
    const qint64 before = QFileInfo(path()).size();
    ASSERT_GT(before, 500'000);
    SearchHistory h(QStringLiteral("search"), path(), before / 2);
    db::Connections::closeAll();
    EXPECT_LT(QFileInfo(path()).size(), before / 10);
}

// Opening a history that needs no creation and no cut writes nothing: on a
// full disk, on a file that refuses writes (here: another copy holds the
// write lock, as a read-only folder refuses them) every dialog still opens
// with its list, and the file keeps its bytes and its time. A cut that the
// disk refuses waits for the next opening.
TEST_F(SearchHistoryTest, OpeningWritesNothingWhenNothingIsToBeWritten)
{
    struct Refusal
    {
        const char *name;
        std::function<std::shared_ptr<void>()> start; // refuses writes while its result lives
        std::vector<int> rows;
    };
    const std::vector<Refusal> refusals{
        {"a full disk", [] { return std::make_shared<FullDisk>(); }, {0, 3, 20, 25}},
        {"another copy writing",
         [this] {
             std::shared_ptr<db::Database> writer = db::Database::open(path());
             writer->exec(QStringLiteral("begin immediate"));
             return std::shared_ptr<void>(writer.get(),
                                          [writer](void *) { writer->exec(QStringLiteral("rollback")); });
         },
         // A cut would wait for the lock first.
         {0, 3, 20}},
    };
    for (const Refusal &refusal : refusals) {
        for (const int rows : refusal.rows) {
            SCOPED_TRACE(testing::Message() << refusal.name << ", " << rows << " rows");
            QFile::remove(path());
            fill(QStringLiteral("search"), rows);
            db::Connections::closeAll();
            QFile f(path());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            f.close();
            const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
            f.close();
            {
                const std::shared_ptr<void> refusing = refusal.start();
                for (const QString &table : {QStringLiteral("search"), QStringLiteral("search2")}) {
                    SCOPED_TRACE(table.toStdString());
                    std::unique_ptr<SearchHistory> h;
                    ASSERT_NO_THROW(h = std::make_unique<SearchHistory>(table, path()));
                    EXPECT_EQ(h->entries().size(), table == QStringLiteral("search") ? rows : 0);
                    if (rows > 0 && table == QStringLiteral("search")) {
                        EXPECT_EQ(h->entries().first(), QStringLiteral("t%1").arg(rows));
                    }
                }
                db::Connections::closeAll();
            }
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), bytes);
            f.close();
            EXPECT_EQ(QFileInfo(path()).lastModified(), old);
            EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("search.mdb")});
        }
    }
}

TEST_F(SearchHistoryTest, UnusableFileIsReportedAndKept)
{
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database at all, just some bytes that fill a page or so");
    }
    EXPECT_THROW(SearchHistory(QStringLiteral("search"), path()), db::Error);
    EXPECT_TRUE(QFileInfo::exists(path()));
}

} // namespace
