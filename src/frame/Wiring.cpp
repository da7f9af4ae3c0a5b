#include "frame/Wiring.h"

#include "frame/MainWindow.h"
#include "reader/ReaderHooks.h"

namespace frame {

void wireWindows(MainWindow &window)
{
    // The reader, the search windows and the dialogs register here as they are built.
    Q_UNUSED(window);
    reader::registerHooks();
}

} // namespace frame
