#pragma once

#include "core/host/SystemInfo.h"

#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

// Answers as the settings, the PATH and the process starter would, and keeps
// what was looked up and started. Header only: a test that includes it links
// the host library itself.
class FakeSystemInfoLauncher final : public core::host::SystemInfoLauncher
{
public:
    QString configured;
    std::map<QString, QString> onPath; // program -> its path
    bool starts = true;
    std::vector<std::pair<QString, QStringList>> started;
    mutable std::vector<QString> looked;

    QString configuredTool() const override { return configured; }
    QString findProgram(const QString &program) const override
    {
        looked.push_back(program);
        const auto it = onPath.find(program);
        return it == onPath.end() ? QString() : it->second;
    }
    bool start(const QString &program, const QStringList &arguments) override
    {
        started.emplace_back(program, arguments);
        return starts;
    }
};
