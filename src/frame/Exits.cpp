#include "frame/Exits.h"

#include "frame/TextCollection.h"
#include "frame/shared/Module1.h"
#include "platform/Services.h"

#include <cstdio>
#include <cstdlib>

namespace frame {

namespace {

EndHandler &endHandler()
{
    static EndHandler handler;
    return handler;
}

} // namespace

void endProgramNow(int exitCode)
{
    TextCollection::remove();
    platform::restoreKeyboardLayout();
    // Closing the databases here finishes every file the program writes; the
    // windows' destructors are not needed for that and may run half-way
    // through a handler below us, so the process ends without unwinding.
    shared::resetModule1();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void setEndHandler(EndHandler handler)
{
    endHandler() = std::move(handler);
}

void endAtOnce(int exitCode)
{
    if (endHandler()) {
        TextCollection::remove();
        endHandler()(exitCode);
        return;
    }
    endProgramNow(exitCode);
}

} // namespace frame
