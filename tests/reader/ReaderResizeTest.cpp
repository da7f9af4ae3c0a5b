#include "reader/ReaderFixture.h"
#include "support/Reachable.h"

#include "ui/DesignLayout.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

// A reader opens fitted to the screen: in proportion on a larger one, as
// designed on the design screen or when the display was switched to it.
TEST_F(ReaderTest, AReaderOpensFittedToTheScreen)
{
    const auto opened = [this](const desktop::ScreenInfo &screen, bool noRescale) {
        fakes->setScreen(screen);
        frame->noRescale = noRescale;
        frame->window.resize(screen.widthPx, screen.heightPx);
        Form1Ptr r = open(u"kutub"_s);
        return std::pair{r->size(), r->ui().hadith->geometry()};
    };
    const auto [designSize, designText] = opened(desktop::ScreenInfo::make(800, 600), false);
    const auto [largeSize, largeText] = opened(desktop::ScreenInfo::make(1024, 768), false);
    EXPECT_NEAR(largeSize.width(), designSize.width() * 1.28, 2);
    EXPECT_NEAR(largeSize.height(), designSize.height() * 1.28, 2);
    EXPECT_NEAR(largeText.width(), designText.width() * 1.28, 2);
    EXPECT_NEAR(largeText.y(), designText.y() * 1.28, 2);
    const auto [switchedSize, switchedText] = opened(desktop::ScreenInfo::make(1024, 768), true);
    EXPECT_EQ(switchedSize, designSize);
    EXPECT_EQ(switchedText, designText);
}

// Tiled narrow, or maximised, a reader shows its whole content in proportion:
// the right-hand side, where its lines, lists and toolbars begin, is never cut.
TEST_F(ReaderTest, AResizedReaderShowsItsWholeContent)
{
    fakes->setScreen(desktop::ScreenInfo::make(1024, 768));
    frame->window.resize(1024, 740);
    Form1Ptr r = open(u"kutub"_s);
    QMdiSubWindow *sub = documentOf(*r);
    ASSERT_TRUE(sub);
    const QSize opened = r->size();
    const QRect text = r->ui().hadith->geometry();

    struct Case
    {
        const char *name;
        std::function<void()> size;
    };
    const Case cases[] = {
        {"tiled vertically, a third of the width", [sub] { sub->resize(340, 700); }},
        {"nine tenths of the height", [sub] { sub->resize(1000, 560); }},
        {"maximised", [sub] { sub->showMaximized(); }},
        {"as opened",
         [sub, opened] {
             sub->showNormal();
             sub->resize(opened + (sub->size() - sub->widget()->size()));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.size();
        QCoreApplication::processEvents();
        const int width = r->width();
        const double rx = double(width) / opened.width();
        const double ry = double(r->height()) / opened.height();
        // The panes and the lists stand inside the window, in proportion.
        for (QWidget *w :
             std::initializer_list<QWidget *>{r->ui().hadith, r->ui().ketab_combo, r->ui().bab_combo}) {
            if (!w->isVisible())
                continue;
            EXPECT_GE(w->x(), 0) << w->objectName().toStdString();
            EXPECT_LE(w->geometry().right(), width) << w->objectName().toStdString();
        }
        EXPECT_NEAR(r->ui().hadith->x(), text.x() * rx, 2);
        EXPECT_NEAR(r->ui().hadith->width(), text.width() * rx, 2);
        EXPECT_NEAR(r->ui().hadith->y(), text.y() * ry, 2);
        // Every button of the toolbars is in the window, none cut at its right.
        for (QToolBar *bar : r->ui().toolbars) {
            if (!bar->isVisible())
                continue;
            const QPoint at = bar->mapTo(r.get(), QPoint(0, 0));
            EXPECT_GE(at.x(), 0) << bar->objectName().toStdString();
            EXPECT_LE(at.x() + bar->width(), width) << bar->objectName().toStdString();
            // A caption shrinks with its button rather than be cut at top and bottom.
            for (QToolButton *b : bar->findChildren<QToolButton *>()) {
                if (b->isVisible() && !b->text().isEmpty()) {
                    EXPECT_LE(b->fontMetrics().height(), b->height()) << b->text().toStdString();
                    EXPECT_LT(b->geometry().bottom(), bar->height()) << b->text().toStdString();
                }
            }
        }
    }
    EXPECT_EQ(r->size(), opened);
    EXPECT_EQ(r->ui().hadith->geometry(), text);
    // The small bars of icons beside the boxes keep icons a user can see and hit.
    for (QToolBar *bar : r->ui().toolbars) {
        const QList<QToolButton *> buttons = bar->findChildren<QToolButton *>();
        if (std::all_of(buttons.begin(), buttons.end(), [](QToolButton *b) { return b->text().isEmpty(); })) {
            EXPECT_GE(bar->iconSize().height(), bar->height() / 2) << bar->objectName().toStdString();
        }
    }
}

// Four windows tiled one above the other, or side by side, on an 800 x 600
// screen: every text stays readable (8 points at least, and the rows of
// boxes tall enough for it: the panes give up the room), every command is
// in sight or in its bar's overflow menu, and the go buttons keep icons a
// user can see and hit.
TEST_F(ReaderTest, ATiledReaderStaysReadableWithEveryCommandInReach)
{
    fakes->setScreen(desktop::ScreenInfo::make(800, 600));
    Form1Ptr r = open(u"kutub"_s);
    QMdiSubWindow *sub = documentOf(*r);
    ASSERT_TRUE(sub);
    const QSize frameExtra = sub->size() - sub->widget()->size();
    const QSize sizes[] = {{784, 110}, {196, 530}, {520, 457}, {425, 290}};
    for (const QSize &size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        sub->resize(size + frameExtra);
        QCoreApplication::processEvents();
        ASSERT_EQ(r->size(), size);
        for (QWidget *w : std::initializer_list<QWidget *>{
                 r->ui().ketab_combo, r->ui().bab_combo, r->ui().go2, r->ui().partee, r->ui().pagee,
                 r->ui().ketab, r->ui().bab, r->ui().Hadith_search, r->ui().hadith}) {
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_GE(w->font().pointSizeF(), 8);
            if (w != r->ui().hadith) {
                EXPECT_GE(w->height(), QFontMetrics(w->font()).height());
            }
            EXPECT_LE(w->geometry().bottom(), size.height());
        }
        // The panes keep the rest, the text pane at least a line of its text.
        EXPECT_GE(r->ui().hadith->y(), r->ui().Hadith_search->geometry().bottom());
        EXPECT_GE(r->ui().hadith->height(), ui::arabicLineHeight(r->ui().hadith->font()));
        for (QToolBar *bar : r->ui().toolbars) {
            EXPECT_EQ(unreachableCommands(bar).join(u' ').toStdString(), "")
                << bar->objectName().toStdString();
            const QRect at(bar->mapTo(r.get(), QPoint(0, 0)), bar->size());
            if (bar->isVisibleTo(r.get())) {
                EXPECT_TRUE(r->rect().contains(at)) << bar->objectName().toStdString();
            }
        }
    }
}

// Tiled four or five side by side, a reader's go buttons stand beside their
// boxes, never over them, with room for an icon a user can hit; the boxes
// and lists of their row give up that room, each box keeping two digits.
TEST_F(ReaderTest, GoButtonsNeverCoverTheirBoxes)
{
    struct Case
    {
        desktop::ScreenInfo screen;
        QSize size;
    };
    const Case cases[] = {
        {desktop::ScreenInfo::make(800, 600), {784, 457}}, // as designed
        {desktop::ScreenInfo::make(800, 600), {200, 530}},  {desktop::ScreenInfo::make(800, 600), {160, 530}},
        {desktop::ScreenInfo::make(1024, 768), {256, 690}}, {desktop::ScreenInfo::make(800, 600), {256, 290}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << " x " << c.size.height());
        fakes->setScreen(c.screen);
        frame->window.resize(c.screen.widthPx, c.screen.heightPx);
        Form1Ptr r = open(u"kutub"_s);
        QMdiSubWindow *sub = documentOf(*r);
        ASSERT_TRUE(sub);
        sub->resize(c.size + (sub->size() - sub->widget()->size()));
        QCoreApplication::processEvents();
        const reader::ReaderUi &u = r->ui();
        const std::initializer_list<QWidget *> boxes{
            u.ketab_combo, u.bab_combo, u.go2, u.partee, u.pagee, u.ketab, u.bab, u.Tal, u.Hadith_search};
        for (QToolBar *bar : {u.Toolbar7, u.Toolbar8, u.Toolbar9, u.Toolbar11}) {
            ASSERT_TRUE(bar);
            SCOPED_TRACE(bar->objectName().toStdString());
            if (!bar->isVisibleTo(r.get()))
                continue;
            EXPECT_GE(bar->width(), 20);
            EXPECT_GE(bar->x(), 0);
            EXPECT_LE(bar->geometry().right(), r->width());
            for (QWidget *box : boxes) {
                EXPECT_FALSE(bar->geometry().intersects(box->geometry())) << box->objectName().toStdString();
            }
        }
        for (QLineEdit *box : {u.go2, u.partee, u.pagee}) {
            EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(u"00"_s))
                << box->objectName().toStdString();
        }
    }
}
