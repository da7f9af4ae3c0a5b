#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

// Screen fitting on plain data: every window is designed in twips for an
// 800 x 600 screen at 96 dpi (15 twips to a pixel); fit_screen scales a
// window's designed geometry and its controls' to the screen in use. The
// window layer keeps the data beside its widgets and applies the result.
namespace core::layout {

enum class ControlKind { Other, Line, PictureBox, CoolBar, Toolbar, FlexGrid };

struct DesignRect
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// What fitting and proportional resizing read and write of one control.
struct ControlGeometry
{
    ControlKind kind = ControlKind::Other;
    DesignRect rect;                          // relative to the control's container
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;    // Line: its two ends
    double buttonWidth = 0, buttonHeight = 0; // Toolbar: the size of every button
    std::vector<double> bandWidths;           // CoolBar: widths of its bands, in order
    double fontSize = 0;                      // points; 0: the control has no font of its own
    QString fontName;                         // empty leaves the family alone
    QString tag;                              // the design's Tag
};

// The screen as fitting sees it: its size in twips, the twips of one of its
// pixels on each axis, its logical dpi and the ratio of device pixels to
// the pixels the windows are laid out in.
struct ScreenMetrics
{
    double widthTwips = 12000;
    double heightTwips = 9000;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    double dpiX = 96;
    double devicePixelRatio = 1;
};

// True at 96 logical dpi, and whenever the platform already scales its
// pixels (a device pixel ratio other than 1), so that nothing is scaled twice.
bool is_small_fonts(const ScreenMetrics &screen);

struct FitFactors
{
    double horizontal = 1; // screen width in pixels / 800
    double vertical = 1;   // screen height in pixels / 600
    double dpi = 1;        // 1, or 0.8 on any desktop that is not at 96 dpi
};
FitFactors fitFactors(const ScreenMetrics &screen);

// The font rule with factor f: a font of at most 8 points on a shrinking
// screen loses half a point (the family is kept: there is no "Small Fonts"
// here); any other is multiplied by f. A control without a font is left.
void fontRule(ControlGeometry &control, double f);

// A Tag of "L", "T", "H" or "W" followed by a whole number of twips adds
// that number to Left, Top, Height or Width. Anything else adds nothing.
void tagCorrection(DesignRect &rect, const QString &tag);

enum class FitPass { Screen, Dpi };
// The geometry of one control by its kind, x and y being the pass's factors.
void scaleGeometry(ControlGeometry &control, double x, double y, FitPass pass);

// Modes of fit_screen.
inline constexpr qint16 FitInPlace = 0;    // the window's size scaled where it stands
inline constexpr qint16 FitFillScreen = 2; // the window stretched over the whole screen

// Scales the window's designed geometry and its controls, in their order,
// from the design to the screen: a pass for the screen's size, then one
// for the dpi on a desktop that is not at 96 dpi. Other modes than 0 and 2
// leave the window's own geometry alone. Returns false when nothing was to
// be done (no_rescale, or the screen is the design).
bool fit_screen(DesignRect &window, const QString &windowTag, const std::vector<ControlGeometry *> &controls,
                qint16 mode, const ScreenMetrics &screen, bool no_rescale);

// What fit_coolbar does on a screen: the wide bands on 1024 x 768, the
// warning on 640 x 480 (both counted at 15 twips a pixel, whatever the dpi).
enum class CoolBarFit { Nothing, WideBands, Warning };
CoolBarFit coolBarFit(const ScreenMetrics &screen, bool no_rescale);
// The widths of bands 1 to 4 on a 1024 x 768 screen, twips.
inline constexpr std::array<double, 4> WideBandWidths{2500, 4000, 2500, 3500};

// A top-level window's designed geometry is its frame, title bar and
// borders included: the frame is kept inside what the screen leaves to
// windows (moved in, and cut to it where larger), and the window's own
// area is what remains of it inside the platform's frame margins.
struct FramePlacement
{
    QPoint framePos; // the frame's top left corner
    QSize client;    // the window without its frame
};
FramePlacement placeFrame(const QRect &designFrame, const QMargins &margins, const QRect &available);

} // namespace core::layout
