#pragma once

namespace core::books {
class Library;
}

namespace frame {

// Ends the program at once: the exit command, the exit panel and a fatal
// error. It may be reached from anywhere, inside a running search or an
// open modal window, so it does not unwind: it deletes the collected-text
// file, gives the keyboard layout back, closes every database (nothing of
// the user's is pending then: settings and comments are written as they
// change) and ends the process without running the windows' closing steps.
[[noreturn]] void endProgramNow(core::books::Library &library, int exitCode = 0);

} // namespace frame
