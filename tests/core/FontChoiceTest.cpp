/*
 * Tests the check of typed font sizes, the writing and reading back of the font setting in an INI
 * file, and the start of a system information tool. Each font test writes a setting file into a
 * temporary program folder, calls the core functions on it and compares the file's text or the
 * values read back. The system information tests drive core::StartSysInfo through a fake launcher
 * that records every program looked up and started, then check the program's own launcher against
 * a real setting file and the real process starter.
 */
#include "core/FontChoice.h"
#include "core/SystemInfo.h"
#include "platform/IniFile.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened reads as empty text, so a file that was never written compares
// equal to QString().
QString readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Truncate replaces what the file held before; if opening fails, ASSERT_TRUE ends this helper and
// the test is marked failed.
void writeAll(const QString &file, const QString &text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

} // namespace

namespace core {
// Declared in namespace core so googletest finds it by argument-dependent lookup and prints a
// failing FontChoice as {name, size, bold, italic}.
void PrintTo(const FontChoice &c, std::ostream *out)
{
    *out << '{' << c.name.toStdString() << ", " << c.size.toStdString() << ", " << c.bold << ", " << c.italic
         << '}';
}
} // namespace core

TEST(FontChoice, SizesTheStartUpCanReadBack)
{
    struct Case
    {
        QString text;
        core::FontSizeCheck expected;
    };
    // The cases show that blanks around the number are accepted and that a size is rounded before
    // its range is checked: 0.5 rounds to 0 and is out of range, while 0.6 rounds to 1. A unit
    // after the number, or empty text, is no number.
    const Case cases[] = {
        {u"16"_s, core::FontSizeCheck::Ok},
        {u"12.5"_s, core::FontSizeCheck::Ok},
        {u" 9 "_s, core::FontSizeCheck::Ok},
        {u"0.5"_s, core::FontSizeCheck::OutOfRange}, // rounds to 0
        {u"0.6"_s, core::FontSizeCheck::Ok},
        {u"0"_s, core::FontSizeCheck::OutOfRange},
        {u"-3"_s, core::FontSizeCheck::OutOfRange},
        {u"40000"_s, core::FontSizeCheck::OutOfRange},
        {u"abc"_s, core::FontSizeCheck::NotANumber},
        {u"12pt"_s, core::FontSizeCheck::NotANumber},
        {QString(), core::FontSizeCheck::NotANumber},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(core::checkFontSize(c.text), c.expected);
    }
}

TEST(FontChoice, WrittenInOrderAndReadBack)
{
    TempProgramFolder folder(false);
    const QString file = folder.file(u"setting.ini"_s);
    // The file has CRLF line ends and a second section after [Font]; the expected text below shows
    // that the write keeps the line ends, the key order and the other section, and changes only
    // the values.
    writeAll(file, u"[Font]\r\nName=Amiri\r\nSize=14\r\nBold=0\r\nItalic=0\r\n[qprint]\r\nqpr=False\r\n"_s);

    // The name has blanks on both sides, and it is written without them.
    core::FontChoice chosen{u"  Traditional Arabic  "_s, u"12.5"_s, 1, 0};
    ASSERT_TRUE(core::writeFontChoice(chosen, file));
    EXPECT_EQ(
        readAll(file),
        u"[Font]\r\nName=Traditional Arabic\r\nSize=12.5\r\nBold=1\r\nItalic=0\r\n[qprint]\r\nqpr=False\r\n"_s);

    // Each value here differs from the file, so every value that readBackFont changes is visible.
    core::ReaderFont font{u"Amiri"_s, 14, 0, 1};
    core::readBackFont(file, font);
    EXPECT_EQ(font.font_name, u"Traditional Arabic"_s);
    EXPECT_EQ(font.font_size, 12); // 12.5 rounds half to even
    EXPECT_EQ(font.font_bold, 1);
    EXPECT_EQ(font.font_italic, 0);

    // Rounding is half to even, so this 13.5 reads back as 14, while 12.5 read as 12.
    ASSERT_TRUE(platform::write_ini(u"Font"_s, u"Size"_s, u"13.5"_s, file));
    core::readBackFont(file, font);
    EXPECT_EQ(font.font_size, 14);

    // What the dialog shows is the file's, as typed.
    const core::FontChoice shown = core::readFontChoice(file);
    EXPECT_EQ(shown, (core::FontChoice{u"Traditional Arabic"_s, u"13.5"_s, 1, 0}));
}

TEST(FontChoice, ValuesThatAreNoNumbers)
{
    TempProgramFolder folder(false);
    const QString file = folder.file(u"setting.ini"_s);
    // The file uses bare LF line ends and has no Italic key at all.
    writeAll(file, u"[Font]\nName=Amiri\nSize=big\nBold=yes\n"_s);
    // Each key that cannot be converted leaves its setting as it was.
    core::ReaderFont font{u"DejaVu Sans"_s, 16, 1, 1};
    core::readBackFont(file, font);
    EXPECT_EQ(font.font_name, u"Amiri"_s);
    EXPECT_EQ(font.font_size, 16);
    EXPECT_EQ(font.font_bold, 1);
    EXPECT_EQ(font.font_italic, 1);
    // The dialog shows such check boxes clear.
    const core::FontChoice shown = core::readFontChoice(file);
    EXPECT_EQ(shown, (core::FontChoice{u"Amiri"_s, u"big"_s, 0, 0}));

    EXPECT_EQ(core::defaultFontChoice(), (core::FontChoice{u"Traditional Arabic"_s, u"16"_s, 1, 0}));
}

TEST(FontChoice, AFailedWriteIsToldAndChangesNothing)
{
    TempProgramFolder folder(false);
    // The folder "missing" does not exist, so the write cannot create the file.
    const QString file = folder.file(u"missing/setting.ini"_s);
    QString error;
    EXPECT_FALSE(core::writeFontChoice(core::defaultFontChoice(), file, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

namespace {

// Answers as the settings, the PATH and the process starter would.
class FakeLauncher final : public core::SystemInfoLauncher
{
public:
    // This is what configuredTool returns.
    QString configured;
    std::map<QString, QString> onPath; // program -> its path
    // This is what every start call returns.
    bool starts = true;
    // Holds the program and arguments of each start call, in call order.
    std::vector<std::pair<QString, QStringList>> started;
    // Holds each program name findProgram was asked for, in call order.
    std::vector<QString> looked;

    QString configuredTool() const override { return configured; }
    QString findProgram(const QString &program) const override
    {
        // findProgram is a const override, so the cast is what lets it record the lookup.
        const_cast<FakeLauncher *>(this)->looked.push_back(program);
        const auto it = onPath.find(program);
        // An empty path stands for a program that is not on the PATH.
        return it == onPath.end() ? QString() : it->second;
    }
    bool start(const QString &program, const QStringList &arguments) override
    {
        started.emplace_back(program, arguments);
        return starts;
    }
};

} // namespace

TEST(SystemInfo, TheSettingFirstThenTheKnownProgramsOnThePath)
{
    struct Case
    {
        const char *name;
        QString configured;
        std::map<QString, QString> onPath;
        bool starts;
        bool result;
        QString startedProgram; // empty: nothing started
    };
    // The case "the first known program found wins" expects hardinfo, so the known list is
    // searched in an order that puts hardinfo ahead of kinfocenter.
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
        // Each case uses a fresh launcher, so no lookups or starts carry over from the case
        // before.
        FakeLauncher launcher;
        launcher.configured = c.configured;
        launcher.onPath = c.onPath;
        launcher.starts = c.starts;
        EXPECT_EQ(core::StartSysInfo(launcher), c.result);
        if (c.startedProgram.isEmpty()) {
            EXPECT_TRUE(launcher.started.empty());
            // When nothing was started, every known tool was looked up once.
            EXPECT_EQ(launcher.looked.size(), core::knownSystemInfoTools().size());
        } else {
            // There is exactly one start: a start that fails is not retried with another tool.
            ASSERT_EQ(launcher.started.size(), 1u);
            EXPECT_EQ(launcher.started[0].first, c.startedProgram);
        }
        if (!c.configured.isEmpty()) {
            // A configured tool is started without any lookup on the PATH.
            EXPECT_TRUE(launcher.looked.empty());
        }
    }
}

TEST(SystemInfo, TheProgramsOwnLauncher)
{
    TempProgramFolder folder(false);
    const QString file = folder.file(u"setting.ini"_s);
    // The setting file does not exist yet, so no tool is configured.
    core::SystemLauncher launcher(file);
    EXPECT_TRUE(launcher.configuredTool().isEmpty());
    // The file is written after the launcher was made, and the next call sees it: configuredTool
    // reads the file on each call.
    writeAll(file, u"[sysinfo]\npath=/opt/tools/sysinfo\n"_s);
    EXPECT_EQ(launcher.configuredTool(), u"/opt/tools/sysinfo"_s);
    EXPECT_TRUE(launcher.findProgram(u"no-such-program-anywhere"_s).isEmpty());
    // Started as a program, never through a shell: a command line is no program.
    EXPECT_FALSE(launcher.start(folder.file(u"missing tool"_s), {}));
    // Run through a shell, this text would create the file x; the check below shows that nothing
    // created it.
    EXPECT_FALSE(launcher.start(u"true; touch %1"_s.arg(folder.file(u"x"_s)), {}));
    EXPECT_FALSE(QFile::exists(folder.file(u"x"_s)));
}
