#pragma once

#include <QIcon>

namespace frame {

// The program's own icon, drawn here as its bitmaps are drawn: an open book
// in gold on the green of the main window, at the sizes window managers ask.
QIcon programIcon();

} // namespace frame
