#pragma once

#include "core/layout/ScreenFit.h"

class QWidget;

namespace core::layout {
class LayoutStore;
}

namespace ui {

// A window's fitting to the screen as it opens and its proportional resizing
// afterwards, both acting on the design layout the window declared.

// The screen in use as fitting counts it.
core::layout::ScreenMetrics screenMetrics();

// Fits a window opening on a screen other than the 800 x 600, 96-dpi design:
// its declared geometry and its controls are scaled and applied. Mode 0
// scales the window's size where it stands, mode 2 stretches it over the
// whole screen from its top left corner, any other mode leaves the window
// alone and scales its controls. Nothing happens while no_rescale is set
// (the display was switched to the design) or on the design screen.
void fit_screen(QWidget *window, qint16 mode, bool no_rescale);
// True at 96 logical dpi (or while the platform scales its pixels itself).
bool is_small_fonts();
// The bands 1 to 4 of the window's cool bar CoolBar1 on a 1024 x 768
// screen; the warning that the window will not show well on 640 x 480.
void fit_coolbar(QWidget *window, bool no_rescale);

// The window's Resize handling: the first window of each class (its
// objectName) that is sized records the class's layout as designed and
// fitted; every sizing of any window of a recorded class sets its controls
// in proportion to that record. `all` false moves only the controls whose
// Tag holds "AutoResize". Nothing happens while the window is minimised or
// has no size.
void on_form_resize(QWidget *window, bool all, core::layout::LayoutStore &store);

} // namespace ui
