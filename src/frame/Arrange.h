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

} // namespace frame
