#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QString;
class QWidget;

namespace ui {

// Shows w application-modal and waits, handling events, until w is hidden,
// closed or destroyed. Unlike QDialog::exec it may be called again for the
// same window from a handler running under an earlier call: each call runs
// its own event loop, and a hide ends every call waiting on w, each one
// returning as control unwinds to it. A window that cannot be shown (null,
// or a child of a hidden window) returns at once.
void showModal(QWidget *w);

// Twips of the old design per pixel at 96 dpi.
inline constexpr double TwipsPerPixel = 15.0;
// The drop below the centre line that modal windows use.
inline constexpr double ModalDropTwips = 500.0;

// Top-left corner for a window of the given size on screen: horizontally
// centred, vertically centred on 85 % of the screen height, moved down by
// 500 twips when withDrop.
QPoint modalPlacement(const QRect &screen, const QSize &window, bool withDrop = true);

// Places w by modalPlacement on the primary screen: with the drop for the
// modal windows, without it for the splash.
void placeModal(QWidget *w);
void placeSplash(QWidget *w);

// A dialog window of the program: its name, its caption, right to left, a
// title bar with a close button only, not resized by the user.
void setUpDialog(QWidget *w, const QString &name, const QString &caption);

} // namespace ui
