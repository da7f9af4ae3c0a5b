/*
 * Tests screen metrics. A ScreenInfo given to setScreenOverride replaces the primary-screen
 * readings that currentScreen otherwise returns, and the twips/pixel conversions follow whichever
 * screen is current. Twips per pixel is 1440 divided by dpi: 15 at the default, 12 at 120 dpi, 10
 * at 144 dpi. A screen's twip size is its pixel size times that, for example 1024 × 15 = 15360.
 * The override is global state, so each test or fixture clears it again. FakePlatform installs an
 * override together with fake display and keyboard services, and all three are put back when it is
 * destroyed.
 */
#include "desktop/Screen.h"
#include "desktop/Services.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

using desktop::ScreenInfo;

struct ScreenCase
{
    const char *name;
    ScreenInfo screen;
    int widthTwips;
    int heightTwips;
    double twipsPerPixel;
};

void PrintTo(const ScreenCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScreenOverrideTest : public ::testing::TestWithParam<ScreenCase>
{
protected:
    // Clears the global override so later tests see the real primary screen.
    void TearDown() override { desktop::setScreenOverride(std::nullopt); }
};

TEST_P(ScreenOverrideTest, SizesAndConversions)
{
    const ScreenCase &c = GetParam();
    // currentScreen must return exactly the override it was given.
    desktop::setScreenOverride(c.screen);
    const ScreenInfo screen = desktop::currentScreen();
    EXPECT_EQ(screen, c.screen);
    EXPECT_EQ(screen.widthTwips(), c.widthTwips);
    EXPECT_EQ(screen.heightTwips(), c.heightTwips);
    EXPECT_DOUBLE_EQ(screen.twipsPerPixelX, c.twipsPerPixel);
    EXPECT_DOUBLE_EQ(screen.twipsPerPixelY, c.twipsPerPixel);

    // One inch is dpi pixels, and the screen's twips come back as its pixels.
    EXPECT_EQ(desktop::twipsToPixelsX(1440), static_cast<int>(screen.dpiX));
    EXPECT_EQ(desktop::twipsToPixelsY(1440), static_cast<int>(screen.dpiY));
    EXPECT_EQ(desktop::twipsToPixelsX(c.widthTwips), c.screen.widthPx);
    EXPECT_EQ(desktop::twipsToPixelsY(c.heightTwips), c.screen.heightPx);
    EXPECT_EQ(desktop::pixelsToTwipsX(c.screen.widthPx), c.widthTwips);
    EXPECT_EQ(desktop::pixelsToTwipsY(c.screen.heightPx), c.heightTwips);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenOverrideTest,
    ::testing::Values(ScreenCase{"s1024x768", ScreenInfo::make(1024, 768), 15360, 11520, 15.0},
                      ScreenCase{"s800x600", ScreenInfo::make(800, 600), 12000, 9000, 15.0},
                      ScreenCase{"s800x480", ScreenInfo::make(800, 480), 12000, 7200, 15.0},
                      // At 120 dpi the start-up's fixed divisor 15 sees 640 x 480.
                      ScreenCase{"s800x600at120", ScreenInfo::make(800, 600, 120), 9600, 7200, 12.0},
                      ScreenCase{"s1024x768at144", ScreenInfo::make(1024, 768, 144, 32), 10240, 7680, 10.0}),
    [](const auto &testParam) { return std::string(testParam.param.name); });

TEST(ScreenTest, ConversionsRoundToNearest)
{
    // At 120 dpi one pixel is 12 twips, so 17 twips is 1.42 pixels and 18 twips 1.5.
    desktop::setScreenOverride(ScreenInfo::make(800, 600, 120));
    EXPECT_EQ(desktop::twipsToPixelsX(17), 1); // 1.42
    // The half rounds up, to 2.
    EXPECT_EQ(desktop::twipsToPixelsX(18), 2); // 1.5
    // Negative values convert too: -120 / 12 = -10.
    EXPECT_EQ(desktop::twipsToPixelsY(-120), -10);
    // This test has no fixture to clear the override, so it does so itself.
    desktop::setScreenOverride(std::nullopt);
}

TEST(ScreenTest, WithoutOverrideFollowsThePrimaryScreen)
{
    // Setting and then clearing an override must leave nothing of it behind.
    desktop::setScreenOverride(ScreenInfo::make(1024, 768));
    desktop::setScreenOverride(std::nullopt);
    const QScreen *qscreen = QGuiApplication::primaryScreen();
    ASSERT_NE(qscreen, nullptr);
    const ScreenInfo screen = desktop::currentScreen();
    EXPECT_EQ(screen.widthPx, qscreen->geometry().width());
    EXPECT_EQ(screen.heightPx, qscreen->geometry().height());
    EXPECT_DOUBLE_EQ(screen.dpiX, qscreen->logicalDotsPerInchX());
    // Without an override, twips per pixel still satisfies twips-per-pixel × dpi = 1440 on both
    // axes.
    EXPECT_DOUBLE_EQ(screen.twipsPerPixelX * screen.dpiX, 1440.0);
    EXPECT_DOUBLE_EQ(screen.twipsPerPixelY * screen.dpiY, 1440.0);
    EXPECT_GT(screen.colourDepth, 0);
}

TEST(ScreenTest, FakePlatformPutsEverythingBack)
{
    // The addresses and screen are taken before the fake exists, to compare after it is gone.
    desktop::DisplayModeSwitcher *realSwitcher = &desktop::displayModeSwitcher();
    desktop::KeyboardLayout *realKeyboard = &desktop::keyboardLayout();
    const ScreenInfo realScreen = desktop::currentScreen();
    {
        desktop::FakePlatform fake(ScreenInfo::make(1024, 768, 120));
        EXPECT_EQ(&desktop::displayModeSwitcher(), &fake.display);
        EXPECT_EQ(&desktop::keyboardLayout(), &fake.keyboard);
        EXPECT_EQ(desktop::currentScreen(), ScreenInfo::make(1024, 768, 120));
        // setScreen changes the override while the fake is alive.
        fake.setScreen(ScreenInfo::make(800, 480));
        EXPECT_EQ(desktop::currentScreen().heightPx, 480);
    }
    // Leaving the scope destroys the fake, which restores both services and the previous screen.
    EXPECT_EQ(&desktop::displayModeSwitcher(), realSwitcher);
    EXPECT_EQ(&desktop::keyboardLayout(), realKeyboard);
    EXPECT_EQ(desktop::currentScreen(), realScreen);
}

} // namespace
