/*
 * Tests desktop::findLayoutGroup, which picks the keyboard group for a layout id from the group
 * names or from the symbols string. Each case gives the expected zero-based group, or nullopt. It
 * also tests switching and restoring layouts through the XKB backend, which changes nothing when
 * offscreen, and through FakePlatform, which records activations and restores.
 */
#include "desktop/Keyboard.h"
#include "desktop/Services.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kArabic = QStringLiteral("00000401");

struct GroupCase
{
    const char *name;
    QString layoutId;
    QStringList groupNames;
    QString symbols;
    std::optional<int> group;
};

// Lets gtest print a case by its name.
void PrintTo(const GroupCase &c, std::ostream *os)
{
    *os << c.name;
}

class FindLayoutGroupTest : public ::testing::TestWithParam<GroupCase>
{
};

TEST_P(FindLayoutGroupTest, FindsTheConfiguredGroup)
{
    const GroupCase &c = GetParam();
    EXPECT_EQ(desktop::findLayoutGroup(c.layoutId, c.groupNames, c.symbols), c.group);
}

const QString kUsAra = QStringLiteral("pc+us+ara:2+inet(evdev)");

INSTANTIATE_TEST_SUITE_P(
    Groups, FindLayoutGroupTest,
    ::testing::Values(
        GroupCase{"byGroupName", kArabic, {u"English (US)"_s, u"Arabic"_s}, kUsAra, 1},
        GroupCase{
            "byVariantName", kArabic, {u"English (US)"_s, u"Russian"_s, u"Arabic (Buckwalter)"_s}, {}, 2},
        GroupCase{"bySymbolsIndex", kArabic, {}, kUsAra, 1},
        GroupCase{"bySymbolsFirst", kArabic, {}, QStringLiteral("pc+ara+us:2+inet(evdev)"), 0},
        GroupCase{"bySymbolsVariant", kArabic, {}, QStringLiteral("pc+us+ru:2+ara(buckwalter):3"), 2},
        GroupCase{"noArabicGroup",
                  kArabic,
                  {u"English (US)"_s, u"Russian"_s},
                  QStringLiteral("pc+us+ru:2"),
                  std::nullopt},
        GroupCase{"similarSymbolsName", kArabic, {}, QStringLiteral("pc+us+arab:2"), std::nullopt},
        GroupCase{"groupOutOfRange", kArabic, {}, QStringLiteral("pc+us+ara:5"), std::nullopt},
        GroupCase{"unknownLayout",
                  QStringLiteral("00000409"),
                  {u"English (US)"_s, u"Arabic"_s},
                  kUsAra,
                  std::nullopt}),
    [](const auto &testParam) { return std::string(testParam.param.name); });

TEST(KeyboardTest, OffscreenReportsFalseAndHasNothingToUndo)
{
    desktop::XkbKeyboardLayout layout;
    EXPECT_FALSE(layout.activate(kArabic));
    // Offscreen nothing was switched, so there is nothing to undo and restore succeeds.
    EXPECT_TRUE(layout.restore());
}

TEST(KeyboardTest, FakeRestoresTheLayoutBeforeTheFirstSwitch)
{
    desktop::FakePlatform fake;
    fake.keyboard.installed.append(QStringLiteral("00000419"));
    // Activation fails for an id the fake does not list as installed. It succeeds for kArabic and
    // for the id appended above.
    EXPECT_FALSE(desktop::activateKeyboardLayout(QStringLiteral("0000040C")));
    EXPECT_TRUE(desktop::activateKeyboardLayout(kArabic));
    EXPECT_TRUE(desktop::activateKeyboardLayout(QStringLiteral("00000419")));
    EXPECT_EQ(fake.keyboard.active, QStringLiteral("00000419"));
    EXPECT_TRUE(desktop::restoreKeyboardLayout());
    // Restore returns to the layout active before the first switch, not to the one before the
    // last. The three recorded activations match the three calls, the refused one included.
    EXPECT_EQ(fake.keyboard.active, QStringLiteral("00000409"));
    EXPECT_EQ(fake.keyboard.activated.size(), 3u);
    EXPECT_EQ(fake.keyboard.restoreCount, 1);
}

} // namespace
