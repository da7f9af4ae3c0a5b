/*
 * Keeps a process-wide folder override that setProgramFolder sets and programFolder prefers over
 * the executable's folder; programFile joins a name to whichever is in force.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>

namespace platform {

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &path)
{
    overrideFolder() = path;
}

QString programFile(const QString &name)
{
    return programFolder() + QLatin1Char('/') + name;
}

} // namespace platform
