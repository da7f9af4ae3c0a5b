#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A folder that is ours alone (mode 0700, owned by us), so that no other user
// can hold or remove our lock.
bool isPrivateFolder(const QString &path)
{
    struct stat st
    {
    };
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 0077) == 0;
}

// The same folder for every copy of one user, whatever its environment says
// (a copy started without XDG_RUNTIME_DIR must find the lock of one started
// with it): the login's runtime folder, else a folder of our own under the
// temporary folder.
QString lockFolder()
{
    const QString login = QStringLiteral("/run/user/%1").arg(::getuid());
    if (isPrivateFolder(login))
        return login;
    const QString own = QDir::tempPath() + QStringLiteral("/zumrek-%1").arg(::getuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return isPrivateFolder(own) ? own : QDir::tempPath();
}

QString canonicalFolder(const QString &folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

SingleInstance::SingleInstance(const QString &folder) : m_path(lockFileFor(folder)) {}

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::lockFileFor(const QString &folder)
{
    const QByteArray hash =
        QCryptographicHash::hash(canonicalFolder(folder).toUtf8(), QCryptographicHash::Sha256).toHex();
    return lockFolder() + QLatin1String("/zumrek-") + QString::fromLatin1(hash.left(32)) +
           QLatin1String(".lock");
}

bool SingleInstance::acquire()
{
    if (isHeld())
        return true;
    auto lock = std::make_unique<QLockFile>(m_path);
    // A running copy holds its lock however long it runs; only a lock whose
    // process has gone is stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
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
