/*
 * checkFontSize sorts size text into Ok, OutOfRange or NotANumber, rounding before the range test.
 * writeFontChoice rewrites the [Font] keys in place, trimming the name and keeping line ends and
 * other sections. readBackFont loads the file into a ReaderFont, rounding half to even and leaving
 * each key it cannot convert unchanged. readFontChoice gives the dialog the text as stored, with
 * unreadable flags shown as 0.
 */
#include "core/layout/FontChoice.h"
#include "platform/IniFile.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Gives an empty string when the file cannot be opened, so a missing file compares unequal to any
// expected text.
QString readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeAll(const QString &file, const QString &text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

} // namespace

namespace core::layout {
// Found by argument-dependent lookup in the type's own namespace, so gtest failure messages print
// the four fields.
void PrintTo(const FontChoice &c, std::ostream *out)
{
    *out << '{' << c.name.toStdString() << ", " << c.size.toStdString() << ", " << c.bold << ", " << c.italic
         << '}';
}
} // namespace core::layout

TEST(FontChoice, SizesTheStartUpCanReadBack)
{
    struct Case
    {
        QString text;
        core::layout::FontSizeCheck expected;
    };
    // 0.5 rounds half to even down to 0 and is out of range, while 0.6 rounds to 1; a unit after
    // the number makes the text no number.
    const Case cases[] = {
        {u"16"_s, core::layout::FontSizeCheck::Ok},
        {u"12.5"_s, core::layout::FontSizeCheck::Ok},
        {u" 9 "_s, core::layout::FontSizeCheck::Ok},
        {u"0.5"_s, core::layout::FontSizeCheck::OutOfRange}, // rounds to 0
        {u"0.6"_s, core::layout::FontSizeCheck::Ok},
        {u"0"_s, core::layout::FontSizeCheck::OutOfRange},
        {u"-3"_s, core::layout::FontSizeCheck::OutOfRange},
        {u"40000"_s, core::layout::FontSizeCheck::OutOfRange},
        {u"abc"_s, core::layout::FontSizeCheck::NotANumber},
        {u"12pt"_s, core::layout::FontSizeCheck::NotANumber},
        {QString(), core::layout::FontSizeCheck::NotANumber},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(core::layout::checkFontSize(c.text), c.expected);
    }
}

TEST(FontChoice, WrittenInOrderAndReadBack)
{
    TempProgramFolder folder(false);
    const QString file = folder.file(u"setting.ini"_s);
    // CRLF line ends and a following [qprint] section check that the write keeps both.
    writeAll(file, u"[Font]\r\nName=Amiri\r\nSize=14\r\nBold=0\r\nItalic=0\r\n[qprint]\r\nqpr=False\r\n"_s);

    core::layout::FontChoice chosen{u"  Traditional Arabic  "_s, u"12.5"_s, 1, 0};
    ASSERT_TRUE(core::layout::writeFontChoice(chosen, file));
    EXPECT_EQ(
        readAll(file),
        u"[Font]\r\nName=Traditional Arabic\r\nSize=12.5\r\nBold=1\r\nItalic=0\r\n[qprint]\r\nqpr=False\r\n"_s);

    // Starting values differ from the file's, so each field's change is visible.
    core::layout::ReaderFont font{u"Amiri"_s, 14, 0, 1};
    core::layout::readBackFont(file, font);
    EXPECT_EQ(font.font_name, u"Traditional Arabic"_s);
    EXPECT_EQ(font.font_size, 12); // 12.5 rounds half to even
    EXPECT_EQ(font.font_bold, 1);
    EXPECT_EQ(font.font_italic, 0);

    ASSERT_TRUE(platform::write_ini(u"Font"_s, u"Size"_s, u"13.5"_s, file));
    core::layout::readBackFont(file, font);
    // 13.5 rounds half to even, up to 14.
    EXPECT_EQ(font.font_size, 14);

    // What the dialog shows is the file's, as typed.
    const core::layout::FontChoice shown = core::layout::readFontChoice(file);
    EXPECT_EQ(shown, (core::layout::FontChoice{u"Traditional Arabic"_s, u"13.5"_s, 1, 0}));
}

TEST(FontChoice, ValuesThatAreNoNumbers)
{
    TempProgramFolder folder(false);
    const QString file = folder.file(u"setting.ini"_s);
    // No Italic key, so that setting keeps its starting value.
    writeAll(file, u"[Font]\nName=Amiri\nSize=big\nBold=yes\n"_s);
    // Each key that cannot be converted leaves its setting as it was.
    core::layout::ReaderFont font{u"DejaVu Sans"_s, 16, 1, 1};
    core::layout::readBackFont(file, font);
    EXPECT_EQ(font.font_name, u"Amiri"_s);
    EXPECT_EQ(font.font_size, 16);
    EXPECT_EQ(font.font_bold, 1);
    EXPECT_EQ(font.font_italic, 1);
    // The dialog shows such check boxes clear.
    const core::layout::FontChoice shown = core::layout::readFontChoice(file);
    EXPECT_EQ(shown, (core::layout::FontChoice{u"Amiri"_s, u"big"_s, 0, 0}));

    EXPECT_EQ(core::layout::defaultFontChoice(),
              (core::layout::FontChoice{u"Traditional Arabic"_s, u"16"_s, 1, 0}));
}

TEST(FontChoice, AFailedWriteIsToldAndChangesNothing)
{
    TempProgramFolder folder(false);
    const QString file = folder.file(u"missing/setting.ini"_s);
    QString error;
    // The folder does not exist, so the write fails, fills the error text and creates no file.
    EXPECT_FALSE(core::layout::writeFontChoice(core::layout::defaultFontChoice(), file, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}
