/*
 * Starts a system-information program. StartSysInfo first asks the launcher for a configured
 * program; failing that, it walks the known list, asks the launcher to find each program on the
 * PATH, and starts the first one found. SystemLauncher backs these three calls with the settings
 * file, a PATH search and a detached process.
 */
#include "core/host/SystemInfo.h"

#include "platform/IniFile.h"

#include <QProcess>
#include <QStandardPaths>

namespace core::host {

const std::vector<KnownTool> &knownSystemInfoTools()
{
    // Built once, on the first call. None of the programs takes arguments, and the list's order is
    // the search order.
    static const std::vector<KnownTool> tools{
        {QStringLiteral("hardinfo2"), {}},
        {QStringLiteral("hardinfo"), {}},
        {QStringLiteral("kinfocenter"), {}},
        {QStringLiteral("cpu-x"), {}},
        {QStringLiteral("gnome-system-monitor"), {}},
    };
    return tools;
}

bool StartSysInfo(SystemInfoLauncher &launcher)
{
    const QString configured = launcher.configuredTool();
    // A configured tool's result is returned as it is, even false; the known tools are then not
    // tried.
    if (!configured.isEmpty())
        return launcher.start(configured, {});
    for (const KnownTool &tool : knownSystemInfoTools()) {
        const QString path = launcher.findProgram(tool.program);
        if (!path.isEmpty())
            return launcher.start(path, tool.arguments);
    }
    return false;
}

SystemLauncher::SystemLauncher(QString settingsFile) : m_settingsFile(std::move(settingsFile)) {}

QString SystemLauncher::configuredTool() const
{
    return platform::read_ini(QStringLiteral("sysinfo"), QStringLiteral("path"), m_settingsFile);
}

QString SystemLauncher::findProgram(const QString &program) const
{
    return QStandardPaths::findExecutable(program);
}

bool SystemLauncher::start(const QString &program, const QStringList &arguments)
{
    // Takes the program and its argument list with no shell between them, and returns without
    // waiting for the program.
    return QProcess::startDetached(program, arguments);
}

} // namespace core::host
