#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

class QWindow;

namespace desktop {

// What the windows need to know of the screen: its size in pixels, how many
// twips (1/1440 inch) make a pixel on each axis, colour depth and logical dpi.
struct ScreenInfo final
{
    int widthPx = 800;
    int heightPx = 600;
    double twipsPerPixelX = 15.0;
    double twipsPerPixelY = 15.0;
    int colourDepth = 24;
    double dpiX = 96.0;
    double dpiY = 96.0;
    // Device pixels per pixel of the windows. While it is not 1 the platform
    // already scales, so a pixel counts as 15 twips.
    double devicePixelRatio = 1.0;
    // What windows may cover, in pixels: the screen without the desktop's
    // panels. An empty rectangle counts as the whole screen.
    QRect available;

    QRect availablePx() const;

    int widthTwips() const;
    int heightTwips() const;

    // A screen of w x h pixels at the given logical dpi (twips per pixel = 1440 / dpi).
    static ScreenInfo make(int w, int h, int dpi = 96, int depth = 24);

    bool operator==(const ScreenInfo &) const = default;
};

// The primary screen, or the override when one is set. Without a GUI
// application or screen it answers the 800 x 600, 96-dpi design screen.
ScreenInfo currentScreen();

// Tests pretend to run on another screen; std::nullopt goes back to the real one.
void setScreenOverride(std::optional<ScreenInfo> screen);

// The frame a top-level window's title bar and borders add around it, as
// the window manager reports it (nothing before the window is shown).
QMargins frameMargins(const QWindow *window);
// Tests pretend a window manager's frame; std::nullopt goes back to the real one.
void setFrameMarginsOverride(std::optional<QMargins> margins);

// Conversions at the current screen's twips per pixel, rounded to the nearest.
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);

} // namespace desktop
