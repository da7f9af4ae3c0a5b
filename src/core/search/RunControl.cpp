/*
 * Keeps a run's flags and buttons. start resets the count and flags. Pause and resume switch
 * running between 0 and 1. Stop and close set stopped and put running back to 1, which releases a
 * run waiting in PauseMe. Every button change goes through setButtons, which stores it and calls
 * buttonsChanged if one is set.
 */
#include "core/search/RunControl.h"

#include "core/host/YieldHost.h"

namespace core::search {

void RunControl::start()
{
    res_count = 1;
    stopped = false;
    running = 1;
}

void RunControl::PauseMe(core::host::YieldHost &host)
{
    // This waits for events at least once, and returns only when running is 1 again.
    do {
        host.waitForEvents();
    } while (running != 1);
}

void RunControl::PAUSE_PRO()
{
    running = 0;
    RunButtons b = m_buttons;
    b.dresume = true;
    b.dpause = false;
    setButtons(b);
}

void RunControl::RESUME_PRO()
{
    running = 1;
    RunButtons b = m_buttons;
    b.dresume = false;
    b.dpause = true;
    setButtons(b);
}

void RunControl::STOP_PRO(const std::function<void()> &stopMessage)
{
    stopped = true;
    if (stopMessage)
        stopMessage();
    setButtons({false, false, false});
    // This is set after stopped, so a run paused in PauseMe returns instead of waiting on.
    running = 1;
}

void RunControl::closeWindow()
{
    running = 1;
    stopped = true;
    closing = true;
}

void RunControl::endWithResults()
{
    setButtons({false, false, false});
    stopped = true;
}

void RunControl::setButtons(RunButtons b)
{
    m_buttons = b;
    if (buttonsChanged)
        buttonsChanged();
}

} // namespace core::search
