#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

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
    SingleInstance first(folder(u"app"_s));
    ASSERT_TRUE(first.acquire());
    EXPECT_TRUE(first.isHeld());
    EXPECT_TRUE(first.acquire()); // holding it already

    // The same folder however it is spelled or reached.
    ASSERT_TRUE(QFile::link(folder(u"app"_s), root.filePath(u"link"_s)));
    const QStringList spellings{folder(u"app"_s), folder(u"app"_s) + u"/."_s, folder(u"app"_s) + u"/"_s,
                                root.filePath(u"other/../app"_s), root.filePath(u"link"_s)};
    for (const QString &spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        SingleInstance second(spelling);
        EXPECT_EQ(second.lockFilePath(), first.lockFilePath());
        EXPECT_FALSE(second.acquire());
        EXPECT_FALSE(second.isHeld());
    }

    SingleInstance elsewhere(folder(u"other"_s));
    EXPECT_NE(elsewhere.lockFilePath(), first.lockFilePath());
    EXPECT_TRUE(elsewhere.acquire());
}

TEST_F(SingleInstanceTest, TheLockDoesNotDependOnTheRuntimeFolderVariable)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    SingleInstance first(folder(u"app"_s));
    ASSERT_TRUE(first.acquire());
    qunsetenv("XDG_RUNTIME_DIR");
    SingleInstance second(folder(u"app"_s));
    EXPECT_EQ(second.lockFilePath(), first.lockFilePath());
    EXPECT_FALSE(second.acquire());
    if (saved.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", saved);
}

TEST_F(SingleInstanceTest, ReleaseAndEndLetTheNextStartIn)
{
    SingleInstance third(folder(u"app"_s));
    {
        SingleInstance first(folder(u"app"_s));
        ASSERT_TRUE(first.acquire());
        first.release();
        EXPECT_FALSE(first.isHeld());
        SingleInstance second(folder(u"app"_s));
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
    SingleInstance instance(folder(u"app"_s));
    // A lock left behind by a process that no longer runs.
    QFile stale(instance.lockFilePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("2147483000\nzumrek\n\n");
    stale.close();

    EXPECT_TRUE(instance.acquire());
    SingleInstance second(folder(u"app"_s));
    EXPECT_FALSE(second.acquire());
}

} // namespace
