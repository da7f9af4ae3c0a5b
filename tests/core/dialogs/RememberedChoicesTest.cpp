/*
 * Tests RememberedChoices, which saves a dialog's two combo positions and two option codes under a
 * named section of an ini file. restore reads them back, checking each position against the list
 * sizes given. A save must change the file wholly or not at all, which a size-limited write
 * checks. The free functions map a dialog's option-button states to the stored codes.
 */
#include "core/dialogs/RememberedChoices.h"
#include "platform/IniFile.h"
#include "support/FullDisk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RememberedChoicesTest : public testing::Test
{
protected:
    // Each test gets a new temporary directory, removed with the fixture, so no settings file
    // carries over between tests.
    QString file() const { return m_dir.filePath(QStringLiteral("setting.ini")); }
    void write(const QString &key, const QString &value)
    {
        // In a void helper a failed ASSERT returns only from the helper; the calling test goes on.
        ASSERT_TRUE(platform::write_ini(QStringLiteral("fast"), key, value, file()));
    }
    QTemporaryDir m_dir;
};

TEST_F(RememberedChoicesTest, RestoredPositions)
{
    struct Case
    {
        const char *combo1; // nullptr: key missing
        const char *combo2;
        int scopes;
        int books;
        int expect1;
        int expect2;
    };
    // With 9 scopes and 5 books, an unusable combo1 falls back to 0 and an unusable combo2 to -1.
    // So "4" gives 0, since only positions 0 to 3 are restored, and book "5" gives -1, since 5 is
    // not below 5. Surrounding spaces are trimmed, so " 2 " gives 2.
    const std::vector<Case> cases = {
        {"3", "2", 9, 5, 3, 2},          {"0", "-1", 9, 5, 0, -1},
        {"-1", "0", 9, 5, -1, 0},                                   // no scope chosen
        {"4", "4", 9, 5, 0, 4},                                     // only the first four scopes are restored
        {"8", "5", 9, 5, 0, -1},                                    // a book position the list lacks
        {"2", "x", 2, 5, 0, -1},                                    // a scope position the list lacks
        {nullptr, nullptr, 9, 5, 0, -1}, {"x", "1.5", 9, 5, 0, -1}, // not numeric
        {" 2 ", " 1 ", 9, 5, 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.combo1 ? c.combo1 : "<none>") << " / " << (c.combo2 ? c.combo2 : "<none>"));
        // The file is removed before each case, so keys from an earlier case cannot be read.
        QFile::remove(file());
        if (c.combo1)
            write(QStringLiteral("combo1"), QString::fromUtf8(c.combo1));
        if (c.combo2)
            write(QStringLiteral("combo2"), QString::fromUtf8(c.combo2));
        const core::dialogs::Choices r =
            core::dialogs::RememberedChoices(QStringLiteral("fast"), file()).restore(c.scopes, c.books);
        EXPECT_EQ(r.combo1, c.expect1);
        EXPECT_EQ(r.combo2, c.expect2);
    }
}

TEST_F(RememberedChoicesTest, KeysWrittenInOrderAndEmptyOptionsLeftOut)
{
    const core::dialogs::RememberedChoices advance(QStringLiteral("advance"), file());
    // The fields are given in the order combo1, combo2, moamel, noo.
    ASSERT_TRUE(advance.save({3, 1, QStringLiteral("wa"), QStringLiteral("mo")}));
    const core::dialogs::RememberedChoices near(QStringLiteral("near"), file());
    ASSERT_TRUE(near.save({-1, -1, QString(), QString()}));

    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Sections follow in the order they were saved, lines end in a bare \n, and empty option texts
    // write no key at all.
    EXPECT_EQ(text, QStringLiteral(
                        "[advance]\ncombo1=3\ncombo2=1\nmoamel=wa\nnoo=mo\n[near]\ncombo1=-1\ncombo2=-1\n"));

    // Only the option texts are read back here; the positions were checked in the text above.
    const core::dialogs::Choices back = advance.restore(9, 5);
    EXPECT_EQ(back.moamel, QStringLiteral("wa"));
    EXPECT_EQ(back.noo, QStringLiteral("mo"));
}

// The section goes in whole or not at all: with room for a file of the old
// size only, the new scope and book (same size) must not go in without the
// options that make the file longer.
TEST_F(RememberedChoicesTest, ASaveThatFailsChangesNothing)
{
    // The existing file uses CRLF line ends and has an unrelated section first; the failed save
    // must leave every byte as it was.
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray before(
        "[Font]\r\nName=Amiri\r\n[advance]\r\ncombo1=1\r\ncombo2=0\r\n[near]\r\nnoo=any\r\n");
    f.write(before);
    f.close();

    const core::dialogs::RememberedChoices advance(QStringLiteral("advance"), file());
    QString error;
    bool saved = true;
    {
        // The limit stays in force only while full is in scope, so it is lifted before the file is
        // read back.
        const FullDisk full(rlim_t(before.size()));
        ASSERT_TRUE(full.active());
        saved = advance.save({2, 3, QStringLiteral("wa"), QStringLiteral("mo")}, &error);
    }
    EXPECT_FALSE(saved);
    // A failed save reports its cause through the error out-parameter.
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST(ChoiceTexts, EachDialogsOptions)
{
    // Each pair of option buttons maps to a stored code, and none chosen gives an empty text,
    // which save leaves out.
    EXPECT_EQ(core::dialogs::moamelText(true, false), QStringLiteral("aw"));
    EXPECT_EQ(core::dialogs::moamelText(false, true), QStringLiteral("wa"));
    EXPECT_EQ(core::dialogs::moamelText(false, false), QString());
    EXPECT_EQ(core::dialogs::advancedNooText(true, false), QStringLiteral("la"));
    EXPECT_EQ(core::dialogs::advancedNooText(false, true), QStringLiteral("mo"));
    // The fast dialog's Option1 is the exact one: its mapping is the reverse of the advanced dialog's.
    EXPECT_EQ(core::dialogs::fastNooText(true, false), QStringLiteral("mo"));
    EXPECT_EQ(core::dialogs::fastNooText(false, true), QStringLiteral("la"));
    EXPECT_EQ(core::dialogs::fastNooText(false, false), QString());
    // The near dialog has three direction buttons, tried one at a time, with none chosen giving an
    // empty text.
    EXPECT_EQ(core::dialogs::nearNooText(true, false, false), QStringLiteral("any"));
    EXPECT_EQ(core::dialogs::nearNooText(false, true, false), QStringLiteral("before"));
    EXPECT_EQ(core::dialogs::nearNooText(false, false, true), QStringLiteral("next"));
    EXPECT_EQ(core::dialogs::nearNooText(false, false, false), QString());
}

} // namespace
