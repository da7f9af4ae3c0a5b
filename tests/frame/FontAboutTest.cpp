/*
 * Exercises the font dialog (Form5) and the about box (frmAbout) against a FakeFrame and the
 * fixture's prompt hook. Each font test starts from the shipped setting.ini and builds a Form5
 * over the fixture's font field and that file's path. After OK or cancel, the test reads both the
 * [Font] keys in the file and the font field to see what was written and what was taken. The cases
 * cover which values the dialog starts from, which inputs are refused, sizes typed in Arabic
 * digits, focus moves into the font list, and failed writes. The last tests press the about box's
 * system-information button with a faked launcher, and open both windows from the main menu on a
 * larger screen to check their scaled size.
 */
#include "FrameFixture.h"

#include "core/host/Message.h"
#include "core/layout/ReaderFont.h"
#include "frame/Form5.h"
#include "frame/MainMenu.h"
#include "frame/frmAbout.h"
#include "platform/IniFile.h"
#include "support/FakeFrame.h"
#include "support/FakeSystemInfoLauncher.h"
#include "support/FullDisk.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Yields an empty array when the file cannot be opened, so a missing file and an empty file
// compare equal.
QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads a key from the [Font] section of the given settings file.
QString fontKey(const QString &file, const QString &key)
{
    return platform::read_ini(u"Font"_s, key, file);
}

class FontAboutTest : public FrameTest
{
protected:
    // At the start the file and the font field hold the same values. A test that needs them to
    // differ changes font afterwards.
    void SetUp() override
    {
        FrameTest::SetUp();
        writeSettings(*folder, shippedSettings()); // Amiri, 14, not bold, not italic
        settings = folder->file(u"setting.ini"_s);
        font = {u"Amiri"_s, 14, 0, 0};
    }

    // A new dialog on each call. Tests read the font field after OK to see what the dialog handed
    // back to the program.
    std::unique_ptr<frame::Form5> fontDialog()
    {
        return std::make_unique<frame::Form5>(frame, font, settings);
    }

    FakeFrame frame;
    QString settings;
    core::layout::ReaderFont font;
};

} // namespace

TEST_F(FontAboutTest, TheFontDialogOpensFromTheFileNotFromTheProgramsFont)
{
    // Every field differs from the file, so each check below shows that the value came from
    // setting.ini.
    font = {u"Other"_s, 20, 1, 1}; // the program's font differs from the file
    auto d = fontDialog();
    EXPECT_EQ(d->windowTitle(), u"تعديل خطوط النص"_s);
    EXPECT_EQ(d->the_font->text(), u"Amiri"_s);
    EXPECT_EQ(d->F_size->currentText(), u"14"_s);
    EXPECT_EQ(d->isbold->checkState(), Qt::Unchecked);
    EXPECT_EQ(d->isitalic->checkState(), Qt::Unchecked);
    // The size list runs from 1 to 25, 25 entries in all.
    EXPECT_EQ(d->F_size->count(), 25);
    EXPECT_EQ(d->F_size->itemText(0), u"1"_s);
    EXPECT_EQ(d->F_size->itemText(24), u"25"_s);
    EXPECT_GT(d->font_list->count(), 0);
    EXPECT_EQ(d->lblsample->text(), u"Aa Bb Cc -  برنامج مكتبة الزمركي"_s);
    // The preview takes the file's size of 14 at once, before any user action.
    EXPECT_EQ(d->lblsample->font().pointSizeF(), 14);
    EXPECT_EQ(d->Command1->text(), u"موافق"_s);
    EXPECT_EQ(d->Command2->text(), u"إلغاء"_s);
    EXPECT_EQ(d->Command3->text(), u"افتراضي"_s);
}

// What the user does, then OK or cancel: what the file and the program's font hold.
TEST_F(FontAboutTest, OkWritesTheFourKeysAndReadsThemBack)
{
    struct Case
    {
        const char *name;
        std::function<void(frame::Form5 &)> act;
        bool ok;     // OK clicked (else cancel)
        bool stored; // the file changed
        QString name_, size, bold, italic;
        core::layout::ReaderFont after;
        QString refusal; // the message when OK refuses
    };
    const core::layout::ReaderFont before{u"Amiri"_s, 14, 0, 0};
    const QString refused = u"حجم الخط غير صحيح ، اكتب رقما من 1 إلى 32767"_s;
    // The two half sizes show how a stored size is read back: 12.5 becomes 12 and 13.5 becomes 14,
    // each half going to the even neighbour. The file keeps the typed text in both cases.
    const Case cases[] = {
        {.name = "defaults, then OK",
         .act = [](frame::Form5 &d) { d.Command3->click(); },
         .ok = true,
         .stored = true,
         .name_ = u"Traditional Arabic"_s,
         .size = u"16"_s,
         .bold = u"1"_s,
         .italic = u"0"_s,
         .after = {u"Traditional Arabic"_s, 16, 1, 0},
         .refusal = {}},
        {.name = "defaults, then cancel",
         .act = [](frame::Form5 &d) { d.Command3->click(); },
         .ok = false,
         .stored = false,
         .name_ = {},
         .size = {},
         .bold = {},
         .italic = {},
         .after = before,
         .refusal = {}},
        {.name = "a name typed with blanks",
         .act = [](frame::Form5 &d) { d.the_font->setText(u"  Amiri Quran  "_s); },
         .ok = true,
         .stored = true,
         .name_ = u"Amiri Quran"_s,
         .size = u"14"_s,
         .bold = u"0"_s,
         .italic = u"0"_s,
         .after = {u"Amiri Quran"_s, 14, 0, 0},
         .refusal = {}},
        {.name = "12.5 saved as typed, read as 12",
         .act = [](frame::Form5 &d) { d.F_size->setEditText(u"12.5"_s); },
         .ok = true,
         .stored = true,
         .name_ = u"Amiri"_s,
         .size = u"12.5"_s,
         .bold = u"0"_s,
         .italic = u"0"_s,
         .after = {u"Amiri"_s, 12, 0, 0},
         .refusal = {}},
        {.name = "13.5 read as 14",
         .act = [](frame::Form5 &d) { d.F_size->setEditText(u"13.5"_s); },
         .ok = true,
         .stored = true,
         .name_ = u"Amiri"_s,
         .size = u"13.5"_s,
         .bold = u"0"_s,
         .italic = u"0"_s,
         .after = {u"Amiri"_s, 14, 0, 0},
         .refusal = {}},
        {.name = "italic ticked",
         .act = [](frame::Form5 &d) { d.isitalic->click(); },
         .ok = true,
         .stored = true,
         .name_ = u"Amiri"_s,
         .size = u"14"_s,
         .bold = u"0"_s,
         .italic = u"1"_s,
         .after = {u"Amiri"_s, 14, 0, 1},
         .refusal = {}},
        {.name = "abc refused",
         .act = [](frame::Form5 &d) { d.F_size->setEditText(u"abc"_s); },
         .ok = true,
         .stored = false,
         .name_ = {},
         .size = {},
         .bold = {},
         .italic = {},
         .after = before,
         .refusal = refused},
        {.name = "0.4 refused",
         .act = [](frame::Form5 &d) { d.F_size->setEditText(u"0.4"_s); },
         .ok = true,
         .stored = false,
         .name_ = {},
         .size = {},
         .bold = {},
         .italic = {},
         .after = before,
         .refusal = refused},
        {.name = "an empty size refused",
         .act = [](frame::Form5 &d) { d.F_size->setEditText(QString()); },
         .ok = true,
         .stored = false,
         .name_ = {},
         .size = {},
         .bold = {},
         .italic = {},
         .after = before,
         .refusal = refused},
        {.name = "a size with a line break refused before the name is written",
         .act =
             [](frame::Form5 &d) {
                 // The name is valid and differs from the file, so an unchanged file proves the
                 // size was checked before anything was written.
                 d.the_font->setText(u"Traditional Arabic"_s);
                 d.F_size->setEditText(u"12\n"_s);
             },
         .ok = true,
         .stored = false,
         .name_ = {},
         .size = {},
         .bold = {},
         .italic = {},
         .after = before,
         .refusal = refused},
        {.name = "a name with a line break refused",
         .act =
             [](frame::Form5 &d) {
                 d.the_font->setText(u"Traditional\nArabic"_s);
                 d.F_size->setEditText(u"12"_s);
             },
         .ok = true,
         .stored = false,
         .name_ = {},
         .size = {},
         .bold = {},
         .italic = {},
         .after = before,
         .refusal = u"اسم الخط غير صحيح ، اكتبه في سطر واحد"_s},
    };
    // Each case rewrites the shipped file and resets the font, so no case sees what an earlier one
    // stored.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(*folder, shippedSettings());
        // Kept byte for byte, so cases that store nothing can prove the file was not touched at
        // all.
        const QByteArray original = contents(settings);
        font = before;
        prompts->clear();
        auto d = fontDialog();
        c.act(*d);
        (c.ok ? d->Command1 : d->Command2)->click();
        // A stored case must also give exactly one success message and leave the dialog Accepted.
        if (c.stored) {
            EXPECT_EQ(fontKey(settings, u"Name"_s), c.name_);
            EXPECT_EQ(fontKey(settings, u"Size"_s), c.size);
            EXPECT_EQ(fontKey(settings, u"Bold"_s), c.bold);
            EXPECT_EQ(fontKey(settings, u"Italic"_s), c.italic);
            ASSERT_EQ(prompts->messages().size(), 1u);
            EXPECT_EQ(prompts->messages()[0].text, u"سيتم اعتماد الاختيارات الحالية عند فتح إطار جديد "_s);
            EXPECT_EQ(prompts->messages()[0].title, u"تمت العملية بنجاح"_s);
            EXPECT_EQ(d->result(), QDialog::Accepted);
        } else {
            // The whole file is compared, so even a partial write or a rewrite with the same keys
            // would fail here.
            EXPECT_EQ(contents(settings), original);
            EXPECT_NE(d->result(), QDialog::Accepted);
        }
        // In refusal cases the refusal must be the only message. A success message as well would
        // make the count 2.
        if (!c.refusal.isEmpty()) {
            ASSERT_EQ(prompts->messages().size(), 1u);
            EXPECT_EQ(prompts->messages()[0].text, c.refusal);
        }
        // The program's font is compared field by field. Refused and cancelled cases must leave it
        // equal to before.
        EXPECT_EQ(font.font_name, c.after.font_name);
        EXPECT_EQ(font.font_size, c.after.font_size);
        EXPECT_EQ(font.font_bold, c.after.font_bold);
        EXPECT_EQ(font.font_italic, c.after.font_italic);
    }
}

TEST_F(FontAboutTest, AnotherFontKeepsThePreviewsBoldAndItalic)
{
    auto d = fontDialog();
    // Bold and italic are set before another font is picked, so the check is whether picking a
    // font keeps the style.
    d->isbold->click();
    d->isitalic->click();
    ASSERT_GT(d->font_list->count(), 0);
    // Picks the last row, which may be a font other than Amiri, to make the dialog take a new
    // family.
    d->font_list->setCurrentRow(d->font_list->count() - 1);
    const QString family = d->font_list->currentItem()->text();
    EXPECT_EQ(d->the_font->text(), family);
    EXPECT_TRUE(d->lblsample->font().bold());
    EXPECT_TRUE(d->lblsample->font().italic());
    // The defaults change the check boxes, and the preview's style with them.
    d->Command3->click();
    EXPECT_TRUE(d->lblsample->font().bold());
    EXPECT_FALSE(d->lblsample->font().italic());
    EXPECT_EQ(d->the_font->text(), u"Traditional Arabic"_s);
}

// A size typed on an Arabic keyboard is the same size: the preview takes it
// and the file holds it in the digits the start-up reads.
TEST_F(FontAboutTest, ASizeInArabicDigitsIsTheSameSize)
{
    // The sizes are typed in Arabic-Indic digits, in extended Arabic-Indic digits, and in a mix
    // with an ASCII digit. Each is stored in ASCII digits.
    const struct
    {
        QString typed;
        QString stored;
        int read;
    } cases[] = {{u"١٨"_s, u"18"_s, 18}, {u"۲۰"_s, u"20"_s, 20}, {u"1٢"_s, u"12"_s, 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        prompts->clear();
        auto d = fontDialog();
        d->F_size->setEditText(c.typed);
        // setEditText does not emit activated, so the signal is raised by hand to make the preview
        // read the typed size.
        Q_EMIT d->F_size->activated(0);
        EXPECT_EQ(d->lblsample->font().pointSizeF(), c.read);
        d->Command1->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(fontKey(settings, u"Size"_s), c.stored);
        EXPECT_EQ(font.font_size, c.read);
    }
}

// Tab into the font list makes a font current without choosing it; only the
// user's own move in the list changes the chosen font.
TEST_F(FontAboutTest, TabbingIntoTheFontListKeepsTheChosenFont)
{
    // At least three families are needed, because rows 1 and 2 are used below.
    ASSERT_GT(QFontDatabase::families().size(), 2);
    const QString listed = QFontDatabase::families().at(1);
    // One name is missing from the list and one stands at row 1. In neither case may tabbing into
    // the list replace it.
    for (const QString &name : {u"A font not installed"_s, listed}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(platform::write_ini(u"Font"_s, u"Name"_s, name, settings));
        auto d = fontDialog();
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        d->the_font->setFocus(Qt::OtherFocusReason);
        // Tabs on until the list has focus. The ASSERT stops the loop if a Tab no longer moves
        // focus, which would otherwise loop forever.
        while (QApplication::focusWidget() != d->font_list) {
            QWidget *before = QApplication::focusWidget();
            QTest::keyClick(before, Qt::Key_Tab);
            ASSERT_NE(QApplication::focusWidget(), before);
        }
        EXPECT_EQ(d->the_font->text(), name);
        d->Command1->click();
        EXPECT_EQ(fontKey(settings, u"Name"_s), name);
        EXPECT_EQ(font.font_name, name);
    }

    // The arrow keys in the list are the user's choice.
    auto d = fontDialog();
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->font_list->setFocus(Qt::TabFocusReason);
    // The last name written is the one at row 1, so the list opens standing on it.
    ASSERT_EQ(d->font_list->currentRow(), 1);
    // Down moves to row 2, and the user's move does change the chosen font.
    QTest::keyClick(d->font_list, Qt::Key_Down);
    EXPECT_EQ(d->the_font->text(), QFontDatabase::families().at(2));
    // A click on the font the list stands at takes it again after a typed name.
    d->the_font->setText(u"typed"_s);
    // Row 2 is already current, so only a click on it, not a change of row, can bring its name
    // back.
    QTest::mouseClick(d->font_list->viewport(), Qt::LeftButton, {},
                      d->font_list->visualItemRect(d->font_list->item(2)).center());
    EXPECT_EQ(d->the_font->text(), QFontDatabase::families().at(2));
}

TEST_F(FontAboutTest, AFailedWriteOfTheSettingsIsToldAndTheDialogStays)
{
    struct Case
    {
        const char *name;
        bool folder; // a folder where the file should be: nothing can be written there
        // Ignored when folder is true.
        rlim_t room; // else a full disk with room for this many bytes of a file
    };
    const std::vector<Case> cases{
        {"a folder in the file's place", true, 0},
        {"a full disk", false, 0},
        {"a disk full after 17 bytes", false, 17},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears a file or a folder left by the previous case. rmdir succeeds only on an empty
        // folder, and the one made by mkpath is empty.
        QFile::remove(settings);
        QDir().rmdir(settings);
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(settings));
        } else {
            writeSettings(*folder, shippedSettings());
        }
        const QByteArray before = contents(settings);
        font = {u"Amiri"_s, 14, 0, 0};
        prompts->clear();
        auto d = fontDialog();
        // The defaults change every value, so OK really has something to write.
        d->Command3->click();
        // The full disk is active only around the OK click. It ends before the messages and the
        // file are read.
        std::optional<FullDisk> full;
        if (!c.folder)
            full.emplace(c.room);
        d->Command1->click();
        full.reset();
        ASSERT_EQ(prompts->messages().size(), 1u);
        // The message names setting.ini alone, never its full path, with the error number on the
        // next line.
        EXPECT_TRUE(prompts->messages()[0].text.startsWith(
            u"تعذر حفظ الإعداد في ملف الإعدادات : setting.ini\nرقم الخطأ : 75\n"_s));
        EXPECT_FALSE(prompts->messages()[0].text.contains(settings));
        EXPECT_NE(prompts->messages()[0].title, u"تمت العملية بنجاح"_s);
        // In the folder case contents() is empty before and after, so the check still holds.
        EXPECT_EQ(contents(settings), before);
        EXPECT_NE(d->result(), QDialog::Accepted);
        // A failed write must leave the program's font as it was, not the defaults.
        EXPECT_EQ(font.font_size, 14);
        EXPECT_EQ(font.font_name, u"Amiri"_s);
    }
}

TEST_F(FontAboutTest, TheAboutBoxAndItsSystemInformation)
{
    struct Case
    {
        const char *name;
        QString configured;
        std::map<QString, QString> onPath;
        bool starts;
        bool started;
    };
    const Case cases[] = {
        {.name = "no tool configured or found",
         .configured = {},
         .onPath = {},
         .starts = true,
         .started = false},
        {.name = "the configured tool cannot start",
         .configured = u"/opt/none/msinfo"_s,
         .onPath = {},
         .starts = false,
         .started = false},
        {.name = "the tool found cannot start",
         .configured = {},
         .onPath = {{u"hardinfo"_s, u"/usr/bin/hardinfo"_s}},
         .starts = false,
         .started = false},
        {.name = "the tool found starts",
         .configured = {},
         .onPath = {{u"hardinfo"_s, u"/usr/bin/hardinfo"_s}},
         .starts = true,
         .started = true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->clear();
        // Each case gets a fresh launcher, so configured, onPath and starts never carry over from
        // the previous case.
        FakeSystemInfoLauncher launcher;
        launcher.configured = c.configured;
        launcher.onPath = c.onPath;
        launcher.starts = c.starts;
        frame::frmAbout box(frame, launcher);
        EXPECT_EQ(box.windowTitle(), u"حول البرنامج"_s);
        EXPECT_EQ(box.lblVersion->text(), u"     الإصدار الأول"_s);
        EXPECT_EQ(box.Label1->text(), u"مكتبة الزمركي "_s);
        box.show();
        box.cmdSysInfo->click();
        // Only a tool that starts leaves no message. A missing tool and a tool that fails both
        // show the same English text with no icon.
        if (c.started) {
            EXPECT_TRUE(prompts->messages().empty());
        } else {
            ASSERT_EQ(prompts->messages().size(), 1u);
            const core::host::Message &m = prompts->messages()[0];
            EXPECT_EQ(m.text, u"System Information Is Unavailable At This Time"_s);
            EXPECT_EQ(m.title, u"مكتبة الزمركي"_s);
            EXPECT_EQ(m.icon, core::host::Icon::None);
            EXPECT_FALSE(m.rightToLeft);
        }
        EXPECT_TRUE(box.isVisible()); // the box stays open either way
        box.cmdOK->click();
        EXPECT_FALSE(box.isVisible());
    }
}

// Both open from the main window's menu, fitted to the screen.
TEST_F(FontAboutTest, BothOpenFromTheMenuFittedToTheScreen)
{
    // 1024/800 and 768/600 both equal 1.28. For example 480 x 352 should come out as about 614 x
    // 451, within 1 pixel.
    fakes->setScreen(desktop::ScreenInfo::make(1024, 768));
    auto w = newWindow();
    struct Case
    {
        QAction *item;
        QString caption;
        QSize designed; // pixels on the 800 x 600 design screen
    };
    const Case cases[] = {
        {w->menu().ifoont, u"تعديل خطوط النص"_s, {480, 352}},
        {w->menu().mnuabout, u"حول البرنامج"_s, {400, 244}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        ASSERT_TRUE(c.item->isEnabled());
        QString caption;
        QSize size;
        // whileModal returns false if no modal window appeared, which fails the check. The caption
        // and size are read while the window is still shown.
        EXPECT_TRUE(whileModal([&c] { c.item->trigger(); },
                               [&](QWidget *shown) {
                                   caption = shown->windowTitle();
                                   size = shown->size();
                               }));
        EXPECT_EQ(caption, c.caption);
        EXPECT_NEAR(size.width(), c.designed.width() * 1.28, 1);
        EXPECT_NEAR(size.height(), c.designed.height() * 1.28, 1);
    }
}
