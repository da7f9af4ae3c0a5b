/*
 * Two yield hosts. The event-loop host restarts a timer after each pass over events, and a yield()
 * within minIntervalMs of the last pass returns at once. The scripted host counts its calls and
 * hands each count to a callback.
 */
#include "core/host/YieldHost.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace core::host {

EventLoopYieldHost::EventLoopYieldHost(int minIntervalMs) : m_minIntervalMs(minIntervalMs) {}

void EventLoopYieldHost::yield()
{
    // An invalid timer, before the first pass, always lets events run. With 5 ms, a yield 2 ms
    // after a pass does nothing.
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < m_minIntervalMs)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_sinceEvents.start();
}

void EventLoopYieldHost::waitForEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // Restarting here means a yield soon after a wait is skipped too.
    m_sinceEvents.start();
}

void ScriptedYieldHost::step()
{
    ++m_yields;
    // Waits count as well; qFatal ends the process.
    if (m_yields > limit)
        qFatal("ScriptedYieldHost: more than %d yields; was a paused run never resumed?", limit);
    if (onYield)
        onYield(m_yields);
}

void ScriptedYieldHost::yield()
{
    step();
}

void ScriptedYieldHost::waitForEvents()
{
    ++m_waits;
    step();
}

} // namespace core::host
