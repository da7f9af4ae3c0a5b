#pragma once

#include "core/layout/ReaderFont.h"
#include "core/layout/ScreenFit.h"

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTextEdit>
#include <QWidget>

#include <optional>
#include <vector>

class QTableView;

namespace core::layout {
class LayoutStore;
}

namespace ui {

// Every window is designed for an 800 x 600 screen at 96 dpi, its geometry
// given in twips (15 to a pixel there). A window declares its controls here,
// in their own order, with that geometry; apply() turns it into pixels at the
// platform's twips per pixel. Screen fitting and proportional resizing change
// the twips held here and apply again, so the windows never compute pixels.

using ControlKind = core::layout::ControlKind;
using DesignRect = core::layout::DesignRect;

struct DesignControl : core::layout::ControlGeometry
{
    QString name;
    QPointer<QWidget> widget;
    std::vector<QPointer<QWidget>> bands; // CoolBar: the band widgets, parallel to bandWidths
    // A bar, box or button whose row keeps the height its font needs when
    // the window is made too short for all; the other rows give up the room.
    bool keepsRow = false;
    // Placed by its window's own layout (a status bar): only its font is scaled.
    bool fontOnly = false;
    // A text pane that shows whole lines of its font: its height rounds to
    // them, its bottom edge stays, and the control above it takes or gives
    // the difference.
    bool wholeLines = false;
    // A decoration that gives up its room to a box above it that needs more
    // height for its line: its bottom edge stays where it was.
    bool yieldsRoom = false;
};

class DesignLayout final
{
public:
    // window: the top-level or document window the design belongs to.
    explicit DesignLayout(QWidget *window);
    ~DesignLayout();
    DesignLayout(const DesignLayout &) = delete;
    DesignLayout &operator=(const DesignLayout &) = delete;

    // The window's own designed geometry (Left, Top, Width, Height in twips) and Tag.
    void setWindow(const DesignRect &rect, const QString &tag = {});
    const DesignRect &windowRect() const { return m_windowRect; }
    DesignRect &windowRect() { return m_windowRect; }
    const QString &windowTag() const { return m_windowTag; }

    // Declares a control; the returned entry may be completed (font, Tag).
    DesignControl &add(const QString &name, QWidget *widget, const DesignRect &rect, double fontSize = 0);
    DesignControl &addLine(const QString &name, QWidget *widget, double x1, double y1, double x2, double y2);
    DesignControl &addToolbar(const QString &name, QWidget *widget, const DesignRect &rect,
                              double buttonWidth, double buttonHeight);
    // A cool bar stands at the top of its window across its whole width
    // (its own width and left edge are the window's); its bands stand in a
    // row from its right edge, where the window begins, and are squeezed
    // when the bar is too narrow for them.
    DesignControl &addCoolBar(const QString &name, QWidget *widget, const DesignRect &rect,
                              const std::vector<QWidget *> &bands, const std::vector<double> &bandWidths);

    std::vector<DesignControl> &controls() { return m_controls; }
    const std::vector<DesignControl> &controls() const { return m_controls; }
    DesignControl *control(const QString &name);

    QWidget *window() const { return m_window; }

    // Places and sizes every control, and the window when withWindow.
    void apply(bool withWindow = true) const;
    void applyWindow() const;
    // The window's designed geometry is its frame, title bar included (the
    // main window): it is placed inside the screen's room for windows, and
    // placed again once the window manager has given it its frame.
    void setFrameSized();
    void applyControl(const DesignControl &c) const;

    // Gives a control the reader font (name, size, bold, italic) and keeps
    // it as the control's own font: proportional resizing scales that size.
    void takeReaderFont(const QString &name, const core::layout::ReaderFont &font);

    // Controls declared without a font size take their widget's, so that
    // fitting and resizing scale every font the window shows.
    void resolveFonts();

    // The layout a window declared, or nullptr.
    static DesignLayout *of(const QWidget *window);

    // Twips to pixels on each axis at the current screen's twips per pixel.
    static int toPixelsX(double twips);
    static int toPixelsY(double twips);

private:
    friend void on_form_resize(QWidget *window, bool all, core::layout::LayoutStore &store);
    // Where a control's design puts it, pixels.
    static QRect designPixels(const DesignControl &c);
    // Where each control stands, pixels: its design, with the bars of icons
    // given room in their rows and the panes rounded to whole lines.
    std::vector<QRect> placeControls() const;
    void fitIconBarRows(std::vector<QRect> &rects) const;
    void roundToWholeLines(std::vector<QRect> &rects) const;
    void keepALine(double twipsPerPixelY);
    void applyControlAt(const DesignControl &c, const QRect &r) const;
    void applyCoolBar(const DesignControl &c) const;
    const DesignControl *controlOf(const QWidget *widget) const;

    QPointer<QWidget> m_window;
    DesignRect m_windowRect;
    QString m_windowTag;
    bool m_hasWindowRect = false;
    bool m_frameSized = false;
    mutable QMargins m_appliedMargins;
    QPointer<QObject> m_frameWatcher;
    std::vector<DesignControl> m_controls;
    // The font sizes this window's controls had when it was first sized,
    // which proportional resizing scales (0: the control has none).
    std::vector<double> m_fontBase;
    bool m_sized = false;
};

// A text pane sized to whole lines of its font (DesignControl::wholeLines).
// Its text keeps clear of the border outside the area the text is drawn in,
// where a document's own margin would show the top of the line below the
// last whole one.
class LinePane : public QTextEdit
{
public:
    explicit LinePane(QWidget *parent = nullptr);
    // The room between the border and the text on each side, pixels.
    int textMargin() const { return viewportMargins().top(); }
};

// The height of one line of Arabic text in `font`, its fallback fonts
// included (the first font's metrics alone cut the descenders).
int arabicLineHeight(const QFont &font);

// Sets a grid's column widths from the design (twips; 0 hides a column) in
// proportion to how much wider or narrower the grid is than designed, so a
// grid made wider by the screen or the user widens its columns with its
// font. No column is narrower than its title; in a narrowed grid the
// column `giving` (the text) gives up what the titles take.
void fitGridColumns(QTableView *grid, const std::vector<double> &widthsTwips, double designedWidthTwips,
                    int giving);

// The same for a grid whose columns fill its view exactly, leaving no strip
// at its end: the column `giving` (the text) takes what the others leave,
// but no less than readableTextWidth(), past which the grid scrolls
// sideways. `least` asks more room than its title for some columns (px,
// by column; 0 or missing: the title's).
void fillGridColumns(QTableView *grid, const std::vector<double> &widthsTwips, double designedWidthTwips,
                     int giving, const std::vector<int> &least = {});

// The least width of a column of Arabic text in `font` that still reads: a few words.
int readableTextWidth(const QFont &font);

} // namespace ui
