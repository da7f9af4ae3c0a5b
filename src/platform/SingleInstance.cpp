#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

namespace {

QString lockFolder()
{
    // The runtime folder is the user's own (mode 0700), so no other user can
    // hold our lock; the temporary folder serves where there is none.
    static const QString folder = [] {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        return runtime.isEmpty() || !QDir().mkpath(runtime) ? QDir::tempPath() : runtime;
    }();
    return folder;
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
