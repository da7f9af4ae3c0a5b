#pragma once

#include <QList>

#include <vector>

class QToolButton;
class QWidget;

namespace ui {

struct DesignControl;

// The toolbars and cool bar bands of a design layout, fitted to the room the
// layout gives them: each button as wide as its caption where there is room,
// the rest in the bar's overflow menu where there is not.

// The buttons of a toolbar, without its overflow button.
QList<QToolButton *> toolButtons(QWidget *bar);

// Shares a row's room as a rebar does: each item wants its width and needs
// at least its minimum; a row too narrow for what they want takes from what
// they want beyond their need first, then from their need.
std::vector<int> shareRoom(const std::vector<long long> &wanted, const std::vector<long long> &needed,
                           long long room);

// The width a toolbar wants for all its buttons at full size, or (least)
// needs to show every caption whole.
int toolbarWidth(QWidget *bar, const DesignControl &c, bool least);

// The least width of a toolbar that shows its first button whole and the
// others in its overflow menu.
int overflowingWidth(QWidget *bar, const DesignControl &c);

// Every button gets the toolbar's button size (wide enough for its
// caption), narrowed where the bar is too narrow for all of them. A bar too
// narrow for every caption whole keeps each button's caption whole and lets
// the buttons that no longer fit go into its overflow menu, where they show
// their captions; a bar of icons keeps icons a user can see.
void sizeButtons(QWidget *bar, const DesignControl &c, int barWidth, int barHeight);

// The least width of a bar of icons alone (0 for a bar with captions).
int iconBarWidth(QWidget *bar);

// A band too narrow even for its first button beside the overflow button
// is shown as one button whose menu holds every command of the band, each
// with its caption whole; `narrow` false shows the band itself again.
void showAsMenu(QWidget *band, bool narrow);

} // namespace ui
