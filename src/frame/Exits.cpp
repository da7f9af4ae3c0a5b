#include "frame/Exits.h"

#include "core/books/Library.h"
#include "desktop/Services.h"
#include "frame/TextCollection.h"

#include <cstdio>
#include <cstdlib>

namespace frame {

void endProgramNow(core::books::Library &library, int exitCode)
{
    TextCollection::remove();
    desktop::restoreKeyboardLayout();
    // Closing the databases here finishes every file the program writes; the
    // windows' destructors are not needed for that and may run half-way
    // through a handler below us, so the process ends without unwinding.
    library.close();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace frame
