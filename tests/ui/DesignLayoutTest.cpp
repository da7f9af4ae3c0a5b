/*
 * Tests ui::DesignLayout, which places widgets from designs measured in twips, together with the
 * screen-fitting calls fit_screen, fit_coolbar and on_form_resize and the LayoutStore that records
 * a window class's design. A FakePlatform fixture member supplies the screen. Each case sets a
 * screen size and dpi, applies or fits the layout, then compares pixel geometry and font sizes.
 * FittedWindow, BoxRow and TwoPanes build recurring windows: labels with fonts, a row of boxes
 * with go buttons, and a text pane above a pane of whole lines.
 */
#include "ui/DesignLayout.h"
#include "core/layout/LayoutStore.h"
#include "desktop/Services.h"
#include "ui/Prompts.h"
#include "ui/ScreenFitting.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using ui::DesignLayout;

namespace {

// A pretended screen, put back after each test.
class DesignLayoutTest : public ::testing::Test
{
protected:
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
    // At 96 dpi the 9000 x 6000 twip window is 600 x 400 pixels, at 15 twips per pixel.
    layout.setWindow({0, 0, 9000, 6000}, QStringLiteral("W-120"));
    layout.add(QStringLiteral("Label1"), label, {150, 300, 1500, 450}, 12).tag = QStringLiteral("L30");
    layout.addLine(QStringLiteral("Line1"), line, 3000, 600, 150, 600);
    layout.addToolbar(QStringLiteral("Toolbar1"), bar, {0, 0, 6000, 600}, 525, 450);
    layout.addCoolBar(QStringLiteral("CoolBar1"), cool, {0, 600, 9000, 750}, {band1, band2}, {1500, 3000});
    // of() finds the layout from its window, and control() gives nullptr for a name never added.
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
    // At 96 dpi (15 twips per pixel) the label {150, 300, 1500, 450} becomes {10, 20, 100, 30}. At
    // 120 dpi (12 twips per pixel) it becomes {12.5, 25, 125, 37.5}, rounded to {13, 25, 125, 38}.
    // The line from x 3000 to 150 spans 10 to 200 and is one pixel high. The 525 x 450 button
    // gives 35 x 30 and then 44 x 38, and band 2's 3000 twips gives 200 and then 250.
    const Case cases[] = {
        {96, {600, 400}, {10, 20, 100, 30}, {10, 40, 190, 1}, {35, 30}, 200},
        {120, {750, 500}, {13, 25, 125, 38}, {13, 50, 237, 1}, {44, 38}, 250},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dpi);
        fakes.setScreen(desktop::ScreenInfo::make(800, 600, c.dpi));
        layout.apply();
        EXPECT_EQ(window.size(), c.window);
        EXPECT_EQ(label->geometry(), c.label);
        EXPECT_EQ(line->geometry(), c.line);
        EXPECT_EQ(button->size(), c.button);
        EXPECT_EQ(band2->width(), c.band2);
        // The font keeps its 12 points at either dpi.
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
    // Mode 2 stretches the window over a larger screen, including 1280 x 600 where only the width
    // grows. On 800 x 600 at 120 dpi the result equals the screen. no_rescale, the design's own
    // screen and mode 1 all leave the 800 x 600 design in place.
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
        // Applying on the 800 x 600 design screen first gives a window of 800 x 600 before the
        // screen changes.
        fakes.setScreen(desktop::ScreenInfo::make(800, 600));
        QWidget window;
        DesignLayout layout(&window);
        layout.setWindow({0, 0, 12000, 9000});
        layout.apply();
        window.move(0, 0);
        fakes.setScreen(c.screen);
        ui::fit_screen(&window, c.mode, c.no_rescale);
        EXPECT_EQ(QRect(window.pos(), window.size()), c.expected);
    }
}

// The main window's design is its frame: with a window manager's title bar
// and borders, fill-screen mode puts the whole frame on the screen, and a
// frame that becomes known only after showing places the window again.
TEST_F(DesignLayoutTest, AFrameSizedWindowKeepsItsTitleBarAndStatusBarOnTheScreen)
{
    // These are the pretended frame margins (left 1, top 22, right 1, bottom 4). Frame 800 x 600
    // leaves a client of 798 x 574.
    const QMargins openbox(1, 22, 1, 4);
    struct Case
    {
        const char *name;
        desktop::ScreenInfo screen;
        bool fit;
        QPoint pos;
        QSize client;
    };
    desktop::ScreenInfo panel = desktop::ScreenInfo::make(1024, 768);
    panel.available = QRect(0, 0, 1024, 740);
    // Fill-screen on 1024 x 768 gives 1022 x 742. A panel leaving 740 available pixels gives 740 -
    // 26 = 714. On 640 x 480 the frame ends up at the screen's size (client 638 x 454) even
    // without fitting.
    const Case cases[] = {
        {"800x600, not fitted", desktop::ScreenInfo::make(800, 600), false, {0, 0}, {798, 574}},
        {"1024x768, fill-screen mode", desktop::ScreenInfo::make(1024, 768), true, {0, 0}, {1022, 742}},
        {"1024x768 with a panel", panel, true, {0, 0}, {1022, 714}},
        {"640x480, not fitted", desktop::ScreenInfo::make(640, 480), false, {0, 0}, {638, 454}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        desktop::setFrameMarginsOverride(openbox);
        fakes.setScreen(c.screen);
        QWidget window;
        DesignLayout layout(&window);
        layout.setWindow({0, 0, 12000, 9000});
        layout.setFrameSized();
        layout.applyWindow();
        if (c.fit)
            ui::fit_screen(&window, core::layout::FitFillScreen, false);
        EXPECT_EQ(window.pos(), c.pos);
        EXPECT_EQ(window.size(), c.client);
    }

    // Shown before the window manager framed it: placed again once it has.
    desktop::setFrameMarginsOverride(QMargins());
    // With no margins known yet, the whole 800 x 600 goes to the client.
    fakes.setScreen(desktop::ScreenInfo::make(800, 600));
    QWidget window;
    DesignLayout layout(&window);
    layout.setWindow({0, 0, 12000, 9000});
    layout.setFrameSized();
    layout.applyWindow();
    EXPECT_EQ(window.size(), QSize(800, 600));
    desktop::setFrameMarginsOverride(openbox);
    QMoveEvent moved(QPoint(1, 22), QPoint(0, 0));
    // A move after the margins become known sizes the window again, down to the 798 x 574 client.
    QCoreApplication::sendEvent(&window, &moved);
    EXPECT_EQ(window.size(), QSize(798, 574));
    // The user's own size stays while the frame is unchanged.
    window.resize(500, 400);
    QCoreApplication::sendEvent(&window, &moved);
    EXPECT_EQ(window.size(), QSize(500, 400));
    // Clearing the override keeps the pretended frame out of the tests that follow.
    desktop::setFrameMarginsOverride(std::nullopt);
}

namespace {

// A window of 9000 x 6000 twips with a label of the platform's font (9
// points here), a pane with its own 10-point font and a label whose Tag
// corrects its width.
struct FittedWindow
{
    // At 96 dpi the design gives a 600 x 400 window, the label at {10, 20, 100, 30} and the tagged
    // label at {20, 320, 100, 20}.
    QWidget window;
    QLabel *label = new QLabel(&window);
    QLabel *pane = new QLabel(&window);
    QLabel *tagged = new QLabel(&window);
    DesignLayout layout{&window};

    explicit FittedWindow(const QString &name = QStringLiteral("TestForm"))
    {
        window.setObjectName(name);
        QFont nine = window.font();
        nine.setPointSizeF(9);
        window.setFont(nine);
        layout.setWindow({0, 0, 9000, 6000});
        layout.add(QStringLiteral("label"), label, {150, 300, 1500, 450});
        layout.add(QStringLiteral("pane"), pane, {600, 900, 6000, 3000}, 10);
        layout.add(QStringLiteral("tagged"), tagged, {300, 4800, 1500, 300}).tag = QStringLiteral("W-120");
        layout.apply();
    }
};

} // namespace

TEST_F(DesignLayoutTest, FittingInPlaceScalesTheWindowItsControlsAndTheirFonts)
{
    struct Case
    {
        const char *name;
        desktop::ScreenInfo screen;
        bool no_rescale;
        QSize window;
        QRect label, tagged;
        double labelFont, paneFont;
    };
    // Scaling is by screen width over 800: 1.28 and 0.8. The label goes from 12.8, 25.6, 128, 38.4
    // to {13, 26, 128, 38}, with font 9 x 1.28. The tag W-120 takes 8 pixels (120 twips at 15 per
    // pixel) off the scaled width: 128 - 8 = 120 and 80 - 8 = 72. With no_rescale nothing changes,
    // the tag included.
    const Case cases[] = {
        {"1024x768",
         desktop::ScreenInfo::make(1024, 768),
         false,
         {768, 512},
         {13, 26, 128, 38},
         {26, 410, 120, 26},
         9 * 1.28,
         12.8},
        // The platform's 9 points are above 8: multiplied; the pane's 10 become 8.
        {"640x480",
         desktop::ScreenInfo::make(640, 480),
         false,
         {480, 320},
         {8, 16, 80, 24},
         {16, 256, 72, 16},
         7.2,
         8},
        {"no_rescale",
         desktop::ScreenInfo::make(1024, 768),
         true,
         {600, 400},
         {10, 20, 100, 30},
         {20, 320, 100, 20},
         9,
         10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fakes.setScreen(desktop::ScreenInfo::make(800, 600));
        FittedWindow w;
        fakes.setScreen(c.screen);
        ui::fit_screen(&w.window, core::layout::FitInPlace, c.no_rescale);
        EXPECT_EQ(w.window.size(), c.window);
        EXPECT_EQ(w.label->geometry(), c.label);
        EXPECT_EQ(w.tagged->geometry(), c.tagged);
        EXPECT_NEAR(w.label->font().pointSizeF(), c.labelFont, 0.01);
        EXPECT_NEAR(w.pane->font().pointSizeF(), c.paneFont, 0.01);
    }
}

TEST_F(DesignLayoutTest, CoolBarBandsOn1024x768AndTheWarningOn640x480)
{
    struct Case
    {
        const char *name;
        desktop::ScreenInfo screen;
        bool no_rescale;
        std::vector<double> bands;
        bool warned;
    };
    // On 1024 x 768 the bands take fixed widths, with the last keeping its 900 twips. On 640 x 480
    // they keep their design and one warning is shown. On 800 x 600, or with no_rescale, they keep
    // their design and nothing is said.
    const Case cases[] = {
        {.name = "1024x768",
         .screen = desktop::ScreenInfo::make(1024, 768),
         .no_rescale = false,
         .bands = {2500, 4000, 2500, 3500, 900},
         .warned = false},
        {.name = "640x480",
         .screen = desktop::ScreenInfo::make(640, 480),
         .no_rescale = false,
         .bands = {1000, 1100, 1200, 1300, 900},
         .warned = true},
        {.name = "800x600",
         .screen = desktop::ScreenInfo::make(800, 600),
         .no_rescale = false,
         .bands = {1000, 1100, 1200, 1300, 900},
         .warned = false},
        {.name = "no_rescale",
         .screen = desktop::ScreenInfo::make(1024, 768),
         .no_rescale = true,
         .bands = {1000, 1100, 1200, 1300, 900},
         .warned = false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The hook collects prompts. Without one, a prompt under ZUMREK_TESTING aborts the run.
        ui::PromptHook prompts;
        fakes.setScreen(c.screen);
        QWidget window;
        window.resize(1000, 600);
        auto *cool = new QWidget(&window);
        std::vector<QWidget *> bands;
        for (int i = 0; i < 5; ++i)
            bands.push_back(new QWidget(cool));
        DesignLayout layout(&window);
        layout.addCoolBar(QStringLiteral("CoolBar1"), cool, {0, 0, 9000, 600}, bands,
                          {1000, 1100, 1200, 1300, 900});
        ui::fit_coolbar(&window, c.no_rescale);
        EXPECT_EQ(layout.control(QStringLiteral("CoolBar1"))->bandWidths, c.bands);
        if (!c.warned) {
            EXPECT_TRUE(prompts.messages().empty());
            continue;
        }
        ASSERT_EQ(prompts.messages().size(), 1u);
        const core::host::Message &m = prompts.messages()[0];
        EXPECT_EQ(m.text, QStringLiteral(
                              "ستظهر الصفحة بطريقة غير مناسبة ، يجب أن تكون إعدادات الشاشة لديك 800 × 600 "));
        EXPECT_EQ(m.title, QStringLiteral("العرض الأفضل"));
        EXPECT_EQ(m.icon, core::host::Icon::None);
        EXPECT_FALSE(m.rightToLeft);
    }
    // A window without the cool bar keeps what it has, and nothing is said.
    fakes.setScreen(desktop::ScreenInfo::make(1024, 768));
    QWidget bare;
    DesignLayout layout(&bare);
    // Neither call has a hook, so showing a prompt here would abort. These calls prove that a
    // window without the cool bar, and a null window, pass silently.
    ui::fit_coolbar(&bare, false);
    ui::fit_coolbar(nullptr, false);
}

TEST_F(DesignLayoutTest, BandsStandFromTheRightEdgeAndShareANarrowBar)
{
    struct Case
    {
        int width;
        std::vector<int> bandWidths; // px, first band first
    };
    // The bands' 1500, 3000 and 900 twips give 100, 200 and 60 pixels. On the 250-pixel bar each
    // is scaled by 0.65.
    const Case cases[] = {
        {800, {100, 200, 60}}, // room: each band its designed width
        {250, {65, 130, 39}},  // too narrow: squeezed in proportion, the gaps kept
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        QWidget window;
        window.resize(c.width, 300);
        auto *cool = new QWidget(&window);
        std::vector<QWidget *> bands;
        for (int i = 0; i < 3; ++i)
            bands.push_back(new QWidget(cool));
        DesignLayout layout(&window);
        layout.addCoolBar(QStringLiteral("CoolBar1"), cool, {0, 0, 3000, 600}, bands, {1500, 3000, 900});
        layout.apply(false);
        // Aligned to the top of its window, across it.
        EXPECT_EQ(cool->geometry(), QRect(0, 0, c.width, 40));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(bands[i]->width(), c.bandWidths[i]) << i;
        // Bands run right to left from a 4-pixel (60 twip) margin at the right edge, and the last
        // band must still start inside the bar.
        EXPECT_EQ(bands[0]->geometry().right() + 1, c.width - 4); // 60 twips from the right edge
        EXPECT_GT(bands[0]->x(), bands[1]->x());
        EXPECT_GT(bands[1]->x(), bands[2]->x());
        EXPECT_GE(bands[2]->x(), 0);
    }
}

TEST_F(DesignLayoutTest, ProportionalResizingFollowsTheFirstRecordOfTheClass)
{
    core::layout::LayoutStore store;
    FittedWindow first;
    // The first sizing records; nothing moves.
    ui::on_form_resize(&first.window, true, store);
    ASSERT_TRUE(store.record(QStringLiteral("TestForm")));
    EXPECT_EQ(first.label->geometry(), QRect(10, 20, 100, 30));

    struct Case
    {
        const char *name;
        QSize size;
        QRect label;
        double font;
    };
    // Each dimension scales by its own factor against the recorded 600 x 400, and the font follows
    // the smaller factor, no lower than 8 points. At 600 x 200 the label is {10, 10, 100, 15} and
    // 9 x 0.5 = 4.5 stops at 8. Returning to a size gives the same geometry, so nothing drifts.
    const Case cases[] = {
        {"twice the width", {1200, 400}, {20, 20, 200, 30}, 9},
        {"half the height: the font stops at 8 points", {600, 200}, {10, 10, 100, 15}, 8},
        {"twice the width again", {1200, 400}, {20, 20, 200, 30}, 9},
        {"the recorded size", {600, 400}, {10, 20, 100, 30}, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A second call at the same size must change nothing.
        for (int round = 0; round < 2; ++round) {
            first.window.resize(c.size);
            ui::on_form_resize(&first.window, true, store);
            EXPECT_EQ(first.label->geometry(), c.label);
            EXPECT_NEAR(first.label->font().pointSizeF(), c.font, 0.01);
        }
    }

    // A later window of the class follows the same record.
    FittedWindow second;
    second.window.resize(1200, 400);
    ui::on_form_resize(&second.window, true, store);
    // The second window scales from the first window's record, so the store still holds a single
    // class.
    EXPECT_EQ(second.label->geometry(), QRect(20, 20, 200, 30));
    EXPECT_EQ(store.count(), 1);
}

TEST_F(DesignLayoutTest, NothingHappensWhileMinimisedOrOfNoSize)
{
    core::layout::LayoutStore store;
    FittedWindow w;
    // A window of zero width is not recorded.
    w.window.resize(0, 400);
    ui::on_form_resize(&w.window, true, store);
    EXPECT_EQ(store.count(), 0);
    w.window.resize(600, 400);
    ui::on_form_resize(&w.window, true, store);
    ASSERT_EQ(store.count(), 1);

    // While minimised, even a resize to 60 x 20 leaves controls and fonts at the recorded design.
    w.window.setWindowState(Qt::WindowMinimized);
    w.window.resize(60, 20);
    ui::on_form_resize(&w.window, true, store);
    EXPECT_EQ(w.label->geometry(), QRect(10, 20, 100, 30));
    EXPECT_NEAR(w.label->font().pointSizeF(), 9, 0.01);
}

TEST_F(DesignLayoutTest, AWindowKeepsTheReaderFontItWasOpenedWith)
{
    core::layout::LayoutStore store;
    FittedWindow first;
    // Each window takes its reader font when opened. The recorded window's 16 points must not
    // carry over to the next window.
    first.layout.takeReaderFont(QStringLiteral("pane"), {QStringLiteral("Amiri"), 16, 1, 0});
    ui::on_form_resize(&first.window, true, store);

    // The user chose 24 points since: the next window shows 24, not the recorded 16.
    FittedWindow second;
    second.layout.takeReaderFont(QStringLiteral("pane"), {QStringLiteral("Amiri"), 24, 0, 1});
    ui::on_form_resize(&second.window, true, store);
    EXPECT_NEAR(second.pane->font().pointSizeF(), 24, 0.01);
    EXPECT_TRUE(second.pane->font().italic());
    second.window.resize(600, 350);
    ui::on_form_resize(&second.window, true, store);
    // The font scales from the window's own 24 points with the smaller factor: 24 x 350 / 400 =
    // 21.
    EXPECT_NEAR(second.pane->font().pointSizeF(), 21, 0.01);
    EXPECT_NEAR(first.pane->font().pointSizeF(), 16, 0.01);
}

TEST_F(DesignLayoutTest, AnEleventhClassIsNeitherRecordedNorResized)
{
    core::layout::LayoutStore store;
    // Ten classes fill the store, so the eleventh is neither recorded nor resized and its label
    // stays at design.
    for (int i = 1; i <= 10; ++i) {
        FittedWindow w(QStringLiteral("Class%1").arg(i));
        ui::on_form_resize(&w.window, true, store);
    }
    ASSERT_EQ(store.count(), 10);
    FittedWindow eleventh(QStringLiteral("Eleventh"));
    ui::on_form_resize(&eleventh.window, true, store);
    eleventh.window.resize(1200, 400);
    ui::on_form_resize(&eleventh.window, true, store);
    EXPECT_EQ(store.record(QStringLiteral("Eleventh")), nullptr);
    EXPECT_EQ(eleventh.label->geometry(), QRect(10, 20, 100, 30));
}

namespace {

// A row as a reader's: a list, a go button of one icon, a number box and
// another go button, 9000 twips wide.
struct BoxRow
{
    QWidget window;
    QComboBox *list = new QComboBox(&window);
    QToolBar *go1 = new QToolBar(&window);
    QLineEdit *number = new QLineEdit(&window);
    QToolBar *go2 = new QToolBar(&window);
    DesignLayout layout{&window};

    BoxRow()
    {
        for (QToolBar *bar : {go1, go2}) {
            bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
            bar->addAction(bar->style()->standardIcon(QStyle::SP_ArrowLeft), QString());
        }
        // At 15 twips per pixel the row is 600 pixels wide, matching the resize in the test below.
        layout.setWindow({0, 0, 9000, 3000});
        layout.add(QStringLiteral("list"), list, {5400, 300, 3540, 330});
        layout.addToolbar(QStringLiteral("go1"), go1, {4920, 300, 420, 330}, 390, 330);
        layout.add(QStringLiteral("number"), number, {3240, 300, 1620, 330});
        layout.addToolbar(QStringLiteral("go2"), go2, {2760, 300, 420, 330}, 390, 330);
    }
};

} // namespace

// However narrow the row, its go buttons keep room for an icon a user can
// hit, and stand beside their boxes, never over them: the boxes give up the
// room, the list most, and the row keeps its ends.
TEST_F(DesignLayoutTest, GoButtonsTakeTheirRoomFromTheBoxesOfTheirRow)
{
    for (const int width : {600, 240, 150}) {
        SCOPED_TRACE(width);
        BoxRow row;
        row.window.resize(width, 200);
        // The design shrinks by width / 600 as a proportional resize would. At 150 each go
        // button's 420 twips become 105 twips, only 7 pixels, so the boxes must give up room for
        // the 20-pixel minimum.
        for (ui::DesignControl &c : row.layout.controls()) {
            c.rect.left = c.rect.left * width / 600;
            c.rect.width = c.rect.width * width / 600;
        }
        row.layout.apply(false);
        const std::vector<QWidget *> order{row.go2, row.number, row.go1, row.list}; // left to right
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            EXPECT_LE(order[i]->geometry().right(), order[i + 1]->x())
                << order[i]->metaObject()->className() << " " << i;
        }
        for (QToolBar *bar : {row.go1, row.go2})
            EXPECT_GE(bar->width(), 20);
        EXPECT_GE(row.number->width(), row.number->fontMetrics().horizontalAdvance(QStringLiteral("00")));
        // The row keeps its ends: go2's left edge and the list's right edge stay at their scaled
        // design positions.
        EXPECT_EQ(row.go2->x(), DesignLayout::toPixelsX(2760.0 * width / 600));
        EXPECT_EQ(row.list->geometry().right() + 1, DesignLayout::toPixelsX((5400.0 + 3540) * width / 600));
        if (width == 600) {
            EXPECT_EQ(row.number->geometry(), QRect(216, 20, 108, 22)); // as designed
        }
    }
}

namespace {

// A text pane above a pane of whole lines, as the result window's text and chain.
struct TwoPanes
{
    QWidget window;
    QTextEdit *text = new QTextEdit(&window);
    QTextEdit *chain = new ui::LinePane(&window);
    DesignLayout layout{&window};

    explicit TwoPanes(double chainTwips)
    {
        layout.setWindow({0, 0, 9000, 6000});
        layout.add(QStringLiteral("text"), text, {60, 60, 8880, 3000}, 10);
        // wholeLines asks the layout to round this pane's height to whole lines of its text.
        layout.add(QStringLiteral("chain"), chain, {60, 3120, 8880, chainTwips}, 10).wholeLines = true;
        layout.apply();
        // Repeating the chain 30 times yields more than three lines, which the test asserts before
        // measuring.
        chain->setPlainText(QString(QStringLiteral("حدثنا عبد الله بن يوسف قال أخبرنا مالك ")).repeated(30));
        window.show();
        // Asking for the document size forces a layout, so the line positions below are known.
        chain->document()->size(); // laid out
    }
};

} // namespace

// The chain pane shows whole lines, never a line cut in half: its height
// rounds to the nearest whole line, its bottom stays, and the pane above
// takes or gives the difference.
TEST_F(DesignLayoutTest, APaneOfWholeLinesRoundsItsHeightToThem)
{
    // 200 twips is about 13 pixels, less than a line, yet the pane must still show at least one
    // line.
    for (const double twips : {600.0, 900.0, 1000.0, 1400.0, 200.0}) {
        SCOPED_TRACE(twips);
        TwoPanes panes(twips);
        QTextEdit *chain = panes.chain;
        const QTextLayout *first = chain->document()->firstBlock().layout();
        ASSERT_GT(first->lineCount(), 3);
        // The line pitch is the distance between the tops of the first two lines, spacing
        // included.
        const double line = first->lineAt(1).y() - first->lineAt(0).y();
        const double margin = chain->document()->documentMargin();
        const double shown = chain->viewport()->height() - 2 * margin;
        const double lines = shown / line;
        EXPECT_GE(lines, 1.0);
        EXPECT_NEAR(lines, std::round(lines), 0.1) << shown << " / " << line;
        EXPECT_EQ(chain->geometry().bottom() + 1, DesignLayout::toPixelsY(3120 + twips));
        // The text pane above keeps its top, and its bottom moves so that the 60-twip gap to the
        // chain stays.
        EXPECT_EQ(panes.text->geometry().bottom() + 1 + DesignLayout::toPixelsY(60), chain->y());
        EXPECT_EQ(panes.text->y(), DesignLayout::toPixelsY(60));
    }
}

// A window too short for its boxes: each box keeps a line of its text, the
// boxes below it in its column move down, and the decoration under them
// gives up its room; the pane beside them stays where it was.
TEST_F(DesignLayoutTest, AShortWindowKeepsItsBoxesALineHigh)
{
    core::layout::LayoutStore store;
    QWidget window;
    window.setObjectName(QStringLiteral("Boxes"));
    auto *pane = new QTextEdit(&window);
    std::vector<QLineEdit *> boxes{new QLineEdit(&window), new QLineEdit(&window), new QLineEdit(&window)};
    auto *picture = new QLabel(&window);
    DesignLayout layout(&window);
    layout.setWindow({0, 0, 9000, 6000});
    layout.add(QStringLiteral("pane"), pane, {2400, 60, 6540, 5880}, 9);
    // The boxes are stacked 420 twips apart and 360 high in the left column, and the picture
    // beneath them may yield room.
    for (int i = 0; i < 3; ++i)
        layout.add(QStringLiteral("box%1").arg(i), boxes[static_cast<std::size_t>(i)],
                   {60, 60 + 420.0 * i, 2280, 360}, 9);
    layout.add(QStringLiteral("picture"), picture, {60, 1380, 2280, 4560}).yieldsRoom = true;
    layout.apply();
    // This first sizing at the design's 600 x 400 records the "Boxes" class.
    ui::on_form_resize(&window, true, store);
    // At 100 pixels a box's share would be 360 / 6000 x 100 = 6 pixels, below any line of text.
    for (const int height : {400, 160, 100}) {
        SCOPED_TRACE(height);
        window.resize(600, height);
        ui::on_form_resize(&window, true, store);
        int bottom = -1;
        for (QLineEdit *box : boxes) {
            EXPECT_GE(box->height(), box->minimumSizeHint().height());
            EXPECT_GT(box->y(), bottom);
            bottom = box->geometry().bottom();
        }
        EXPECT_GT(picture->y(), bottom);
        // The picture keeps its proportional bottom, 5940 / 6000 of the height, while its top
        // moves below the boxes.
        EXPECT_EQ(picture->geometry().bottom(), std::lround((5940.0 / 6000) * height) - 1);
        EXPECT_EQ(pane->y(), std::lround(60.0 / 6000 * height));
    }
}
