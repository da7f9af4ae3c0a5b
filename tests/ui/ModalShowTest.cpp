/*
 * Checks ui::showModal, which shows a window application-modal and waits until it is hidden,
 * closed or deleted, together with the helpers that place modal windows and splashes. Each
 * event-driven test queues zero-delay timers before the call, so their handlers run inside
 * showModal's wait and can hide, close, delete or show windows again from there. A fixture
 * watchdog ends any wait that never finishes. The placement test compares computed positions with
 * fixed numbers and with what placeModal and placeSplash do to a real widget.
 */
#include "ui/ModalShow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

// A showModal that never returns would hang the run: the watchdog fails the
// test and hides every window, which ends any waiting call.
class ModalShowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_watchdog.setSingleShot(true);
        QObject::connect(&m_watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "showModal did not return";
            for (QWidget *w : QApplication::topLevelWidgets())
                w->hide();
        });
        // Five seconds per test; the timer is a fixture member, so it stops when the fixture is
        // destroyed and cannot fire during a later test.
        m_watchdog.start(5000);
    }

    QTimer m_watchdog;
};

TEST_F(ModalShowTest, ReenteredShowReturnsInnerFirst)
{
    // With and without hiding the window before the handler shows it again.
    for (const bool hideFirst : {true, false}) {
        SCOPED_TRACE(hideFirst ? "hidden first" : "shown while visible");
        QWidget a;
        std::vector<std::string> log;
        // Queued before the outer call, this runs from within its wait, while a is shown and
        // modal.
        QTimer::singleShot(0, [&] {
            log.push_back("handler");
            EXPECT_TRUE(a.isVisible());
            EXPECT_EQ(a.windowModality(), Qt::ApplicationModal);
            if (hideFirst)
                a.hide();
            QTimer::singleShot(0, [&] {
                log.push_back("inner running");
                a.close();
            });
            // Showing the same window again nests a second wait, which the timer queued just above
            // ends by closing a.
            ui::showModal(&a);
            log.push_back("inner returned");
        });
        ui::showModal(&a);
        log.push_back("outer returned");
        EXPECT_EQ(log,
                  (std::vector<std::string>{"handler", "inner running", "inner returned", "outer returned"}));
        EXPECT_FALSE(a.isVisible());
        EXPECT_EQ(a.windowModality(), Qt::NonModal); // a later plain show is not modal
    }
}

TEST_F(ModalShowTest, OuterCallWaitsWhileAnotherWindowIsShownFromItsHandler)
{
    QWidget a;
    QWidget b;
    std::vector<std::string> log;
    QTimer::singleShot(0, [&] {
        a.hide(); // a switch button: hide this dialog, show the next one
        // Hiding b ends the inner call; a is already hidden, yet the outer call can only return
        // once the inner one has unwound.
        QTimer::singleShot(0, [&] { b.hide(); });
        ui::showModal(&b);
        log.push_back("b returned");
    });
    ui::showModal(&a);
    log.push_back("a returned");
    EXPECT_EQ(log, (std::vector<std::string>{"b returned", "a returned"}));
}

TEST_F(ModalShowTest, DeletedWindowEndsTheCall)
{
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "deleteLater" : "delete");
        QPointer<QWidget> w = new QWidget;
        QTimer::singleShot(0, [w, later] {
            if (later)
                w->deleteLater();
            else
                delete w.data();
        });
        ui::showModal(w);
        // Runs a deleteLater still pending when the call returns, so the null check holds for both
        // ways of deleting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
    }
}

TEST_F(ModalShowTest, WindowThatCannotBeShownReturnsAtOnce)
{
    // A null window returns at once; a child of a parent that is never shown cannot become
    // visible, so the call must not wait for it either.
    ui::showModal(nullptr);
    QWidget parent; // never shown
    auto *child = new QWidget(&parent);
    showModal(child);
    EXPECT_FALSE(child->isVisible());
}

TEST(ModalPlacementTest, CentresWithTheDrop)
{
    struct Case
    {
        QRect screen;
        QSize window;
        bool drop;
        QPoint expected;
    };
    // top = height * 0.85 / 2 - window height / 2 (+ 500 / 15 px), rounded.
    const std::vector<Case> cases{
        {QRect(0, 0, 800, 600), QSize(400, 300), true, QPoint(200, 138)},
        {QRect(0, 0, 800, 600), QSize(400, 300), false, QPoint(200, 105)},
        {QRect(0, 0, 1024, 768), QSize(300, 200), true, QPoint(362, 260)},
        {QRect(1920, 100, 800, 600), QSize(400, 300), true, QPoint(2120, 238)},
    };
    // First case: left = (800 - 400) / 2 = 200, top = 600 * 0.85 / 2 - 300 / 2 = 105, plus 33.3
    // for the drop gives 138; the last case adds the screen origin, giving 2120 and 238.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen.width());
        EXPECT_EQ(ui::modalPlacement(c.screen, c.window, c.drop), c.expected);
    }

    QWidget w;
    w.resize(300, 200);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // placeModal and placeSplash work from the primary screen and the frame size, with and without
    // the drop respectively.
    ui::placeModal(&w);
    EXPECT_EQ(w.pos(), ui::modalPlacement(screen, w.frameGeometry().size(), true));
    ui::placeSplash(&w);
    EXPECT_EQ(w.pos(), ui::modalPlacement(screen, w.frameGeometry().size(), false));
}

} // namespace
