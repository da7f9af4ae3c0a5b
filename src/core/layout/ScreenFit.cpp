/*
 * Fits a window designed at 800 × 600 pixels and 96 dpi to the screen. fitFactors derives
 * horizontal and vertical factors from the screen's pixels, plus a dpi factor of 1 or 0.8.
 * fit_screen applies a screen pass to the window (by mode) and to each control: font, then
 * geometry, then Tag correction. On a large-font screen it adds a second, uniform dpi pass without
 * Tag correction. placeFrame keeps a frame on the available area, and coolBarFit picks a cool
 * bar's treatment for two screen sizes.
 */
#include "core/layout/ScreenFit.h"

#include "db/Convert.h"
#include "db/Error.h"

#include <algorithm>
#include <cmath>

namespace core::layout {

namespace {

constexpr double DesignWidthPx = 800;
constexpr double DesignHeightPx = 600;
constexpr double DesignDpi = 96;
constexpr double LargeFontsDpi = 120;
// fit_coolbar counts pixels at the design's 15 twips whatever the desktop's dpi.
constexpr double CoolBarTwipsPerPixel = 15;

// x scales the width and left edge, y the height and top.
void scaleRect(DesignRect &r, double x, double y)
{
    r.width *= x;
    r.height *= y;
    r.top *= y;
    r.left *= x;
}

// The window's own step of one pass; mode 0 also takes the window's Tag.
void fitWindow(DesignRect &window, const QString &tag, qint16 mode, double x, double y,
               const ScreenMetrics &screen)
{
    // In place: the position is kept, the size is scaled, then the Tag adds its correction. Fill
    // screen takes the whole screen. Any other mode leaves the window as it is.
    if (mode == FitInPlace) {
        window.height *= y;
        window.width *= x;
        tagCorrection(window, tag);
    } else if (mode == FitFillScreen) {
        window.width = screen.widthTwips;
        window.height = screen.heightTwips;
        window.top = 0;
        window.left = 0;
    }
}

} // namespace

bool is_small_fonts(const ScreenMetrics &screen)
{
    // Any ratio other than 1 counts as small fonts, so the dpi factor stays 1. For example, 96.4
    // rounds to 96.
    if (screen.devicePixelRatio != 1)
        return true;
    // The platform counts whole pixels per inch.
    return std::lround(screen.dpiX) == std::lround(DesignDpi);
}

FitFactors fitFactors(const ScreenMetrics &screen)
{
    FitFactors f;
    // The screen's pixels in single precision, as the platform gave them.
    const auto widthPx = static_cast<float>(screen.widthTwips / screen.twipsPerPixelX);
    const auto heightPx = static_cast<float>(screen.heightTwips / screen.twipsPerPixelY);
    f.horizontal = widthPx / DesignWidthPx;
    f.vertical = heightPx / DesignHeightPx;
    // 96/120 = 0.8 on a large-font screen.
    f.dpi = DesignDpi / (is_small_fonts(screen) ? DesignDpi : LargeFontsDpi);
    return f;
}

void fontRule(ControlGeometry &control, double f)
{
    if (control.fontSize <= 0)
        return;
    // When shrinking, a font of 8 pt or less loses half a point rather than being scaled: 8 pt at
    // 0.8 becomes 7.5, while 10 pt becomes 8. A size of 0 or less is left alone.
    if (f < 1 && control.fontSize <= 8)
        control.fontSize -= 0.5;
    else
        control.fontSize *= f;
}

void tagCorrection(DesignRect &rect, const QString &tag)
{
    if (tag.isEmpty())
        return;
    qint16 n = 0;
    try {
        n = db::toInt16(tag.mid(1));
    } catch (const db::Error &) {
        return; // a number that cannot be read adds nothing
    }
    // "L120" adds 120 to the left edge. An unknown first letter adds nothing, even when the number
    // was read.
    switch (tag.at(0).unicode()) {
    case u'L':
        rect.left += n;
        break;
    case u'T':
        rect.top += n;
        break;
    case u'H':
        rect.height += n;
        break;
    case u'W':
        rect.width += n;
        break;
    default:
        break;
    }
}

void scaleGeometry(ControlGeometry &c, double x, double y, FitPass pass)
{
    switch (c.kind) {
    case ControlKind::Line:
        c.x1 *= x;
        c.y1 *= y;
        c.x2 *= x;
        c.y2 *= y;
        return;
    case ControlKind::CoolBar:
        // In the dpi pass a cool bar is scaled in full, like any other rectangle.
        if (pass == FitPass::Screen) {
            // Aligned to the top of its window: its width and left edge are the window's.
            c.rect.height *= y;
            c.rect.top *= y;
            return;
        }
        scaleRect(c.rect, x, y);
        return;
    case ControlKind::Toolbar:
        c.buttonHeight *= y;
        c.buttonWidth *= x;
        scaleRect(c.rect, x, y);
        return;
    case ControlKind::PictureBox:
    case ControlKind::FlexGrid:
    case ControlKind::Other:
        scaleRect(c.rect, x, y);
        return;
    }
}

bool fit_screen(DesignRect &window, const QString &windowTag, const std::vector<ControlGeometry *> &controls,
                qint16 mode, const ScreenMetrics &screen, bool no_rescale)
{
    if (no_rescale)
        return false;
    const FitFactors f = fitFactors(screen);
    // Exact comparison: an 800 × 600 screen at 96 dpi changes nothing and returns false.
    if (f.horizontal == 1 && f.vertical == 1 && f.dpi == 1)
        return false;

    fitWindow(window, windowTag, mode, f.horizontal, f.vertical, screen);
    for (ControlGeometry *c : controls) {
        fontRule(*c, f.horizontal);
        scaleGeometry(*c, f.horizontal, f.vertical, FitPass::Screen);
        // Tag corrections are made in the screen pass only, so they are scaled once by the dpi
        // pass that follows.
        if (c->kind != ControlKind::Line) // a line has no Left, Top, Width or Height
            tagCorrection(c->rect, c->tag);
    }

    if (f.dpi != 1) {
        // The same 0.8 on both axes, applied after the screen pass.
        fitWindow(window, windowTag, mode, f.dpi, f.dpi, screen);
        for (ControlGeometry *c : controls) {
            fontRule(*c, f.dpi);
            scaleGeometry(*c, f.dpi, f.dpi, FitPass::Dpi);
        }
    }
    return true;
}

FramePlacement placeFrame(const QRect &designFrame, const QMargins &margins, const QRect &available)
{
    QRect frame = designFrame;
    if (!available.isEmpty()) {
        frame.setWidth(std::min(frame.width(), available.width()));
        frame.setHeight(std::min(frame.height(), available.height()));
        // Once the width is limited to the available width, the clamp's upper bound is never below
        // its lower one. A frame 800 wide at left 1500 on an area of 0 to 1919 moves to 1120.
        frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() - frame.width() + 1));
        frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() - frame.height() + 1));
    }
    // The client area is at least 1 × 1, even when the margins exceed the frame.
    const QSize client = frame.marginsRemoved(margins).size().expandedTo(QSize(1, 1));
    return {frame.topLeft(), client};
}

CoolBarFit coolBarFit(const ScreenMetrics &screen, bool no_rescale)
{
    // Only the height is rounded, so the width must be exactly 1024 or 640 pixels to match.
    const double w = screen.widthTwips / CoolBarTwipsPerPixel;
    const double h = std::nearbyint(screen.heightTwips / CoolBarTwipsPerPixel);
    if (no_rescale)
        return CoolBarFit::Nothing;
    if (w == 1024 && h == 768)
        return CoolBarFit::WideBands;
    if (w == 640 && h == 480)
        return CoolBarFit::Warning;
    return CoolBarFit::Nothing;
}

} // namespace core::layout
