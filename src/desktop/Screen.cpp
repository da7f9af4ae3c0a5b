/*
 * Describes the primary screen for code that measures windows in twips, and converts between twips
 * and pixels at the screen's scale. currentScreen() reads Qt's primary screen on each call unless
 * a process-wide override is set. Every conversion function calls it afresh, so an override
 * changes all of them at once. Frame margins come from the window in the same way, with their own
 * override.
 */
#include "desktop/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace desktop {

namespace {

constexpr double kTwipsPerInch = 1440.0;

std::optional<ScreenInfo> &screenOverride()
{
    static std::optional<ScreenInfo> screen;
    return screen;
}

int roundToInt(double value)
{
    return static_cast<int>(std::lround(value));
}

// Twips per pixel is 1440 / dpi: 120 dpi gives 12, and 96 dpi gives 15.
double twipsPerPixel(double dpi)
{
    // A screen that reports no dpi is taken as the 96-dpi design.
    return dpi > 0.0 ? kTwipsPerInch / dpi : 15.0;
}

} // namespace

int ScreenInfo::widthTwips() const
{
    // Rounded to the nearest twip: 800 pixels at 15 twips per pixel give 12000.
    return roundToInt(widthPx * twipsPerPixelX);
}

int ScreenInfo::heightTwips() const
{
    return roundToInt(heightPx * twipsPerPixelY);
}

QRect ScreenInfo::availablePx() const
{
    return available.isEmpty() ? QRect(0, 0, widthPx, heightPx) : available;
}

ScreenInfo ScreenInfo::make(int w, int h, int dpi, int depth)
{
    ScreenInfo info;
    info.widthPx = w;
    info.heightPx = h;
    info.dpiX = dpi;
    info.dpiY = dpi;
    info.twipsPerPixelX = twipsPerPixel(dpi);
    info.twipsPerPixelY = twipsPerPixel(dpi);
    info.colourDepth = depth;
    return info;
}

ScreenInfo currentScreen()
{
    if (screenOverride())
        return *screenOverride();

    ScreenInfo info;
    if (!qGuiApp)
        return info;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return info;

    const QRect geometry = screen->geometry();
    info.widthPx = geometry.width();
    info.heightPx = geometry.height();
    info.dpiX = screen->logicalDotsPerInchX();
    info.dpiY = screen->logicalDotsPerInchY();
    info.devicePixelRatio = screen->devicePixelRatio();
    // Moved into screen coordinates, so on a second screen at x = 1920 the available area starts
    // near 0 rather than near 1920.
    info.available = screen->availableGeometry().translated(-geometry.topLeft());
    // Qt already scales its pixels: the windows must not be scaled again.
    const bool scaled = info.devicePixelRatio != 1.0;
    info.twipsPerPixelX = scaled ? 15.0 : twipsPerPixel(info.dpiX);
    info.twipsPerPixelY = scaled ? 15.0 : twipsPerPixel(info.dpiY);
    // A screen reporting no depth keeps the default of 24 bits.
    if (screen->depth() > 0)
        info.colourDepth = screen->depth();
    return info;
}

void setScreenOverride(std::optional<ScreenInfo> screen)
{
    screenOverride() = std::move(screen);
}

namespace {

std::optional<QMargins> &marginsOverride()
{
    static std::optional<QMargins> margins;
    return margins;
}

} // namespace

QMargins frameMargins(const QWindow *window)
{
    if (marginsOverride())
        return *marginsOverride();
    return window ? window->frameMargins() : QMargins();
}

void setFrameMarginsOverride(std::optional<QMargins> margins)
{
    marginsOverride() = margins;
}

int twipsToPixelsX(int twips)
{
    // Example: 1440 twips at 15 twips per pixel give 96 pixels.
    return roundToInt(twips / currentScreen().twipsPerPixelX);
}

int twipsToPixelsY(int twips)
{
    return roundToInt(twips / currentScreen().twipsPerPixelY);
}

int pixelsToTwipsX(int pixels)
{
    return roundToInt(pixels * currentScreen().twipsPerPixelX);
}

int pixelsToTwipsY(int pixels)
{
    return roundToInt(pixels * currentScreen().twipsPerPixelY);
}

} // namespace desktop
