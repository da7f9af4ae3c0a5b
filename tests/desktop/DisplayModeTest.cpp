/*
 * Checks the display-mode switchers. The XRandr one, when run offscreen, refuses test, apply and
 * restore. The fake returns its configured answers through the base interface and records each
 * call in order.
 */
#include "desktop/DisplayMode.h"

#include <gtest/gtest.h>

namespace {

using desktop::DisplayModeSwitcher;
using ModeTest = DisplayModeSwitcher::Test;

TEST(DisplayModeTest, OffscreenNeverChangesTheDisplay)
{
    desktop::XRandrDisplayModeSwitcher switcher;
    EXPECT_EQ(switcher.test(800, 600, 24), ModeTest::CannotSet);
    EXPECT_FALSE(switcher.apply(800, 600, 24));
    EXPECT_FALSE(switcher.restore(1024, 768, 24));
}

TEST(DisplayModeTest, FakeAnswersAndRecords)
{
    desktop::FakeDisplayModeSwitcher fake;
    fake.testAnswer = ModeTest::RestartNeeded;
    fake.applyResult = false;
    DisplayModeSwitcher &switcher = fake;
    EXPECT_EQ(switcher.test(800, 600, 32), ModeTest::RestartNeeded);
    EXPECT_FALSE(switcher.apply(800, 600, 32));
    // Restore answers true even though applyResult is false, so the fake's restore answer does not
    // follow applyResult.
    EXPECT_TRUE(switcher.restore(1024, 768, 32));
    using Kind = desktop::FakeDisplayModeSwitcher::Kind;
    const std::vector<desktop::FakeDisplayModeSwitcher::Call> expected{
        {Kind::Test, 800, 600, 32}, {Kind::Apply, 800, 600, 32}, {Kind::Restore, 1024, 768, 32}};
    EXPECT_EQ(fake.calls, expected);
}

} // namespace
