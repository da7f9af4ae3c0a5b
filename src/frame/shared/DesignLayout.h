#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace shared {

// Every window is designed for an 800 x 600 screen at 96 dpi, its geometry
// given in twips (15 to a pixel there). A window declares its controls here,
// in their own order, with that geometry; apply() turns it into pixels at the
// platform's twips per pixel. Screen fitting and proportional resizing change
// the twips held here and apply again, so the windows never compute pixels.

enum class ControlKind { Other, Line, PictureBox, CoolBar, Toolbar, FlexGrid };

struct DesignRect
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct DesignControl
{
    QString name;
    QPointer<QWidget> widget;
    ControlKind kind = ControlKind::Other;
    DesignRect rect;                          // relative to the control's container
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;    // Line: its two ends
    double buttonWidth = 0, buttonHeight = 0; // Toolbar: the size of every button
    std::vector<double> bandWidths;           // CoolBar: widths of its bands, in order
    std::vector<QPointer<QWidget>> bands;     // CoolBar: the band widgets, parallel to bandWidths
    double fontSize = 0;                      // points; 0 leaves the widget's font alone
    QString fontName;                         // empty leaves the family alone
    QString tag;                              // the design's Tag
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
    DesignControl &addCoolBar(const QString &name, QWidget *widget, const DesignRect &rect,
                              const std::vector<QWidget *> &bands, const std::vector<double> &bandWidths);

    std::vector<DesignControl> &controls() { return m_controls; }
    const std::vector<DesignControl> &controls() const { return m_controls; }
    DesignControl *control(const QString &name);

    QWidget *window() const { return m_window; }

    // Places and sizes every control, and the window when withWindow.
    void apply(bool withWindow = true) const;
    void applyWindow() const;
    void applyControl(const DesignControl &c) const;

    // The layout a window declared, or nullptr.
    static DesignLayout *of(const QWidget *window);

    // Twips to pixels on each axis at the current screen's twips per pixel.
    static int toPixelsX(double twips);
    static int toPixelsY(double twips);

private:
    QPointer<QWidget> m_window;
    DesignRect m_windowRect;
    QString m_windowTag;
    bool m_hasWindowRect = false;
    std::vector<DesignControl> m_controls;
};

// Fits a window opening on a screen other than the 800 x 600 design.
// Mode 2 stretches the window over the whole screen from its top left corner.
// Nothing happens while no_rescale is set (the display was switched to the
// design) or when the screen is the design.
// (Mode 0, the scaling of the controls and the dpi pass come with the
// proportional layout work; until then other modes leave the window alone.)
void fit_screen(QWidget *window, qint16 mode, bool no_rescale);

} // namespace shared
