#pragma once

#include <QElapsedTimer>

#include <functional>

namespace core::host {

// The long runs' link to the event loop: a search yields through it so that
// the user can browse, pause, stop or close while it runs. Engines take the
// host they are given, so tests drive them without a window.
class YieldHost
{
public:
    virtual ~YieldHost() = default;
    // Lets pending events run.
    virtual void yield() = 0;
    // Blocks until at least one event arrived and ran (a paused run waits
    // here; it never spins).
    virtual void waitForEvents() = 0;
};

// The program's host: the application's event loop. yield() returns at once
// when events were handled less than minIntervalMs ago, which keeps runs
// that yield per record fast.
class EventLoopYieldHost final : public YieldHost
{
public:
    explicit EventLoopYieldHost(int minIntervalMs = 5);
    void yield() override;
    void waitForEvents() override;

private:
    int m_minIntervalMs = 5;
    QElapsedTimer m_sinceEvents;
};

// For tests: no event loop; each yield (and each wait) calls onYield with
// its 1-based count, so a test can pause, stop or close a run at the Nth
// yield. A run that keeps waiting far beyond any test's need stops the test
// loudly instead of hanging it.
class ScriptedYieldHost final : public YieldHost
{
public:
    void yield() override;
    void waitForEvents() override;

    std::function<void(int)> onYield;
    int yields() const { return m_yields; } // yields and waits together
    int waits() const { return m_waits; }
    int limit = 1'000'000;

private:
    void step();

    int m_yields = 0;
    int m_waits = 0;
};

} // namespace core::host
