#include "core/layout/LayoutStore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using core::layout::ControlValues;
using core::layout::LayoutStore;
using core::layout::RecordedControl;

namespace {

// A window of 9000 x 6000 twips with a label, a pane whose font is 9.75
// points, a line (no position of its own) and an image (no font).
std::vector<ControlValues> design()
{
    return {
        {150, 300, 450, 1500, 10},
        {600, 900, 3000, 6000, 9.75},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {7000, 300, 1000, 1200, std::nullopt},
    };
}

const std::vector<QString> noTags(4);

} // namespace

TEST(LayoutStore, TheFirstSizingRecordsTheClassInWholeNumbers)
{
    LayoutStore store;
    EXPECT_TRUE(store.save_layout(u"Form1"_s, 9000.4, 5999.5, design()));
    const core::layout::RecordedClass *r = store.record(u"Form1"_s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->width, 9000);
    EXPECT_EQ(r->height, 6000); // half to even
    const std::vector<RecordedControl> expected{
        {150, 300, 450, 1500, 10}, {600, 900, 3000, 6000, 10}, {0, 0, 0, 0, 0}, {7000, 300, 1000, 1200, 0}};
    EXPECT_EQ(r->controls, expected);
    // A class is recorded once: a later window of it leaves the record as it is.
    EXPECT_FALSE(store.save_layout(u"Form1"_s, 100, 100, {}));
    EXPECT_EQ(store.record(u"Form1"_s)->width, 9000);
    EXPECT_EQ(store.count(), 1);
    // A window of no size is not recorded: every later factor would be infinite.
    EXPECT_FALSE(store.save_layout(u"Fast"_s, 0, 6000, design()));
    EXPECT_FALSE(store.save_layout(u"Fast"_s, 9000, 0.4, design()));
    EXPECT_EQ(store.record(u"Fast"_s), nullptr);
}

TEST(LayoutStore, ControlsFollowTheWindowFromTheRecord)
{
    LayoutStore store;
    ASSERT_TRUE(store.save_layout(u"Form1"_s, 9000, 6000, design()));
    struct Case
    {
        const char *name;
        double width, height;
        ControlValues label, pane;
    };
    const Case cases[] = {
        {"the recorded size", 9000, 6000, {150, 300, 450, 1500, 10}, {600, 900, 3000, 6000, 10}},
        {"twice the width: widths and lefts double",
         18000,
         6000,
         {300, 300, 450, 3000, 10},
         {1200, 900, 3000, 12000, 10}},
        {"half the height: heights and tops halve, fonts stop at 8 points",
         9000,
         3000,
         {150, 150, 225, 1500, 8},
         {600, 450, 1500, 6000, 8}},
        {"one and a half times as high", 9000, 9000, {150, 450, 675, 1500, 15}, {600, 1350, 4500, 6000, 15}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Resized again and again, the values never drift.
        for (int round = 0; round < 3; ++round) {
            const auto v = store.resize_controls(u"Form1"_s, c.width, c.height, noTags, true);
            ASSERT_EQ(v.size(), 4u);
            ASSERT_TRUE(v[0] && v[1] && v[3]);
            EXPECT_EQ(*v[0], c.label);
            EXPECT_EQ(*v[1], c.pane);
            // An image has no font to set.
            EXPECT_FALSE(v[3]->fontSize.has_value());
        }
    }
    // A class never recorded, or a window of no size, moves nothing.
    EXPECT_TRUE(store.resize_controls(u"Fast"_s, 9000, 6000, noTags, true).empty());
    EXPECT_TRUE(store.resize_controls(u"Form1"_s, 0, 6000, noTags, true).empty());
    EXPECT_TRUE(store.resize_controls(u"Form1"_s, 9000, 0, noTags, true).empty());
}

TEST(LayoutStore, OnlyAutoResizeControlsFollowWhenNotAllDo)
{
    LayoutStore store;
    ASSERT_TRUE(store.save_layout(u"Form1"_s, 9000, 6000, design()));
    const std::vector<QString> tags{u"autoresize"_s, QString(), u"L30 AutoResize"_s, u"Auto"_s};
    const auto v = store.resize_controls(u"Form1"_s, 18000, 6000, tags, false);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(v[0].has_value());
    EXPECT_FALSE(v[1].has_value());
    EXPECT_TRUE(v[2].has_value());
    EXPECT_FALSE(v[3].has_value());
    EXPECT_EQ(store.resize_controls(u"Form1"_s, 18000, 6000, tags, true).size(), 4u);
}

TEST(LayoutStore, AWindowsOwnFontIsScaledInPlaceOfTheRecords)
{
    LayoutStore store;
    ASSERT_TRUE(store.save_layout(u"Form1"_s, 9000, 6000, design()));
    // A reader opened after the user chose a 20-point font: its pane keeps 20 at the recorded size.
    const std::vector<double> own{10, 20, 0, 0};
    const auto v = store.resize_controls(u"Form1"_s, 9000, 5250, noTags, true, own);
    EXPECT_EQ(v[0]->fontSize, 8.75);
    EXPECT_EQ(v[1]->fontSize, 17.5);
    EXPECT_FALSE(v[3]->fontSize.has_value());
    // Shrunk further, each stops at its own readable floor.
    const auto w = store.resize_controls(u"Form1"_s, 9000, 1000, noTags, true, own);
    EXPECT_EQ(w[0]->fontSize, 8);
    EXPECT_EQ(w[1]->fontSize, 15);
    EXPECT_FALSE(v[3]->fontSize.has_value());
}

TEST(LayoutStore, TenClassesAtMost)
{
    LayoutStore store;
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(store.save_layout(u"Class%1"_s.arg(i), 9000, 6000, design())) << i;
    EXPECT_EQ(store.count(), LayoutStore::MaxClasses);
    EXPECT_FALSE(store.save_layout(u"Eleventh"_s, 9000, 6000, design()));
    EXPECT_EQ(store.record(u"Eleventh"_s), nullptr);
    EXPECT_TRUE(store.resize_controls(u"Eleventh"_s, 18000, 6000, noTags, true).empty());
    // The ten recorded classes go on resizing.
    EXPECT_EQ(store.resize_controls(u"Class10"_s, 18000, 6000, noTags, true)[0]->width, 3000);
}

TEST(LayoutStore, ControlsBeyondTheRecordStayWhereTheyAre)
{
    LayoutStore store;
    ASSERT_TRUE(store.save_layout(u"Form1"_s, 9000, 6000, {{150, 300, 450, 1500, 10}}));
    const auto v = store.resize_controls(u"Form1"_s, 18000, 6000, {QString(), QString()}, true);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(v[0].has_value());
    EXPECT_FALSE(v[1].has_value());
}

// A tiled window a fifth of its height would draw its text 2 points high:
// fonts follow the window down to three quarters of their size, never
// under 8 points, and grow without a bound.
TEST(LayoutStore, FontsShrinkNoFurtherThanTheyCanBeRead)
{
    struct Case
    {
        double recorded, factor, expected;
    };
    const Case cases[] = {
        {10, 1, 10},    {10, 0.9, 9}, {10, 0.2, 8}, {10, 0.5, 8}, {16, 0.5, 12}, {16, 0.8, 12.8},
        {24, 0.25, 18}, {7, 0.5, 7},  {8, 0.1, 8},  {10, 2, 20},  {0, 0.5, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.recorded << " x " << c.factor);
        EXPECT_DOUBLE_EQ(core::layout::readableFontSize(c.recorded, c.factor), c.expected);
    }
}

// Too short for all, the rows of bars and boxes keep the height their font
// needs and the panes give up the room; the window's bottom stays its bottom.
TEST(LayoutStore, TheFixedRowsKeepTheirHeightAndThePanesGiveUpTheRoom)
{
    LayoutStore store;
    // A bar (no font) 0-600, a box row 600-1000 (10 points), a pane 1000-6000 (10 points).
    const std::vector<ControlValues> controls{
        {0, 0, 600, 9000, std::nullopt}, {0, 600, 400, 9000, 10}, {0, 1000, 5000, 9000, 10}};
    ASSERT_TRUE(store.save_layout(u"Form1"_s, 9000, 6000, controls));
    const std::vector<QString> tags(3);
    const std::vector<bool> fixed{true, true, false};
    struct Case
    {
        const char *name;
        double height;
        double barHeight, boxTop, boxHeight, paneTop, paneHeight;
    };
    const Case cases[] = {
        {"at or above the floor everything follows the height", 5400, 540, 540, 360, 900, 4500},
        {"a third of the height: the rows keep 0.8", 2000, 480, 480, 320, 800, 1200},
        {"too short even for the rows: they share the height", 600, 360, 360, 240, 600, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = store.resize_controls(u"Form1"_s, 9000, c.height, tags, true, {}, fixed);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_NEAR(*v[0]->height, c.barHeight, 0.01);
        EXPECT_NEAR(*v[1]->top, c.boxTop, 0.01);
        EXPECT_NEAR(*v[1]->height, c.boxHeight, 0.01);
        EXPECT_NEAR(*v[2]->top, c.paneTop, 0.01);
        EXPECT_NEAR(*v[2]->height, c.paneHeight, 0.01);
        EXPECT_NEAR(*v[2]->top + *v[2]->height, std::max(c.height, 1000 * 0.6), 0.01);
        EXPECT_NEAR(*v[1]->fontSize, std::max(8.0, 10 * c.height / 6000), 0.01);
    }
}
