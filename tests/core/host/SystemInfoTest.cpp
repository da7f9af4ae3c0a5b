/*
 * StartSysInfo picks a system-information tool through a launcher. When a tool is set in the
 * settings, it tries only that tool. Otherwise it looks up each known tool on the PATH and starts
 * the first one found. It returns true only when a start succeeds. FakeSystemInfoLauncher records
 * each name it looked up and each program it started. The real SystemLauncher reads its setting
 * from setting.ini and starts programs without a shell.
 */
#include "core/host/SystemInfo.h"
#include "support/FakeSystemInfoLauncher.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Truncate replaces any earlier content; the ASSERT, inside a void helper, returns only from the
// helper.
void writeAll(const QString &file, const QString &text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

} // namespace

TEST(SystemInfo, TheSettingFirstThenTheKnownProgramsOnThePath)
{
    struct Case
    {
        const char *name;
        QString configured;
        // Program name to the path the fake reports as found; names that are absent are not found.
        std::map<QString, QString> onPath;
        // Whether the fake's start call succeeds.
        bool starts;
        bool result;
        QString startedProgram; // empty: nothing started
    };
    // With both kinfocenter and hardinfo on the path, hardinfo is the one started, so the search
    // order puts hardinfo first.
    const Case cases[] = {
        {.name = "nothing configured, nothing found",
         .configured = {},
         .onPath = {},
         .starts = true,
         .result = false,
         .startedProgram = {}},
        {.name = "the setting names the tool",
         .configured = u"/opt/tools/sysinfo"_s,
         .onPath = {{u"hardinfo"_s, u"/usr/bin/hardinfo"_s}},
         .starts = true,
         .result = true,
         .startedProgram = u"/opt/tools/sysinfo"_s},
        // A named tool that cannot start is a failure: the known ones are not tried.
        {.name = "the named tool cannot start",
         .configured = u"/opt/tools/broken"_s,
         .onPath = {{u"hardinfo"_s, u"/usr/bin/hardinfo"_s}},
         .starts = false,
         .result = false,
         .startedProgram = u"/opt/tools/broken"_s},
        {.name = "a known program on the PATH",
         .configured = {},
         .onPath = {{u"kinfocenter"_s, u"/usr/bin/kinfocenter"_s}},
         .starts = true,
         .result = true,
         .startedProgram = u"/usr/bin/kinfocenter"_s},
        {.name = "the first known program found wins",
         .configured = {},
         .onPath = {{u"kinfocenter"_s, u"/usr/bin/kinfocenter"_s}, {u"hardinfo"_s, u"/usr/bin/hardinfo"_s}},
         .starts = true,
         .result = true,
         .startedProgram = u"/usr/bin/hardinfo"_s},
        {.name = "the program found cannot start",
         .configured = {},
         .onPath = {{u"hardinfo"_s, u"/usr/bin/hardinfo"_s}},
         .starts = false,
         .result = false,
         .startedProgram = u"/usr/bin/hardinfo"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fake for each case, so looked and started hold only this case's calls.
        FakeSystemInfoLauncher launcher;
        launcher.configured = c.configured;
        launcher.onPath = c.onPath;
        launcher.starts = c.starts;
        EXPECT_EQ(core::host::StartSysInfo(launcher), c.result);
        if (c.startedProgram.isEmpty()) {
            EXPECT_TRUE(launcher.started.empty());
            // When nothing starts, each known tool was looked up, one lookup per tool.
            EXPECT_EQ(launcher.looked.size(), core::host::knownSystemInfoTools().size());
        } else {
            // Exactly one start, even when that start fails: a failure is not followed by another
            // try.
            ASSERT_EQ(launcher.started.size(), 1u);
            EXPECT_EQ(launcher.started[0].first, c.startedProgram);
        }
        if (!c.configured.isEmpty()) {
            // A configured tool skips the PATH search entirely.
            EXPECT_TRUE(launcher.looked.empty());
        }
    }
}

TEST(SystemInfo, TheProgramsOwnLauncher)
{
    TempProgramFolder folder(false);
    const QString file = folder.file(u"setting.ini"_s);
    core::host::SystemLauncher launcher(file);
    EXPECT_TRUE(launcher.configuredTool().isEmpty());
    // Written after the launcher was built, so configuredTool must read the file when called, not
    // at construction.
    writeAll(file, u"[sysinfo]\npath=/opt/tools/sysinfo\n"_s);
    EXPECT_EQ(launcher.configuredTool(), u"/opt/tools/sysinfo"_s);
    EXPECT_TRUE(launcher.findProgram(u"no-such-program-anywhere"_s).isEmpty());
    // Started as a program, never through a shell: a command line is no program.
    EXPECT_FALSE(launcher.start(folder.file(u"missing tool"_s), {}));
    // A shell would run the touch and create x; the check below proves the whole text was taken as
    // one program name.
    EXPECT_FALSE(launcher.start(u"true; touch %1"_s.arg(folder.file(u"x"_s)), {}));
    EXPECT_FALSE(QFile::exists(folder.file(u"x"_s)));
}
