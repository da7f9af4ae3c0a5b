#pragma once

class QMdiArea;

namespace frame {

// The frame's arrange operations that QMdiArea lacks. Minimized windows
// keep their place; the others are put back to their normal state first.
void tileHorizontally(QMdiArea &area); // one above the other, each the full width
void tileVertically(QMdiArea &area);   // side by side, each the full height
// Overlapping from the right edge down, one title bar apart, each at its
// designed size where the area allows and within the area where it does not.
void cascade(QMdiArea &area);
void arrangeIcons(QMdiArea &area); // minimized windows in rows along the bottom edge

// Minimizes the active window, then hands the activation on as below.
void minimizeActive(QMdiArea &area);
// When the active window is minimized, the window in front of those still
// open becomes active. With every window minimized the active one stays so:
// it is the icon in front, the one the user worked in last.
void activateFrontWindow(QMdiArea &area);

} // namespace frame
