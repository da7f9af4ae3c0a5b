#include "frame/shared/StatusBar.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString shown(const shared::StatusBar &bar, int index)
{
    return bar.findChildren<QLabel *>().at(index - 1)->text();
}

} // namespace

// A run names each book it searches; texts set in quick succession are
// shown together, the first at once and the last soon after, none lost.
TEST(StatusBarTest, ABurstOfTextsEndsWithTheLastShown)
{
    std::vector<shared::StatusBar::PanelDesign> panels(3);
    shared::StatusBar bar(panels);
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
