/*
 * Gives a test its own program folder in a temporary directory. The constructor can copy the
 * staged sample library into it, makes each file there owner read-write, and points the platform's
 * program folder at it. The destructor clears that setting while m_dir still exists, because
 * member destructors run after the destructor body.
 */
#include "support/TempProgramFolder.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // Paths are rebuilt relative to from, so from/a/b lands at to/a/b.
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = to + QLatin1Char('/') + rel;
        if (it.fileInfo().isDir())
            QDir().mkpath(dst);
        else
            QFile::copy(src, dst);
    }
}

} // namespace

QString TempProgramFolder::stagedLibrary()
{
    // An unset or empty ZUMREK_SAMPLE_LIBRARY falls back to the path compiled in as
    // ZUMREK_STAGED_LIBRARY.
    const QString env = qEnvironmentVariable("ZUMREK_SAMPLE_LIBRARY");
    return env.isEmpty() ? QStringLiteral(ZUMREK_STAGED_LIBRARY) : env;
}

TempProgramFolder::TempProgramFolder(bool withLibrary)
{
    if (withLibrary)
        copyTree(stagedLibrary(), m_dir.path());
    // Copies of read-only sources must stay writable for the test.
    QDirIterator it(m_dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile(it.next()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    platform::setProgramFolder(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    platform::setProgramFolder({});
}
