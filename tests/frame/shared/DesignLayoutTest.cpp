/*
 * Checks that a design layout, which holds sizes in twips, places its window and controls in
 * pixels at the twips per pixel of the faked screen, and that fit_screen stretches an applied
 * window only in some modes. Each case sets the screen through the fixture before apply or
 * fit_screen runs, because the result depends on the screen at that moment.
 */
#include "frame/shared/DesignLayout.h"
#include "desktop/Services.h"

#include <QFrame>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using shared::DesignLayout;

namespace {

// A pretended screen, put back after each test.
class DesignLayoutTest : public ::testing::Test
{
protected:
    // Every setScreen on this object changes the screen the layout code sees, so within a test the
    // order of setScreen and apply decides the result.
    desktop::FakePlatform fakes;
};

} // namespace

TEST_F(DesignLayoutTest, TwipsBecomePixelsAtTheScreensTwipsPerPixel)
{
    QWidget window;
    auto *label = new QLabel(&window);
    auto *line = new QFrame(&window);
    auto *bar = new QToolBar(&window);
    auto *button = new QToolButton(bar);
    auto *band1 = new QWidget(&window);
    auto *band2 = new QWidget(&window);
    auto *cool = new QWidget(&window);
    DesignLayout layout(&window);
    layout.setWindow({0, 0, 9000, 6000}, QStringLiteral("W-120"));
    layout.add(QStringLiteral("Label1"), label, {150, 300, 1500, 450}, 12).tag = QStringLiteral("L30");
    // The line runs from x 3000 back to x 150. Its geometry starts at the smaller x, and its width
    // is the right end in pixels less the left end in pixels: at 120 dpi, 250 - 13 = 237. Its
    // height is 1.
    layout.addLine(QStringLiteral("Line1"), line, 3000, 600, 150, 600);
    // The last two numbers are the button size in twips: 525 by 450 becomes 35 by 30 at 96 dpi.
    layout.addToolbar(QStringLiteral("Toolbar1"), bar, {0, 0, 6000, 600}, 525, 450);
    // Only the second band's width, 3000 twips, is checked: 3000 / 15 = 200 pixels at 96 dpi.
    layout.addCoolBar(QStringLiteral("CoolBar1"), cool, {0, 600, 9000, 750}, {band1, band2}, {1500, 3000});
    EXPECT_EQ(DesignLayout::of(&window), &layout);
    EXPECT_EQ(layout.control(QStringLiteral("Label1"))->tag, QStringLiteral("L30"));
    EXPECT_EQ(layout.control(QStringLiteral("nothing")), nullptr);

    struct Case
    {
        int dpi;
        QSize window;
        QRect label;
        QRect line;
        QSize button;
        int band2;
    };
    // At 96 dpi a pixel is 15 twips and at 120 dpi it is 12, so 9000 becomes 600 and then 750.
    // Halves round up: 450 / 12 = 37.5 gives 38.
    const Case cases[] = {
        {96, {600, 400}, {10, 20, 100, 30}, {10, 40, 190, 1}, {35, 30}, 200},
        {120, {750, 500}, {13, 25, 125, 38}, {13, 50, 237, 1}, {44, 38}, 250},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dpi);
        fakes.setScreen(desktop::ScreenInfo::make(800, 600, c.dpi));
        // apply runs again on the same layout for each case, so the 120 dpi result has to come
        // from the twips and not from the previous pixels.
        layout.apply();
        EXPECT_EQ(window.size(), c.window);
        EXPECT_EQ(label->geometry(), c.label);
        EXPECT_EQ(line->geometry(), c.line);
        EXPECT_EQ(button->size(), c.button);
        EXPECT_EQ(band2->width(), c.band2);
        // The font point size keeps its design value of 12 at both resolutions.
        EXPECT_EQ(label->font().pointSizeF(), 12.0);
    }
}

TEST_F(DesignLayoutTest, FillScreenModeStretchesTheWindow)
{
    struct Case
    {
        const char *name;
        desktop::ScreenInfo screen;
        bool no_rescale;
        qint16 mode;
        QRect expected;
    };
    const QRect design(0, 0, 800, 600);
    const Case cases[] = {
        {"1024x768", desktop::ScreenInfo::make(1024, 768), false, 2, {0, 0, 1024, 768}},
        {"1280x600", desktop::ScreenInfo::make(1280, 600), false, 2, {0, 0, 1280, 600}},
        {"800x600 at 120 dpi", desktop::ScreenInfo::make(800, 600, 120), false, 2, {0, 0, 800, 600}},
        {"no_rescale", desktop::ScreenInfo::make(1024, 768), true, 2, design},
        {"the design screen", desktop::ScreenInfo::make(800, 600), false, 2, design},
        {"another mode", desktop::ScreenInfo::make(1024, 768), false, 1, design},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same 800 by 600 pixel window: 12000 / 15 by 9000 / 15 at 96
        // dpi.
        fakes.setScreen(desktop::ScreenInfo::make(800, 600));
        QWidget window;
        DesignLayout layout(&window);
        layout.setWindow({0, 0, 12000, 9000});
        layout.apply();
        window.move(0, 0);
        fakes.setScreen(c.screen);
        // In these cases the window fills the screen only with mode 2 and no_rescale false;
        // otherwise it keeps its design rectangle.
        shared::fit_screen(&window, c.mode, c.no_rescale);
        EXPECT_EQ(QRect(window.pos(), window.size()), c.expected);
    }
}
