#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A folder that is ours alone: a real folder (not a link to one), owned by
// us, that no group or other user can write into.
bool isOwnFolder(const QString &path)
{
    struct stat st
    {
    };
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The first lock folder that is ours; one found belonging to someone else,
// or open to others, is passed over and never changed.
QString ownFolder(const std::vector<LockFolder> &folders)
{
    for (const LockFolder &f : folders) {
        if (f.path.isEmpty())
            continue;
        if (f.create) {
            const QFileInfo info(f.path);
            QDir().mkpath(info.absolutePath());
            ::mkdir(QFile::encodeName(f.path).constData(), 0700);
        }
        if (isOwnFolder(f.path))
            return f.path;
    }
    return {};
}

QString canonicalFolder(const QString &folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString homeFolder()
{
    // The account's own home, not $HOME, which su may have kept from another user.
    if (const passwd *pw = ::getpwuid(::geteuid()); pw && pw->pw_dir)
        return QFile::decodeName(pw->pw_dir);
    return {};
}

} // namespace

std::vector<LockFolder> SingleInstance::defaultFolders()
{
    const uint uid = ::geteuid();
    std::vector<LockFolder> folders{
        {QStringLiteral("/run/user/%1").arg(uid), false},
        {QDir::tempPath() + QStringLiteral("/zumrek-%1").arg(uid), true},
    };
    if (const QString home = homeFolder(); !home.isEmpty())
        folders.push_back({home + QStringLiteral("/.cache/zumrek-lock"), true});
    return folders;
}

SingleInstance::SingleInstance(const QString &folder) : SingleInstance(folder, defaultFolders()) {}

SingleInstance::SingleInstance(const QString &folder, const std::vector<LockFolder> &folders)
{
    const QString own = ownFolder(folders);
    if (own.isEmpty())
        return;
    const QByteArray hash =
        QCryptographicHash::hash(canonicalFolder(folder).toUtf8(), QCryptographicHash::Sha256).toHex();
    m_path = own + QLatin1String("/zumrek-") + QString::fromLatin1(hash.left(32)) + QLatin1String(".lock");
}

SingleInstance::~SingleInstance()
{
    release();
}

SingleInstance::Result SingleInstance::acquire()
{
    if (isHeld())
        return Result::Taken;
    if (m_path.isEmpty())
        return Result::Unavailable;
    auto lock = std::make_unique<QLockFile>(m_path);
    // A running copy holds its lock however long it runs; only a lock whose
    // process has gone is stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError ? Result::HeldByAnother : Result::Unavailable;
    m_lock = std::move(lock);
    return Result::Taken;
}

void SingleInstance::release()
{
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

bool SingleInstance::isHeld() const
{
    return m_lock && m_lock->isLocked();
}

} // namespace platform
