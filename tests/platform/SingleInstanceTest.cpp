/*
 * Checks SingleInstance, which grants one holder a lock for a given application folder. An
 * instance is built from a folder and, optionally, candidate lock folders, each flagged by whether
 * it may be created. lockFilePath names the lock; acquire answers Taken, HeldByAnother or
 * Unavailable; release or destruction frees it. The tests cover differing spellings of one folder,
 * the runtime-folder variable, a stale lock and unsafe candidate folders.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using platform::LockFolder;
using platform::SingleInstance;
using Result = SingleInstance::Result;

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
    ASSERT_EQ(first.acquire(), Result::Taken);
    EXPECT_TRUE(first.isHeld());
    EXPECT_EQ(first.acquire(), Result::Taken); // holding it already

    // The same folder however it is spelled or reached.
    ASSERT_TRUE(QFile::link(folder(u"app"_s), root.filePath(u"link"_s)));
    // The folder "other" is made only further down, so the '..' spelling passes through a name
    // that does not exist yet.
    const QStringList spellings{folder(u"app"_s), folder(u"app"_s) + u"/."_s, folder(u"app"_s) + u"/"_s,
                                root.filePath(u"other/../app"_s), root.filePath(u"link"_s)};
    for (const QString &spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        SingleInstance second(spelling);
        EXPECT_EQ(second.lockFilePath(), first.lockFilePath());
        EXPECT_EQ(second.acquire(), Result::HeldByAnother);
        EXPECT_FALSE(second.isHeld());
    }

    SingleInstance elsewhere(folder(u"other"_s));
    EXPECT_NE(elsewhere.lockFilePath(), first.lockFilePath());
    EXPECT_EQ(elsewhere.acquire(), Result::Taken);
}

TEST_F(SingleInstanceTest, TheLockDoesNotDependOnTheRuntimeFolderVariable)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    // The runtime folder is private to the owner, so it would be a usable place for the lock if
    // the variable were heeded.
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    SingleInstance first(folder(u"app"_s));
    ASSERT_EQ(first.acquire(), Result::Taken);
    // With the variable gone, a second instance must still name the same file and find it held.
    qunsetenv("XDG_RUNTIME_DIR");
    SingleInstance second(folder(u"app"_s));
    EXPECT_EQ(second.lockFilePath(), first.lockFilePath());
    EXPECT_EQ(second.acquire(), Result::HeldByAnother);
    // qgetenv gives a null array for an unset variable, which tells unset from set-but-empty when
    // restoring it.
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
        ASSERT_EQ(first.acquire(), Result::Taken);
        first.release();
        EXPECT_FALSE(first.isHeld());
        SingleInstance second(folder(u"app"_s));
        ASSERT_EQ(second.acquire(), Result::Taken);
        EXPECT_EQ(third.acquire(), Result::HeldByAnother);
    }
    // second was destroyed at the end of the block without a release call; that alone frees the
    // lock.
    EXPECT_EQ(third.acquire(), Result::Taken);
    EXPECT_TRUE(QFile::exists(third.lockFilePath()));
    third.release();
    // The lock file exists only while held; release removes it.
    EXPECT_FALSE(QFile::exists(third.lockFilePath()));
}

TEST_F(SingleInstanceTest, StaleLockIsTakenOver)
{
    SingleInstance instance(folder(u"app"_s));
    // A lock left behind by a process that no longer runs.
    QFile stale(instance.lockFilePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // No process holds this file; acquire must take it over rather than answer HeldByAnother.
    stale.write("2147483000\nzumrek\n\n");
    stale.close();

    EXPECT_EQ(instance.acquire(), Result::Taken);
    SingleInstance second(folder(u"app"_s));
    EXPECT_EQ(second.acquire(), Result::HeldByAnother);
}

// The lock lies only in a folder that is the user's own: one that another
// user owns or can write into, or a link, is passed over, so no one else can
// plant a lock that stops the program.
TEST_F(SingleInstanceTest, TheLockLiesOnlyInAFolderOfTheUsersOwn)
{
    const QString app = folder(u"app"_s);
    // The mode is set after the folder is made, so it is exactly as given and not narrowed by the
    // umask.
    const auto made = [this](const QString &name, mode_t mode) {
        const QString path = folder(name);
        ::chmod(QFile::encodeName(path).constData(), mode);
        return path;
    };
    const QString own = root.filePath(u"own"_s); // made by the lock itself
    struct Case
    {
        const char *name;
        QString unsafe;
    };
    std::vector<Case> cases{
        {"open to everyone", made(u"shared"_s, 0777)},
        {"open to the group", made(u"group"_s, 0770)},
        {"sticky like /tmp", made(u"sticky"_s, 01777)},
        {"a link to a folder of ours", root.filePath(u"link"_s)},
        {"a file", root.filePath(u"file"_s)},
    };
    // The link points to a 0700 folder that would itself pass; being a link is what rules it out.
    ASSERT_TRUE(QFile::link(made(u"target"_s, 0700), cases[3].unsafe));
    QFile file(cases[4].unsafe);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Only root can give a folder to another user, so that case is added only when the test runs
    // as root.
    if (::geteuid() == 0) {
        const QString theirs = made(u"theirs"_s, 0700);
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
        cases.push_back({"another user's", theirs});
    }

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Another user's copy seems to run there.
        QLockFile planted(c.unsafe + u"/"_s +
                          QFileInfo(SingleInstance(app, {{own, true}}).lockFilePath()).fileName());
        // The planted lock's file name comes from an instance that uses only own. tryLock's result
        // is not checked: in the file case no lock can be made there.
        planted.tryLock(0);

        // The unsafe folder is listed first; the instance must pass over it and use own.
        SingleInstance instance(app, {{c.unsafe, false}, {own, true}});
        EXPECT_TRUE(instance.lockFilePath().startsWith(own + u"/"_s))
            << instance.lockFilePath().toStdString();
        EXPECT_EQ(instance.acquire(), Result::Taken);
        instance.release();

        // A folder to be made that is there already and not ours is not taken either.
        SingleInstance alone(app, {{c.unsafe, true}});
        // With only the unsafe folder, even one that may be created, no lock path is given and
        // acquire answers Unavailable.
        EXPECT_TRUE(alone.lockFilePath().isEmpty());
        EXPECT_EQ(alone.acquire(), Result::Unavailable);
    }

    // own was created by the instances above, owned by the effective user, with no write for group
    // or others and no read for others.
    QFileInfo created(own);
    EXPECT_TRUE(created.isDir());
    EXPECT_EQ(created.permissions() &
                  (QFileDevice::WriteGroup | QFileDevice::WriteOther | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    EXPECT_EQ(created.ownerId(), ::geteuid());
}

} // namespace
