#include "ui/StatusBar.h"
#include "ui/DesignLayout.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString shown(const ui::StatusBar &bar, int index)
{
    return bar.findChildren<QLabel *>().at(index - 1)->text();
}

} // namespace

// A run names each book it searches; texts set in quick succession are
// shown together, the first at once and the last soon after, none lost.
TEST(StatusBarTest, ABurstOfTextsEndsWithTheLastShown)
{
    std::vector<ui::StatusBar::PanelDesign> panels(3);
    ui::StatusBar bar(panels);
    bar.setText(2, u"البحث في : الأول"_s);
    EXPECT_EQ(shown(bar, 2), u"البحث في : الأول"_s);
    for (int i = 0; i < 50; ++i)
        bar.setText(2, u"البحث في : "_s + QString::number(i));
    bar.setText(3, u"عدد النتائج =  50"_s);
    EXPECT_EQ(bar.text(2), u"البحث في : 49"_s); // what the panel holds, at once
    EXPECT_EQ(bar.text(3), u"عدد النتائج =  50"_s);

    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(bar, 2) == u"البحث في : 49"_s; }, 1000));
    EXPECT_EQ(shown(bar, 3), u"عدد النتائج =  50"_s);
    EXPECT_LT(t.elapsed(), 500);
}

// The Arabic letters come from a fallback font that reaches lower than the
// first font: every panel is tall enough for a line of them, at start-up,
// at the font size the bar has room for, and at a larger one (the bar grows
// and keeps its height when the font shrinks again).
TEST(StatusBarTest, PanelsAreTallEnoughForTheirFont)
{
    std::vector<ui::StatusBar::PanelDesign> panels(3);
    panels[0].text = u"خروج"_s;
    ui::StatusBar bar(panels);
    bar.reserveFontSize(10);
    bar.show();
    const int reserved = bar.height();
    for (const double points : {0.0, 10.0, 16.0, 9.0}) {
        SCOPED_TRACE(points);
        if (points > 0)
            bar.setFontSize(points);
        QCoreApplication::processEvents();
        const int line = ui::arabicLineHeight(bar.font());
        for (QLabel *label : bar.findChildren<QLabel *>()) {
            EXPECT_GE(label->height(), line + 2 * label->frameWidth());
            EXPECT_LE(label->geometry().bottom(), bar.height());
        }
        if (points == 0 || points == 10) {
            EXPECT_EQ(bar.height(), reserved); // the windows above keep their place
        }
    }
    EXPECT_GT(bar.height(), reserved); // grown for 16 points, kept at 9
}
