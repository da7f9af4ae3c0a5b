/*
 * Checks how a form laid out in twips for an 800 x 600 screen at 96 dpi is fitted to another
 * screen. fitFactors turns ScreenMetrics into horizontal and vertical factors and a dpi factor.
 * fit_screen applies them in place to a window rectangle and a list of ControlGeometry, in one
 * pass or two. fontRule adjusts fonts and tagCorrection adds each Tag's offset. coolBarFit and
 * placeFrame decide the cool-bar outcome and where a top-level frame goes. The Design fixture
 * holds one control of each kind and is rebuilt for every case, because fitting changes it.
 */
#include "core/layout/ScreenFit.h"
#include "core/layout/LayoutStore.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using core::layout::ControlGeometry;
using core::layout::ControlKind;
using core::layout::DesignRect;
using core::layout::ScreenMetrics;

namespace {

// A screen of w x h pixels at the given logical dpi, as the platform reports it.
ScreenMetrics screen(int w, int h, int dpi = 96, double ratio = 1)
{
    ScreenMetrics s;
    // With a device pixel ratio other than 1, a pixel stays 15 twips whatever dpi is given, so the
    // ratio-2 screen at 192 dpi measures like a 96-dpi one. Otherwise 1440 twips make an inch: 96
    // dpi gives 15 twips a pixel, 120 dpi gives 12, and 800 pixels at 120 dpi are 9600 twips.
    s.twipsPerPixelX = s.twipsPerPixelY = ratio != 1 ? 15 : 1440.0 / dpi;
    s.widthTwips = w * s.twipsPerPixelX;
    s.heightTwips = h * s.twipsPerPixelY;
    s.dpiX = dpi;
    s.devicePixelRatio = ratio;
    return s;
}

// A tolerance is needed because two passes multiply by 1.28 and then 0.8, and those products are
// not exact in binary.
void expectRect(const DesignRect &r, const DesignRect &expected)
{
    EXPECT_NEAR(r.left, expected.left, 1e-6);
    EXPECT_NEAR(r.top, expected.top, 1e-6);
    EXPECT_NEAR(r.width, expected.width, 1e-6);
    EXPECT_NEAR(r.height, expected.height, 1e-6);
}

// A small window with one control of each kind.
struct Design
{
    // The order is left, top, width, height in twips.
    DesignRect window{120, 240, 9000, 6000};
    QString windowTag;
    ControlGeometry label, small, line, toolbar, cool, grid, picture, tagged;

    // label and small carry 10 and 8 points, so a shrinking pass shows both branches of fontRule:
    // 10 x 0.8 gives 8, while 8 drops half a point to 7.5.
    Design()
    {
        label.rect = {150, 300, 1500, 450};
        label.fontSize = 10;
        label.fontName = u"Tahoma"_s;
        small.rect = {150, 900, 1500, 300};
        small.fontSize = 8;
        line.kind = ControlKind::Line;
        line.x1 = 300;
        line.y1 = 600;
        line.x2 = 3000;
        line.y2 = 600;
        line.tag = u"W-120"_s; // a line has no width to correct
        toolbar.kind = ControlKind::Toolbar;
        toolbar.rect = {0, 0, 6000, 600};
        toolbar.buttonWidth = 525;
        toolbar.buttonHeight = 450;
        cool.kind = ControlKind::CoolBar;
        cool.rect = {0, 600, 9000, 750};
        cool.bandWidths = {1500, 3000};
        grid.kind = ControlKind::FlexGrid;
        grid.rect = {300, 1500, 6000, 3000};
        grid.fontSize = 9;
        picture.kind = ControlKind::PictureBox;
        picture.rect = {6000, 1500, 1500, 1500};
        tagged.rect = {300, 4800, 1000, 300};
    }

    // These are pointers into this object, so fit_screen's changes land in the members the tests
    // read afterwards.
    std::vector<ControlGeometry *> controls()
    {
        return {&label, &small, &line, &toolbar, &cool, &grid, &picture, &tagged};
    }

    bool fit(qint16 mode, const ScreenMetrics &s, bool no_rescale = false)
    {
        return core::layout::fit_screen(window, windowTag, controls(), mode, s, no_rescale);
    }
};

} // namespace

TEST(ScreenFit, FactorsAndSmallFonts)
{
    struct Case
    {
        const char *name;
        ScreenMetrics screen;
        bool small;
        double horizontal, vertical, dpi;
    };
    // The expected factors are the pixel width over 800 and the pixel height over 600: 1024/800 =
    // 1.28 and 480/600 = 0.8. They count pixels, so 144 dpi still gives 1.28. The dpi factor is
    // 0.8 for a screen that is not small fonts and 1 for one that is.
    const Case cases[] = {
        {"800x600", screen(800, 600), true, 1, 1, 1},
        {"1024x768", screen(1024, 768), true, 1.28, 1.28, 1},
        {"640x480", screen(640, 480), true, 0.8, 0.8, 1},
        {"1280x600", screen(1280, 600), true, 1.6, 1, 1},
        {"800x600 at 120 dpi", screen(800, 600, 120), false, 1, 1, 0.8},
        {"1024x768 at 144 dpi", screen(1024, 768, 144), false, 1.28, 1.28, 0.8},
        // The platform already scales its pixels: nothing is scaled twice.
        {"device pixel ratio 2", screen(1024, 768, 192, 2), true, 1.28, 1.28, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::layout::is_small_fonts(c.screen), c.small);
        const core::layout::FitFactors f = core::layout::fitFactors(c.screen);
        EXPECT_NEAR(f.horizontal, c.horizontal, 1e-6);
        EXPECT_NEAR(f.vertical, c.vertical, 1e-6);
        EXPECT_DOUBLE_EQ(f.dpi, c.dpi);
    }
}

TEST(ScreenFit, FontRule)
{
    struct Case
    {
        double size, factor, expected;
    };
    // A zero size stays zero instead of dropping to -0.5. 8.5 is above the 8-point line, so it is
    // only multiplied: 8.5 x 0.8 = 6.8.
    const Case cases[] = {
        {10, 1.28, 12.8}, {8, 1.28, 10.24},              // growing: every size multiplied
        {10, 0.8, 8},     {8, 0.8, 7.5},                 // shrinking: at most 8 points loses half a point
        {6, 0.8, 5.5},    {8.5, 0.8, 6.8},  {0, 0.8, 0}, // a control without a font keeps none
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        ControlGeometry g;
        g.fontSize = c.size;
        g.fontName = u"Tahoma"_s;
        core::layout::fontRule(g, c.factor);
        EXPECT_NEAR(g.fontSize, c.expected, 1e-9);
        EXPECT_EQ(g.fontName, u"Tahoma"_s); // no "Small Fonts" here: the family stays
    }
}

TEST(ScreenFit, TagCorrections)
{
    struct Case
    {
        QString tag;
        DesignRect expected;
    };
    // The letter L, T, H or W adds its signed number to left, top, height or width. Any tag not of
    // that form leaves the rectangle as it was.
    const DesignRect r{100, 200, 300, 400};
    const Case cases[] = {
        {u"L30"_s, {130, 200, 300, 400}},
        {u"T-20"_s, {100, 180, 300, 400}},
        {u"H15"_s, {100, 200, 300, 415}},
        {u"W-120"_s, {100, 200, 180, 400}},
        {u"W2.5"_s, {100, 200, 302, 400}}, // rounded half to even
        {u"w-120"_s, r},                   // the letter is compared exactly
        {u"X5"_s, r},
        {u"W"_s, r},
        {u"Wabc"_s, r},   // no number: nothing added
        {u"W99999"_s, r}, // beyond a 16-bit number: nothing added
        {QString(), r},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        DesignRect got = r;
        core::layout::tagCorrection(got, c.tag);
        expectRect(got, c.expected);
    }
}

TEST(ScreenFit, OneSizeOfScreenInPlace)
{
    struct Case
    {
        const char *name;
        ScreenMetrics screen;
        DesignRect window, label, tagged, grid;
        double labelFont, smallFont;
    };
    // In place, the window keeps its left and top and only its size is scaled. The tagged
    // control's W-120 is added after scaling: at 1024x768 its width is 1000 x 1.28 - 120 = 1160,
    // and at 640x480 it is 800 - 120 = 680.
    const Case cases[] = {
        {"1024x768",
         screen(1024, 768),
         {120, 240, 11520, 7680},
         {192, 384, 1920, 576},
         {384, 6144, 1160, 384},
         {384, 1920, 7680, 3840},
         12.8,
         10.24},
        {"640x480",
         screen(640, 480),
         {120, 240, 7200, 4800},
         {120, 240, 1200, 360},
         {240, 3840, 680, 240},
         {240, 1200, 4800, 2400},
         8,
         7.5},
        {"1280x600: heights and tops stay",
         screen(1280, 600),
         {120, 240, 14400, 6000},
         {240, 300, 2400, 450},
         {480, 4800, 1480, 300},
         {480, 1500, 9600, 3000},
         16,
         12.8},
        // Pass 1 with factors 1 (only the Tag corrects), pass 2 by 0.8.
        {"800x600 at 120 dpi",
         screen(800, 600, 120),
         {120, 240, 7200, 4800},
         {120, 240, 1200, 360},
         {240, 3840, 704, 240},
         {240, 1200, 4800, 2400},
         8,
         7.5},
        // 8 x 1.28 is above 8 when pass 2 starts: it never loses half a point.
        {"1024x768 at 120 dpi",
         screen(1024, 768, 120),
         {120, 240, 9216, 6144},
         {153.6, 307.2, 1536, 460.8},
         {307.2, 4915.2, 928, 307.2},
         {307.2, 1536, 6144, 3072},
         10.24,
         8 * 1.28 * 0.8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Design d;
        // A control's Tag counts in the first pass only. At 800x600 and 120 dpi the width is (1000
        // - 120) x 0.8 = 704. At 1024x768 and 120 dpi it is (1000 x 1.28 - 120) x 0.8 = 928.
        d.tagged.tag = u"W-120"_s;
        ASSERT_TRUE(d.fit(core::layout::FitInPlace, c.screen));
        expectRect(d.window, c.window);
        expectRect(d.label.rect, c.label);
        expectRect(d.tagged.rect, c.tagged);
        expectRect(d.grid.rect, c.grid);
        EXPECT_NEAR(d.label.fontSize, c.labelFont, 1e-6);
        EXPECT_NEAR(d.small.fontSize, c.smallFont, 1e-6);
        EXPECT_EQ(d.label.fontName, u"Tahoma"_s);
        // A line's ends follow the same factors.
        EXPECT_NEAR(d.line.x2 / 3000, d.grid.rect.width / 6000, 1e-9);
        EXPECT_NEAR(d.line.y1 / 600, d.grid.rect.height / 3000, 1e-9);
    }
}

TEST(ScreenFit, KindsOfControlsOn1024x768)
{
    Design d;
    // At 1024x768 each scaled value is multiplied by 1.28. The line's ends 300 and 3000 become 384
    // and 3840, and the toolbar's buttons of 525 x 450 become 672 x 576.
    ASSERT_TRUE(d.fit(core::layout::FitInPlace, screen(1024, 768)));
    EXPECT_DOUBLE_EQ(d.line.x1, 384);
    EXPECT_DOUBLE_EQ(d.line.x2, 3840);
    EXPECT_DOUBLE_EQ(d.line.y2, 768);
    EXPECT_DOUBLE_EQ(d.toolbar.buttonWidth, 672);
    EXPECT_DOUBLE_EQ(d.toolbar.buttonHeight, 576);
    expectRect(d.toolbar.rect, {0, 0, 7680, 768});
    // The cool bar keeps its width and left edge, its height and top grow.
    expectRect(d.cool.rect, {0, 768, 9000, 960});
    EXPECT_EQ(d.cool.bandWidths, (std::vector<double>{1500, 3000}));
    expectRect(d.picture.rect, {7680, 1920, 1920, 1920});
    EXPECT_DOUBLE_EQ(d.grid.fontSize, 9 * 1.28);

    // In the dpi pass the cool bar is scaled like any other control.
    Design large;
    // The first pass leaves the cool bar's width at 9000. The second multiplies all four of its
    // values by 0.8, width included.
    ASSERT_TRUE(large.fit(core::layout::FitInPlace, screen(1024, 768, 120)));
    expectRect(large.cool.rect, {0, 768 * 0.8, 9000 * 0.8, 960 * 0.8});
}

TEST(ScreenFit, ModesNoRescaleAndTheDesignScreen)
{
    struct Case
    {
        const char *name;
        ScreenMetrics screen;
        qint16 mode;
        bool no_rescale;
        bool fitted;
        DesignRect window;
        double labelWidth;
    };
    // Fill-screen puts the window at the origin with the screen's whole size in twips (1024 x 15 =
    // 15360, 800 x 12 = 9600), without the Tag's H30, and still scales the controls. Mode 1 scales
    // the controls but leaves the window. no_rescale and the 800x600 96-dpi screen both return
    // false and change nothing.
    const Case cases[] = {
        {.name = "fill the screen",
         .screen = screen(1024, 768),
         .mode = core::layout::FitFillScreen,
         .no_rescale = false,
         .fitted = true,
         .window = {0, 0, 15360, 11520},
         .labelWidth = 1920},
        {.name = "fill the screen at 120 dpi",
         .screen = screen(800, 600, 120),
         .mode = core::layout::FitFillScreen,
         .no_rescale = false,
         .fitted = true,
         .window = {0, 0, 9600, 7200},
         .labelWidth = 1200},
        {.name = "another mode: the window stays",
         .screen = screen(1024, 768),
         .mode = 1,
         .no_rescale = false,
         .fitted = true,
         .window = {120, 240, 9000, 6000},
         .labelWidth = 1920},
        {.name = "no_rescale",
         .screen = screen(1024, 768),
         .mode = core::layout::FitInPlace,
         .no_rescale = true,
         .fitted = false,
         .window = {120, 240, 9000, 6000},
         .labelWidth = 1500},
        {.name = "the design screen",
         .screen = screen(800, 600),
         .mode = core::layout::FitInPlace,
         .no_rescale = false,
         .fitted = false,
         .window = {120, 240, 9000, 6000},
         .labelWidth = 1500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Design d;
        d.windowTag = u"H30"_s;
        EXPECT_EQ(d.fit(c.mode, c.screen, c.no_rescale), c.fitted);
        expectRect(d.window, c.window);
        EXPECT_NEAR(d.label.rect.width, c.labelWidth, 1e-6);
    }
    // Mode 0 corrects the window by its Tag after scaling, in each pass.
    Design d;
    d.windowTag = u"H30"_s;
    d.fit(core::layout::FitInPlace, screen(1024, 768));
    // One pass: 6000 x 1.28 = 7680, then H30 gives 7710.
    EXPECT_DOUBLE_EQ(d.window.height, 6000 * 1.28 + 30);
    Design dpi;
    dpi.windowTag = u"H30"_s;
    dpi.fit(core::layout::FitInPlace, screen(800, 600, 120));
    // Two passes. The first has factor 1, so only H30 is added (6030). The second multiplies by
    // 0.8 and adds H30 again: 4824 + 30 = 4854.
    EXPECT_DOUBLE_EQ(dpi.window.height, (6000 + 30) * 0.8 + 30);
}

TEST(ScreenFit, CoolBarOnEachScreen)
{
    struct Case
    {
        const char *name;
        ScreenMetrics screen;
        bool no_rescale;
        core::layout::CoolBarFit expected;
    };
    // Only 1024x768 gets wide bands, 640x480 a warning, and both 800x600 and 1280x1024 nothing. A
    // 120-dpi screen is judged by its twips over 15. So 1280x960 is 15360 / 15 = 1024 wide and
    // counts as 1024x768, 800x600 counts as 640x480, and 1024x768 counts as about 819 wide.
    const Case cases[] = {
        {"1024x768", screen(1024, 768), false, core::layout::CoolBarFit::WideBands},
        {"640x480", screen(640, 480), false, core::layout::CoolBarFit::Warning},
        {"800x600", screen(800, 600), false, core::layout::CoolBarFit::Nothing},
        {"1280x1024", screen(1280, 1024), false, core::layout::CoolBarFit::Nothing},
        {"no_rescale", screen(1024, 768), true, core::layout::CoolBarFit::Nothing},
        // Counted at 15 twips a pixel whatever the dpi.
        {"1280x960 at 120 dpi", screen(1280, 960, 120), false, core::layout::CoolBarFit::WideBands},
        {"800x600 at 120 dpi", screen(800, 600, 120), false, core::layout::CoolBarFit::Warning},
        {"1024x768 at 120 dpi", screen(1024, 768, 120), false, core::layout::CoolBarFit::Nothing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::layout::coolBarFit(c.screen, c.no_rescale), c.expected);
    }
}

// A top-level window's design is its frame: title bar and borders come out
// of the designed size, and the frame stays inside the screen's room.
TEST(ScreenFit, AFrameSizedWindowStaysOnTheScreen)
{
    struct Case
    {
        const char *name;
        QRect design;
        QMargins margins;
        QRect available;
        QPoint framePos;
        QSize client;
    };
    // With these margins the client loses 2 pixels in width and 26 in height, so an 800 x 600
    // frame leaves 798 x 574.
    const QMargins openbox(1, 22, 1, 4);
    // A frame that runs past the available room is moved back inside it: 500 + 800 is past 1024,
    // so its left becomes 224, and 200 + 600 is past 768, so its top becomes 168. A frame larger
    // than the room shrinks to it, so 640 x 480 leaves 638 x 454. An empty available rectangle
    // keeps the designed position.
    const Case cases[] = {
        {"800x600 on 800x600", {0, 0, 800, 600}, openbox, {0, 0, 800, 600}, {0, 0}, {798, 574}},
        {"1024x768 filled", {0, 0, 1024, 768}, openbox, {0, 0, 1024, 768}, {0, 0}, {1022, 742}},
        {"no frame yet", {0, 0, 800, 600}, {}, {0, 0, 800, 600}, {0, 0}, {800, 600}},
        {"a panel at the top", {0, 0, 1024, 768}, openbox, {0, 30, 1024, 738}, {0, 30}, {1022, 712}},
        {"larger than the screen", {0, 0, 800, 600}, openbox, {0, 0, 640, 480}, {0, 0}, {638, 454}},
        {"beyond the right edge", {500, 200, 800, 600}, openbox, {0, 0, 1024, 768}, {224, 168}, {798, 574}},
        {"no room known", {10, 20, 800, 600}, openbox, {}, {10, 20}, {798, 574}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const core::layout::FramePlacement p = core::layout::placeFrame(c.design, c.margins, c.available);
        EXPECT_EQ(p.framePos, c.framePos);
        EXPECT_EQ(p.client, c.client);
    }
}
