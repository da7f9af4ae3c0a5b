#include "frame/Wiring.h"

#include "frame/MainWindow.h"
#include "dialogs/DialogRegistry.h"
#include "reader/ReaderHooks.h"
#include "search/FastWindow.h"
#include "search/Form4.h"

namespace frame {

void wireWindows(MainWindow &window)
{
    // The reader, the search windows and the dialogs register here as they are built.
    Q_UNUSED(window);
    reader::registerHooks();
    search::registerResultWindows();
    search::registerAdvancedSearch();
    dialogs::registerHooks();
}

} // namespace frame
