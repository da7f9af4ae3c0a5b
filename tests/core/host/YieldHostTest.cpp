/*
 * ScriptedYieldHost counts calls and reports each one to onYield. EventLoopYieldHost delivers
 * pending Qt events on yield at most once per interval, while waitForEvents always blocks until an
 * event is delivered.
 */
#include "core/host/YieldHost.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(YieldHostTest, ScriptedHostCountsYieldsAndWaits)
{
    core::host::ScriptedYieldHost host;
    std::vector<int> seen;
    host.onYield = [&seen](int n) { seen.push_back(n); };
    host.yield();
    host.yield();
    host.waitForEvents();
    host.yield();
    // A wait counts as a yield too: three yields and one wait give four numbers and four yields.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(host.yields(), 4);
    EXPECT_EQ(host.waits(), 1);
}

TEST(YieldHostTest, EventLoopHostDeliversPostedEvents)
{
    // A 60-second interval: only the first yield delivers events, and the second falls within the
    // interval.
    core::host::EventLoopYieldHost host(60'000);
    bool first = false;
    QTimer::singleShot(0, [&first] { first = true; });
    host.yield();
    EXPECT_TRUE(first);

    // Within the interval a yield returns at once; a wait still delivers.
    bool second = false;
    QTimer::singleShot(0, [&second] { second = true; });
    host.yield();
    EXPECT_FALSE(second);
    host.waitForEvents();
    EXPECT_TRUE(second);
}

TEST(YieldHostTest, WaitReturnsWhenATimerFires)
{
    core::host::EventLoopYieldHost host;
    bool fired = false;
    QTimer::singleShot(20, [&fired] { fired = true; });
    // Bounded at 1000 waits so that a timer that never fires fails the test instead of hanging it.
    for (int i = 0; i < 1000 && !fired; ++i)
        host.waitForEvents();
    EXPECT_TRUE(fired);
}

} // namespace
