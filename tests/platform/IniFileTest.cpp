/*
 * Checks the platform INI reader and writers against files made in a fresh temporary folder for
 * each test. Each test lays raw bytes down with put, then calls read_ini, write_ini,
 * write_ini_section or removeStaleWrites on that path. It compares the bytes read back with get,
 * so line endings, a BOM and undecodable bytes are checked exactly. Reads match trimmed names
 * without regard to case and give an empty string for anything not found. Writes are checked to
 * keep every other line byte for byte, to refuse names and values that would break the file's
 * lines, and to leave the old file whole when the disk fills.
 */
#include "platform/IniFile.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using platform::read_ini;
using platform::write_ini;

namespace {

// Each test gets its own QTemporaryDir, which is deleted with its contents when the fixture ends,
// so files from one test never reach the next.
class IniFileTest : public ::testing::Test
{
protected:
    // Joins name onto the temporary folder; a name with a slash, such as setting.ini/inner.ini,
    // gives a path below an entry of that folder.
    QString path(const QString &name = QStringLiteral("setting.ini")) const { return m_dir.filePath(name); }

    // Writes the bytes raw and truncates any earlier content, so the INI code under test, not Qt's
    // text handling, decides how a BOM, CRLF and non-UTF-8 bytes are read. If the file can't be
    // opened, the ASSERT ends only this helper: the test goes on but is marked failed.
    void put(const QByteArray &bytes, const QString &name = QStringLiteral("setting.ini")) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Returns the whole file as bytes, or an empty array when it can't be opened, so a missing
    // file and an empty one look alike here; the tests that care use QFileInfo::exists.
    QByteArray get(const QString &name = QStringLiteral("setting.ini")) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(IniFileTest, ReadFindsValuesCaseBlindAndExact)
{
    // Holds the traps for the reader: padding around names and values, a quoted value, a quote
    // left open, an empty value, a repeated key, the key noo in two sections and a comment line.
    put(QStringLiteral("; shipped settings\n"
                       "[Font]\n"
                       "Name=Traditional Arabic\n"
                       "Size = 16 \n"
                       "\n"
                       "[near]\n"
                       "noo=before\n"
                       "title=  مكتبة الزمركي  \n"
                       "quoted=\" a b \"\n"
                       "half=\"open\n"
                       "empty=\n"
                       "dup=first\n"
                       "dup=second\n"
                       "[fast]\n"
                       "noo=la\n")
            .toUtf8());
    struct Case
    {
        const char *section;
        const char *key;
        QString expected;
    };
    // An expected QString() covers both not found and empty, because QString compares a null and
    // an empty string as equal. Example: {" FONT ", "name"} passes only because the section name
    // is trimmed and both names are matched without regard to case.
    const std::vector<Case> cases{
        {"Font", "Name", QStringLiteral("Traditional Arabic")},
        {"font", "NAME", QStringLiteral("Traditional Arabic")},
        {" FONT ", "name", QStringLiteral("Traditional Arabic")},
        {"Font", "Size", QStringLiteral("16")},
        {"near", "noo", QStringLiteral("before")},
        {"fast", "noo", QStringLiteral("la")},
        {"near", "title", QStringLiteral("مكتبة الزمركي")},
        {"near", "quoted", QStringLiteral(" a b ")},
        {"near", "half", QStringLiteral("\"open")},
        {"near", "empty", QString()},
        {"near", "dup", QStringLiteral("first")},
        // Missing section, missing key, a key of another section, a comment.
        {"advance", "noo", QString()},
        {"Font", "Bold", QString()},
        {"Font", "noo", QString()},
        {"Font", "; shipped settings", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(read_ini(QString::fromUtf8(c.section), QString::fromUtf8(c.key), path()), c.expected);
    }
    // A file that does not exist reads as empty, the same as a missing key.
    EXPECT_EQ(read_ini(QStringLiteral("Font"), QStringLiteral("Name"), path(QStringLiteral("missing.ini"))),
              QString());
}

TEST_F(IniFileTest, ReadToleratesBomAndCrLf)
{
    // Starts with the UTF-8 byte order mark and ends without a final line break: the mark must not
    // join the first section name, and the carriage returns must not stay on the values.
    put(QByteArray("\xEF\xBB\xBF[search]\r\nsearch=form6\r\n[etakh]\r\ntakh=3"));
    EXPECT_EQ(read_ini(QStringLiteral("search"), QStringLiteral("search"), path()), QStringLiteral("form6"));
    EXPECT_EQ(read_ini(QStringLiteral("etakh"), QStringLiteral("takh"), path()), QStringLiteral("3"));
}

TEST_F(IniFileTest, ReadCutsLongValuesTo254Characters)
{
    // The limit counts characters, not bytes: 300 copies of ب are 600 UTF-8 bytes, yet the value
    // read is its first 254 characters, and a value of exactly 254 comes back whole.
    const QString arabic = QString(300, QChar(0x0628)); // ب
    put("[a]\nlong=" + arabic.toUtf8() + "\nexact=" + QString(254, u'x').toUtf8() + "\n");
    EXPECT_EQ(read_ini(QStringLiteral("a"), QStringLiteral("long"), path()), arabic.left(254));
    EXPECT_EQ(read_ini(QStringLiteral("a"), QStringLiteral("exact"), path()).size(), 254);
}

TEST_F(IniFileTest, WriteIntoMissingFileCreatesIt)
{
    QString error;
    ASSERT_TRUE(
        write_ini(QStringLiteral("Font"), QStringLiteral("Name"), QStringLiteral("Amiri"), path(), &error))
        << error.toStdString();
    // A new file gets plain LF endings and no BOM, as there is no earlier file to take them from.
    EXPECT_EQ(get(), QByteArray("[Font]\nName=Amiri\n"));
    EXPECT_EQ(read_ini(QStringLiteral("Font"), QStringLiteral("Name"), path()), QStringLiteral("Amiri"));
}

TEST_F(IniFileTest, WriteKeepsEveryOtherLine)
{
    struct Case
    {
        const char *name;
        QByteArray before;
        const char *section;
        const char *key;
        QString value;
        QByteArray after;
    };
    // Each case gives the whole file before and after, so every line the write should leave alone
    // is checked too. In the second case, the text up to and including '=' stays and only what
    // follows is replaced: "  Size =  16" becomes "  Size =20". A new key goes after the last
    // non-blank line of its section, with a comment line counting as part of it. A new section is
    // appended after adding the line break the file lacked.
    const std::vector<Case> cases{
        {"replace in place, other spelling of the names",
         "; comment\n[Font]\nName=Arial\n\nSize=16\n[qprint]\nqpr=False\n", "font", "NAME",
         QStringLiteral("Amiri"), "; comment\n[Font]\nName=Amiri\n\nSize=16\n[qprint]\nqpr=False\n"},
        {"replace keeps the spacing before the value", "[Font]\n  Size =  16\n", "Font", "Size",
         QStringLiteral("20"), "[Font]\n  Size =20\n"},
        {"new key at the end of its section, before the blank line",
         "[Font]\nName=Arial\n; end of font\n\n[near]\nnoo=any\n", "Font", "Bold", QStringLiteral("1"),
         "[Font]\nName=Arial\n; end of font\nBold=1\n\n[near]\nnoo=any\n"},
        {"new key into an empty section", "[a]\n[b]\nk=v\n", "a", "x", QStringLiteral("y"),
         "[a]\nx=y\n[b]\nk=v\n"},
        {"new section at the end of a file without final line break", "[a]\nk=v", "b", "x",
         QStringLiteral("y"), "[a]\nk=v\n[b]\nx=y\n"},
        {"CRLF kept", "[a]\r\nk=v\r\n", "a", "n", QStringLiteral("1"), "[a]\r\nk=v\r\nn=1\r\n"},
        {"BOM kept", "\xEF\xBB\xBF[a]\nk=v\n", "a", "k", QStringLiteral("w"), "\xEF\xBB\xBF[a]\nk=w\n"},
        {"Arabic value with blanks inside", "[near]\nnoo=any\n", "near", "title",
         QStringLiteral("بحث  في الكتب"), QStringLiteral("[near]\nnoo=any\ntitle=بحث  في الكتب\n").toUtf8()},
        {"bytes that are not UTF-8 survive", "[a]\nold=\xE3\xD1\n[b]\n", "b", "k", QStringLiteral("v"),
         "[a]\nold=\xE3\xD1\n[b]\nk=v\n"},
        {"only the first of two equal sections is written", "[a]\nk=1\n[a]\nk=2\n", "A", "k",
         QStringLiteral("3"), "[a]\nk=3\n[a]\nk=2\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rewrites the file for every case, as each write changes it.
        put(c.before);
        QString error;
        ASSERT_TRUE(
            write_ini(QString::fromUtf8(c.section), QString::fromUtf8(c.key), c.value, path(), &error))
            << error.toStdString();
        EXPECT_EQ(get(), c.after);
        // Reading back shows the value lies where read_ini, which takes the first match, finds it,
        // also when two sections share a name.
        EXPECT_EQ(read_ini(QString::fromUtf8(c.section), QString::fromUtf8(c.key), path()), c.value);
    }
}

TEST_F(IniFileTest, FailedOrRefusedWritesAreReported)
{
    // Makes setting.ini a plain file, so the path below it has a file where a folder should be and
    // the write must fail with a message.
    put("not a folder");
    QString error;
    EXPECT_FALSE(write_ini(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("v"),
                           path(QStringLiteral("setting.ini/inner.ini")), &error));
    EXPECT_FALSE(error.isEmpty());

    // A folder where the file should be: nothing is read, nothing replaced.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.ini")));
    error.clear();
    EXPECT_FALSE(write_ini(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("v"),
                           path(QStringLiteral("folder.ini")), &error));
    EXPECT_FALSE(error.isEmpty());
    // The folder is still there: the write neither removed it nor put a file in its place.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.ini"))).isDir());

    // Names and values that would break the file's structure; the file stays as it was.
    put("[a]\nk=v\n");
    struct Bad
    {
        QString section, key, value;
    };
    // Refused in turn are an empty section, a ']' in the section, an empty key, a '=' or brackets
    // in the key, and a line break in the value. Any of these would change how the file's lines
    // split into sections and keys.
    const std::vector<Bad> bad{
        {QString(), QStringLiteral("k"), QStringLiteral("v")},
        {QStringLiteral("a]b"), QStringLiteral("k"), QStringLiteral("v")},
        {QStringLiteral("a"), QString(), QStringLiteral("v")},
        {QStringLiteral("a"), QStringLiteral("k=x"), QStringLiteral("v")},
        {QStringLiteral("a"), QStringLiteral("[k]"), QStringLiteral("v")},
        {QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("v\n[b]")},
    };
    for (const Bad &b : bad) {
        SCOPED_TRACE(QString(b.section + u'/' + b.key + u'/' + b.value).toStdString());
        error.clear();
        EXPECT_FALSE(write_ini(b.section, b.key, b.value, path(), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // After all six refusals the file is byte for byte as put left it.
    EXPECT_EQ(get(), QByteArray("[a]\nk=v\n"));
}

// Several keys of one section go in together: each where write_ini would put
// it, and one refused name or value leaves the file as it was.
TEST_F(IniFileTest, ASectionIsWrittenWholeOrNotAtAll)
{
    put("[Font]\r\nName=Arial\r\nSize=16\r\n[qprint]\r\nqpr=False\r\n");
    // "name" replaces the stored Name line and keeps its spelling. Bold and Italic are new and go
    // after Size in the order given, with the file's CRLF endings.
    const std::vector<platform::IniEntry> chosen{{QStringLiteral("name"), QStringLiteral("Amiri")},
                                                 {QStringLiteral("Size"), QStringLiteral("12.5")},
                                                 {QStringLiteral("Bold"), QStringLiteral("1")},
                                                 {QStringLiteral("Italic"), QStringLiteral("0")}};
    QString error;
    ASSERT_TRUE(platform::write_ini_section(QStringLiteral("Font"), chosen, path(), &error))
        << error.toStdString();
    EXPECT_EQ(get(), QByteArray("[Font]\r\nName=Amiri\r\nSize=12.5\r\nBold=1\r\nItalic=0\r\n"
                                "[qprint]\r\nqpr=False\r\n"));
    // A section not yet in the file is appended whole at the file's end, its keys in the order
    // given.
    ASSERT_TRUE(platform::write_ini_section(
        QStringLiteral("new"),
        {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}}, path(),
        &error));
    EXPECT_TRUE(get().endsWith("qpr=False\r\n[new]\r\na=1\r\nb=2\r\n"));

    const QByteArray before = get();
    // Indices 0 and 1 are keys already in the file and 3 is a new one, so the refusal is shown to
    // come before any line changes, wherever the bad entry stands.
    for (const std::size_t bad : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        SCOPED_TRACE(bad);
        std::vector<platform::IniEntry> entries = chosen;
        // A line break in a value is refused here as it is for write_ini.
        entries[bad].value = QStringLiteral("13\n");
        error.clear();
        EXPECT_FALSE(platform::write_ini_section(QStringLiteral("Font"), entries, path(), &error));
        EXPECT_FALSE(error.isEmpty());
        entries = chosen;
        entries[bad].key = QStringLiteral("k=x");
        EXPECT_FALSE(platform::write_ini_section(QStringLiteral("Font"), entries, path(), &error));
        // The file still matches the snapshot taken before the loop, after both refused calls of
        // each round.
        EXPECT_EQ(get(), before);
    }
}

// A full disk or a reached quota: the write is told as failed, and the file
// is either the old one byte for byte or, when there was none, still missing.
// A write that takes some bytes before it fails is the dangerous one: its
// copy holds a cut text.
TEST_F(IniFileTest, AWriteThatFailsLeavesTheFileAsItWas)
{
    // A realistic file with CRLF endings and an Arabic comment line; its size also sets the room
    // of the third case.
    const QByteArray shipped = QStringLiteral("[Font]\r\nName=Traditional Arabic\r\nSize=16\r\nBold=1\r\n"
                                              "Italic=0\r\n[search]\r\nsearch=form3\r\n[etakh]\r\ntakh=0\r\n"
                                              "[qprint]\r\nqpr=False\r\n[fast]\r\ncombo1=0\r\ncombo2=-1\r\n"
                                              "noo=la\r\n; البحث المتقدم\r\n[advance]\r\ncombo1=1\r\n")
                                   .toUtf8();
    const std::vector<platform::IniEntry> font{
        {QStringLiteral("Name"), QStringLiteral("Traditional Arabic Unicode")},
        {QStringLiteral("Size"), QStringLiteral("14")}};
    struct Case
    {
        const char *name;
        rlim_t room; // bytes a file may hold
        bool existing;
        // Runs the write under test on the given path and passes the error text out.
        std::function<bool(const QString &, QString *)> write;
    };
    // Four points where the write can be cut: before any byte, after a few bytes, at the old
    // file's length, and with no file at all. Example for the third: the new Name value is 8 bytes
    // longer and Size keeps its length, so the new text needs shipped.size() + 8 bytes, and the
    // room ends exactly where the old file ended.
    const std::vector<Case> cases{
        {"one key, nothing taken", 0, true,
         [](const QString &file, QString *error) {
             return write_ini(QStringLiteral("Font"), QStringLiteral("Size"), QStringLiteral("20"), file,
                              error);
         }},
        {"one key, cut after 17 bytes", 17, true,
         [](const QString &file, QString *error) {
             return write_ini(QStringLiteral("Font"), QStringLiteral("Size"), QStringLiteral("20"), file,
                              error);
         }},
        {"a longer section, cut where the old file ended", rlim_t(shipped.size()), true,
         [&font](const QString &file, QString *error) {
             return platform::write_ini_section(QStringLiteral("Font"), font, file, error);
         }},
        {"a section into a missing file", 10, false,
         [&font](const QString &file, QString *error) {
             return platform::write_ini_section(QStringLiteral("Font"), font, file, error);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file left by the case before, so the missing-file case really starts without
        // one.
        QFile::remove(path());
        if (c.existing)
            put(shipped);
        QString error;
        bool written = true;
        {
            const FullDisk full(c.room);
            ASSERT_TRUE(full.active());
            written = c.write(path(), &error);
        }
        EXPECT_FALSE(written);
        // EFBIG is the errno a write gets when it passes a file-size limit; the message must be
        // the system's text for it.
        EXPECT_EQ(error, qt_error_string(EFBIG));
        EXPECT_EQ(QFileInfo::exists(path()), c.existing);
        if (c.existing) {
            EXPECT_EQ(get(), shipped);
        }
        // The copy is gone too: nothing is left for the next start to clean.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files),
                  c.existing ? QStringList{QStringLiteral("setting.ini")} : QStringList{});
    }
}

// The permissions the user gave the file stay; a link stays a link.
TEST_F(IniFileTest, AWriteKeepsPermissionsAndLinks)
{
    // real.ini gets owner read and write plus group read. setting.ini is then made a link to it,
    // and the write goes through the link's name.
    put("[a]\nk=v\n", QStringLiteral("real.ini"));
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("real.ini")), mode));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("real.ini")), path()));
    // Called without the error argument.
    ASSERT_TRUE(write_ini(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("w"), path()));
    // The link is not replaced by a regular file: the new text is found in the target, which keeps
    // the permissions set above.
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(get(QStringLiteral("real.ini")), QByteArray("[a]\nk=w\n"));
    EXPECT_EQ(QFileInfo(path(QStringLiteral("real.ini"))).permissions() & 0x7077, mode);
}

} // namespace

TEST_F(IniFileTest, StaleWritesAreRemovedAndNothingElse)
{
    // setting.ini holds real content and is not rewritten below, so the read at the end shows it
    // was left alone.
    put("[a]\r\nb=1\r\n");
    // Removed: the ini name, a dot and six letters or digits, in mixed case or all digits. Kept:
    // three characters, seven characters, a '-' among the six, another base name, an unrelated
    // file and the ini itself.
    const QStringList stale{QStringLiteral("setting.ini.aB3xY9"), QStringLiteral("setting.ini.000000")};
    const QStringList kept{QStringLiteral("setting.ini.bak"),    QStringLiteral("setting.ini.aB3xY9z"),
                           QStringLiteral("setting.ini.ab-xy9"), QStringLiteral("setting.inix.aB3xY9"),
                           QStringLiteral("comm.mdb"),           QStringLiteral("setting.ini")};
    // Only the first five kept names are made here; the sixth, setting.ini, already exists with
    // its real content.
    for (const QString &name : stale + kept.mid(0, 5))
        put("x", name);
    // Given the ini's own path, it removes only the matching names beside it.
    platform::removeStaleWrites(path());
    for (const QString &name : stale)
        EXPECT_FALSE(QFile::exists(path(name))) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(QFile::exists(path(name))) << name.toStdString();
    EXPECT_EQ(read_ini(QStringLiteral("a"), QStringLiteral("b"), path()), QStringLiteral("1"));
}
