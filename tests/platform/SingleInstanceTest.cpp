#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::SingleInstance;

class SingleInstanceTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    QString folder(const QString &name) const
    {
        const QString path = root.filePath(name);
        QDir().mkpath(path);
        return path;
    }
};

TEST_F(SingleInstanceTest, SecondStartOfTheSameFolderFails)
{
    SingleInstance first(folder("app"));
    ASSERT_TRUE(first.acquire());
    EXPECT_TRUE(first.isHeld());
    EXPECT_TRUE(first.acquire()); // holding it already

    // The same folder however it is spelled or reached.
    ASSERT_TRUE(QFile::link(folder("app"), root.filePath("link")));
    const QStringList spellings{folder("app"), folder("app") + "/.", folder("app") + "/",
                                root.filePath("other/../app"), root.filePath("link")};
    for (const QString &spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        SingleInstance second(spelling);
        EXPECT_EQ(second.lockFilePath(), first.lockFilePath());
        EXPECT_FALSE(second.acquire());
        EXPECT_FALSE(second.isHeld());
    }

    SingleInstance elsewhere(folder("other"));
    EXPECT_NE(elsewhere.lockFilePath(), first.lockFilePath());
    EXPECT_TRUE(elsewhere.acquire());
}

TEST_F(SingleInstanceTest, ReleaseAndEndLetTheNextStartIn)
{
    SingleInstance third(folder("app"));
    {
        SingleInstance first(folder("app"));
        ASSERT_TRUE(first.acquire());
        first.release();
        EXPECT_FALSE(first.isHeld());
        SingleInstance second(folder("app"));
        ASSERT_TRUE(second.acquire());
        EXPECT_FALSE(third.acquire());
    }
    EXPECT_TRUE(third.acquire());
    EXPECT_TRUE(QFile::exists(third.lockFilePath()));
    third.release();
    EXPECT_FALSE(QFile::exists(third.lockFilePath()));
}

TEST_F(SingleInstanceTest, StaleLockIsTakenOver)
{
    SingleInstance instance(folder("app"));
    // A lock left behind by a process that no longer runs.
    QFile stale(instance.lockFilePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("2147483000\nzumrek\n\n");
    stale.close();

    EXPECT_TRUE(instance.acquire());
    SingleInstance second(folder("app"));
    EXPECT_FALSE(second.acquire());
}

} // namespace
