#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The system-information tool the About box starts: the program the
// settings name (section "sysinfo", key "path"), else the first of a few
// known system-information programs found on the PATH. It is started as a
// program with its arguments, never through a shell, and not waited for.
namespace core::host {

class SystemInfoLauncher
{
public:
    virtual ~SystemInfoLauncher() = default;
    // The program the settings name, or empty.
    virtual QString configuredTool() const = 0;
    // The full path of a program found on the PATH, or empty.
    virtual QString findProgram(const QString &program) const = 0;
    // Starts the program; false when it could not be started.
    virtual bool start(const QString &program, const QStringList &arguments) = 0;
};

struct KnownTool
{
    QString program;
    QStringList arguments;
};
// The system-information programs looked for, in order.
const std::vector<KnownTool> &knownSystemInfoTools();

// StartSysInfo without its message: true when a tool was started. A named
// tool that cannot be started is a failure; the known ones are not tried then.
bool StartSysInfo(SystemInfoLauncher &launcher);

// The running program's launcher: the settings file, the PATH, a detached process.
class SystemLauncher final : public SystemInfoLauncher
{
public:
    explicit SystemLauncher(QString settingsFile);
    QString configuredTool() const override;
    QString findProgram(const QString &program) const override;
    bool start(const QString &program, const QStringList &arguments) override;

private:
    QString m_settingsFile;
};

} // namespace core::host
