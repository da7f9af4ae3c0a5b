#include "core/books/TextCache.h"
#include "platform/FreshMemory.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using core::books::TextCache;

namespace {

// A cache of its own with a small budget and files that stand for library files.
class TextCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        cache.setBudget(100);
        for (const QString &name : {u"a"_s, u"b"_s})
            write(name, "x");
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    void write(const QString &name, const QByteArray &data)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    // The table's value, read (and counted) when the cache has none.
    std::shared_ptr<const QString> get(const QString &file, const QString &table, std::int64_t bytes = 40)
    {
        return cache.get<QString>(u"texts"_s, path(file), table,
                                  [&]() -> std::pair<std::shared_ptr<const QString>, std::int64_t> {
                                      ++reads;
                                      return {std::make_shared<const QString>(file + table), bytes};
                                  });
    }

    QTemporaryDir dir;
    TextCache cache;
    int reads = 0;
};

} // namespace

TEST_F(TextCacheTest, BeyondTheBudgetTheLeastRecentlyUsedIsDropped)
{
    EXPECT_EQ(*get(u"a"_s, u"t1"_s), u"at1"_s);
    get(u"a"_s, u"t2"_s);
    get(u"a"_s, u"t1"_s); // t1 is used again: t2 is now the oldest
    EXPECT_EQ(reads, 2);
    get(u"a"_s, u"t3"_s);
    EXPECT_EQ(cache.used(), 80);
    EXPECT_EQ(cache.entries(), 2u);
    get(u"a"_s, u"t1"_s);
    EXPECT_EQ(reads, 3);
    get(u"a"_s, u"t2"_s);
    EXPECT_EQ(reads, 4);

    // An entry larger than the whole budget is kept alone, the others go.
    get(u"b"_s, u"big"_s, 500);
    EXPECT_EQ(cache.entries(), 1u);
    EXPECT_EQ(cache.used(), 500);
    cache.setBudget(1000);
    get(u"a"_s, u"t1"_s);
    EXPECT_EQ(cache.used(), 540);
    cache.setBudget(50);
    EXPECT_EQ(cache.entries(), 1u); // the budget lowered drops at once
    EXPECT_EQ(cache.used(), 40);
}

TEST_F(TextCacheTest, AChangedFileIsReleasedAndReadAgain)
{
    get(u"a"_s, u"t1"_s);
    get(u"a"_s, u"t2"_s);
    get(u"b"_s, u"t1"_s, 10);
    write(u"a"_s, "longer"); // another size
    EXPECT_EQ(reads, 3);
    get(u"a"_s, u"t1"_s);
    EXPECT_EQ(reads, 4);
    // Everything read from the old file went with it; the other file's entry stays.
    EXPECT_EQ(cache.entries(), 2u);
    EXPECT_EQ(cache.used(), 50);
    get(u"b"_s, u"t1"_s);
    EXPECT_EQ(reads, 4);
}

// A file rewritten to the same size is told by its time of change: what is
// read from it after is its new text.
TEST_F(TextCacheTest, AFileChangedInTimeButNotInSizeIsReadAgain)
{
    const auto contents = [&](const QString &file) {
        return cache.get<QByteArray>(u"texts"_s, path(file), u"t1"_s,
                                     [&]() -> std::pair<std::shared_ptr<const QByteArray>, std::int64_t> {
                                         ++reads;
                                         QFile f(path(file));
                                         EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                                         return {std::make_shared<const QByteArray>(f.readAll()), 10};
                                     });
    };
    write(u"a"_s, "old text");
    const QDateTime written = QFileInfo(path(u"a"_s)).lastModified();
    EXPECT_EQ(*contents(u"a"_s), "old text");
    write(u"a"_s, "new text");
    QFile rewritten(path(u"a"_s));
    ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite));
    ASSERT_TRUE(rewritten.setFileTime(written.addSecs(5), QFileDevice::FileModificationTime));
    rewritten.close();
    EXPECT_EQ(*contents(u"a"_s), "new text");
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(*contents(u"a"_s), "new text"); // kept again
    EXPECT_EQ(reads, 2);
}

TEST_F(TextCacheTest, WithoutAFileEveryAskReads)
{
    const auto read = [&]() -> std::pair<std::shared_ptr<const QString>, std::int64_t> {
        ++reads;
        return {std::make_shared<const QString>(u"m"_s), 10};
    };
    for (const QString &file : {u""_s, u":memory:"_s, path(u"missing"_s)}) {
        cache.get<QString>(u"words"_s, file, u"t"_s, read);
        cache.get<QString>(u"words"_s, file, u"t"_s, read);
    }
    EXPECT_EQ(reads, 6);
    EXPECT_EQ(cache.entries(), 0u);
}

TEST_F(TextCacheTest, ClearingOneKindKeepsTheOther)
{
    get(u"a"_s, u"t1"_s);
    cache.get<QString>(u"words"_s, path(u"a"_s), u"t1"_s, [] {
        return std::pair<std::shared_ptr<const QString>, std::int64_t>{std::make_shared<const QString>(), 5};
    });
    cache.clear(u"texts"_s);
    EXPECT_EQ(cache.entries(), 1u);
    EXPECT_EQ(cache.used(), 5);
    cache.clear();
    EXPECT_EQ(cache.used(), 0);
}

// A scan in order over more than fits keeps what it holds and reads the
// rest: with room for half the tables, the second pass reads half of them.
TEST_F(TextCacheTest, APassKeepsWhatItHoldsAndReadsTheRest)
{
    cache.setBudget(10 * 40);
    auto pass = [&] {
        TextCache::Pass scan(&cache);
        const int before = reads;
        for (int t = 0; t < 20; ++t)
            get(u"a"_s, u"t%1"_s.arg(t));
        return reads - before;
    };
    EXPECT_EQ(pass(), 20);
    EXPECT_EQ(cache.entries(), 10u);
    EXPECT_EQ(pass(), 10);
    EXPECT_EQ(pass(), 10);
    EXPECT_EQ(cache.reads(), 40);

    // Outside a pass the least recently used goes, as ever: the words of
    // another search come in, and the next pass refills what they took.
    get(u"b"_s, u"words"_s, 80);
    EXPECT_EQ(cache.entries(), 9u);
    EXPECT_EQ(pass(), 12);

    // A new pass over other tables replaces what an earlier one held, up to the budget.
    {
        TextCache::Pass scan(&cache);
        for (int t = 0; t < 20; ++t)
            get(u"a"_s, u"u%1"_s.arg(t));
    }
    EXPECT_EQ(cache.entries(), 10u);
    const int before = reads;
    for (int t = 0; t < 10; ++t)
        get(u"a"_s, u"u%1"_s.arg(t));
    EXPECT_EQ(reads, before);

    // A read that gives up keeps nothing.
    cache.get<QString>(u"texts"_s, path(u"a"_s), u"given up"_s, [] {
        return std::pair<std::shared_ptr<const QString>, std::int64_t>{nullptr, 0};
    });
    EXPECT_EQ(cache.entries(), 10u);
}

TEST(TextCacheBudget, DefaultFromTheMachinesMemory)
{
    constexpr std::int64_t mb = 1024 * 1024;
    const struct
    {
        std::int64_t memory;
        std::int64_t budget;
    } cases[] = {
        {0, TextCache::DefaultBudgetMb * mb}, // unknown
        {512 * mb, 256 * mb},
        {4096 * mb, 1024 * mb},
        {24 * 1024 * mb, 6 * 1024 * mb},
        {256 * 1024 * mb, 8 * 1024 * mb},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::books::defaultBudget(c.memory), c.budget) << c.memory;
    EXPECT_GT(platform::physicalMemory(), 0);
}

TEST(TextCacheBudget, ReadFromTheSetting)
{
    constexpr std::int64_t mb = 1024 * 1024;
    const std::int64_t fallback = core::books::defaultBudget(platform::physicalMemory());
    const struct
    {
        QString value;
        std::int64_t bytes;
    } cases[] = {
        {u""_s, fallback},    {u"256"_s, 256 * mb},  {u" 1024 "_s, 1024 * mb},
        {u"16"_s, 16 * mb},   {u"15"_s, fallback},   {u"-5"_s, fallback},
        {u"abc"_s, fallback}, {u"12.5"_s, fallback}, {u"99999999999"_s, fallback},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::books::budgetFromSetting(c.value), c.bytes) << c.value.toStdString();
}
