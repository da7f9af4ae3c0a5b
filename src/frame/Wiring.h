#pragma once

namespace frame {

class MainWindow;

// Connects the windows of the reader, search and dialog libraries to the
// shared hooks (shared::services(), shared::searchHub()) before the start-up
// runs; the main window enables a menu item once its window is connected.
void wireWindows(MainWindow &window);

} // namespace frame
