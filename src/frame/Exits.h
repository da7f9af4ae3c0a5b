#pragma once

#include <functional>

namespace frame {

// Ends the program at once: the exit command, the exit panel and a fatal
// error. It may be reached from anywhere, inside a running search or an
// open modal window, so it does not unwind: it deletes the collected-text
// file, gives the keyboard layout back, closes every database (nothing of
// the user's is pending then: settings and comments are written as they
// change) and ends the process without running the windows' closing steps.
[[noreturn]] void endProgramNow(int exitCode = 0);

// Tests put a recorder in place of the real end, which would end the test
// run; the recorder returns and the caller carries on. nullptr restores it.
using EndHandler = std::function<void(int exitCode)>;
void setEndHandler(EndHandler handler);

// What the exit command and the exit panel call: the handler when one is
// set, else endProgramNow.
void endAtOnce(int exitCode = 0);

} // namespace frame
