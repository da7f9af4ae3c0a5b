#pragma once

#include <QtGlobal>

#include <functional>

namespace core::host {
class YieldHost;
}

namespace core::search {

// The run buttons of Toolbar4 that the run itself switches.
struct RunButtons
{
    bool dstop = true;
    bool dresume = false;
    bool dpause = true;
    friend bool operator==(const RunButtons &, const RunButtons &) = default;
};

// The run members of one result window and the operations of its run
// buttons. Two windows that run at once each have their own. A run reads
// these members at its poll points; the buttons and the window's closing
// write them while the run is suspended in a yield.
class RunControl final
{
public:
    bool stopped = false;
    qint32 running = 1;   // 1: may go on; 0: paused. Only 1 ends a wait.
    bool closing = false; // never set back
    qint32 res_count = 1; // number of the next listed row

    RunButtons buttons() const { return m_buttons; }
    // Called after every change of the button states (the view mirrors them).
    std::function<void()> buttonsChanged;

    // A run starts; the buttons keep their states.
    void start();
    // The waiting loop: waits on the event queue until running is 1, at least once.
    void PauseMe(core::host::YieldHost &host);

    void PAUSE_PRO();
    void RESUME_PRO();
    // stopped, then the message (shown by the caller's function, which may
    // run a nested event loop), then the buttons, then running, so a paused run wakes.
    void STOP_PRO(const std::function<void()> &stopMessage);
    // The window is closed during its run: the run ends silently at its next test.
    void closeWindow();
    // The end of a run that listed rows: no run button is left enabled.
    void endWithResults();

    // True while a run may still list rows (neither ended nor stopped).
    bool isGoing() const { return !stopped; }
    bool isPaused() const { return !stopped && running != 1; }

private:
    void setButtons(RunButtons b);
    RunButtons m_buttons;
};

} // namespace core::search
