#include "core/LayoutStore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using core::ControlValues;
using core::LayoutStore;
using core::RecordedControl;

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
    const core::RecordedClass *r = store.record(u"Form1"_s);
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
        {"half the height: heights, tops and fonts halve",
         9000,
         3000,
         {150, 150, 225, 1500, 5},
         {600, 450, 1500, 6000, 5}},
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
    const auto v = store.resize_controls(u"Form1"_s, 9000, 3000, noTags, true, own);
    EXPECT_EQ(v[0]->fontSize, 5);
    EXPECT_EQ(v[1]->fontSize, 10);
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
