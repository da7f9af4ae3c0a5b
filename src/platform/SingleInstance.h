#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace platform {

// One running copy per program folder and user: a lock file in a folder of
// the user's own, named from the canonical program folder path. A lock left
// by a process that no longer runs is taken over.
class SingleInstance final
{
public:
    explicit SingleInstance(const QString &folder);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // False when another running process holds the lock of this folder.
    bool acquire();
    void release();
    bool isHeld() const;

    QString lockFilePath() const { return m_path; }
    // Where the lock of a program folder lies.
    static QString lockFileFor(const QString &folder);

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
