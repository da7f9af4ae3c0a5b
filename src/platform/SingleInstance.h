#pragma once

#include <QString>

#include <memory>
#include <vector>

class QLockFile;

namespace platform {

// A folder the lock may lie in. `create`: made (mode 0700) when missing;
// the login's runtime folder is only ever found.
struct LockFolder
{
    QString path;
    bool create = false;
};

// One running copy per program folder and user: a lock file named from the
// canonical program folder path, in the first of the lock folders that is
// the user's own (a real folder, owned by the user, writable by no one
// else), so that no other user can plant or remove it. A lock left by a
// process that no longer runs is taken over.
class SingleInstance final
{
public:
    enum class Result {
        Taken,         // this copy holds the lock
        HeldByAnother, // another running copy holds it
        Unavailable,   // no lock folder is the user's own, or the lock cannot be written there
    };

    explicit SingleInstance(const QString &folder);
    SingleInstance(const QString &folder, const std::vector<LockFolder> &folders);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    Result acquire();
    void release();
    bool isHeld() const;

    // Empty when no lock folder is the user's own.
    QString lockFilePath() const { return m_path; }

    // The login's runtime folder (whatever the environment says, so that a
    // copy started without XDG_RUNTIME_DIR finds the lock of one started
    // with it), then a folder of the user's under the temporary folder, then
    // one under the user's home.
    static std::vector<LockFolder> defaultFolders();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
