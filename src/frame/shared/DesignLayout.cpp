/*
 * Keeps a window's controls with their rectangles in twips and turns them into pixels, using the
 * current screen's twips-per-pixel, when apply runs. Each layout enters itself in a static
 * registry keyed by its window's address when constructed and removes itself when destroyed, so
 * DesignLayout::of can find a window's layout; fit_screen relies on that to stretch a window over
 * the whole screen. apply sizes the window (and places it if it is top-level), then sets each
 * control's font and geometry in the order the controls were added, with extra sizing for lines,
 * toolbars and cool bars.
 */
#include "frame/shared/DesignLayout.h"

#include "desktop/Screen.h"

#include <QHash>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace shared {

namespace {

QHash<const QWidget *, DesignLayout *> &registry()
{
    // A function-local static, built on first use. A second layout created for the same window
    // replaces the first one's entry.
    static QHash<const QWidget *, DesignLayout *> layouts;
    return layouts;
}

void applyFont(QWidget *w, const DesignControl &c)
{
    // A control with neither a positive size nor a family keeps the widget's own font.
    if (c.fontSize <= 0 && c.fontName.isEmpty())
        return;
    QFont f = w->font();
    if (!c.fontName.isEmpty())
        f.setFamily(c.fontName);
    if (c.fontSize > 0)
        f.setPointSizeF(c.fontSize);
    w->setFont(f);
}

} // namespace

DesignLayout::DesignLayout(QWidget *window) : m_window(window)
{
    registry().insert(window, this);
}

DesignLayout::~DesignLayout()
{
    // The window may already be gone; the key is only an address.
    auto &layouts = registry();
    // Removes every entry that points at this layout. A layout whose entry was replaced by another
    // removes nothing.
    for (auto it = layouts.begin(); it != layouts.end();) {
        if (it.value() == this)
            it = layouts.erase(it);
        else
            ++it;
    }
}

void DesignLayout::setWindow(const DesignRect &rect, const QString &tag)
{
    m_windowRect = rect;
    m_windowTag = tag;
    m_hasWindowRect = true;
}

DesignControl &DesignLayout::add(const QString &name, QWidget *widget, const DesignRect &rect,
                                 double fontSize)
{
    DesignControl c;
    c.name = name;
    c.widget = widget;
    c.rect = rect;
    c.fontSize = fontSize;
    m_controls.push_back(std::move(c));
    return m_controls.back();
}

DesignControl &DesignLayout::addLine(const QString &name, QWidget *widget, double x1, double y1, double x2,
                                     double y2)
{
    // A line gets an empty rectangle; its geometry comes only from its end points.
    DesignControl &c = add(name, widget, {});
    c.kind = ControlKind::Line;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    return c;
}

DesignControl &DesignLayout::addToolbar(const QString &name, QWidget *widget, const DesignRect &rect,
                                        double buttonWidth, double buttonHeight)
{
    DesignControl &c = add(name, widget, rect);
    c.kind = ControlKind::Toolbar;
    c.buttonWidth = buttonWidth;
    c.buttonHeight = buttonHeight;
    return c;
}

DesignControl &DesignLayout::addCoolBar(const QString &name, QWidget *widget, const DesignRect &rect,
                                        const std::vector<QWidget *> &bands,
                                        const std::vector<double> &bandWidths)
{
    DesignControl &c = add(name, widget, rect);
    c.kind = ControlKind::CoolBar;
    c.bandWidths = bandWidths;
    for (QWidget *band : bands)
        c.bands.emplace_back(band);
    return c;
}

DesignControl *DesignLayout::control(const QString &name)
{
    auto it = std::find_if(m_controls.begin(), m_controls.end(),
                           [&](const DesignControl &c) { return c.name == name; });
    // Returns the first control with the given name, or null when none has it.
    return it == m_controls.end() ? nullptr : &*it;
}

int DesignLayout::toPixelsX(double twips)
{
    // Rounds to the nearest pixel. For example, 1440 twips at 15 twips per pixel gives 96.
    return static_cast<int>(std::lround(twips / desktop::currentScreen().twipsPerPixelX));
}

int DesignLayout::toPixelsY(double twips)
{
    return static_cast<int>(std::lround(twips / desktop::currentScreen().twipsPerPixelY));
}

void DesignLayout::applyWindow() const
{
    if (!m_window || !m_hasWindowRect)
        return;
    const DesignRect &r = m_windowRect;
    // The window is at least 1 pixel each way. Only top-level windows are moved, because a child's
    // position belongs to its parent's layout.
    m_window->resize(std::max(1, toPixelsX(r.width)), std::max(1, toPixelsY(r.height)));
    if (m_window->isWindow())
        m_window->move(toPixelsX(r.left), toPixelsY(r.top));
}

void DesignLayout::applyControl(const DesignControl &c) const
{
    QWidget *w = c.widget;
    if (!w)
        return;
    applyFont(w, c);
    if (c.kind == ControlKind::Line) {
        // A line is drawn in the box its two ends span, at least one pixel thick.
        const int x1 = toPixelsX(c.x1), x2 = toPixelsX(c.x2);
        const int y1 = toPixelsY(c.y1), y2 = toPixelsY(c.y2);
        // Example: ends (240,2280) and (5760,2280) at 15 twips per pixel become x 16 to 384 and y
        // 152, giving geometry 16,152,368,1.
        w->setGeometry(std::min(x1, x2), std::min(y1, y2), std::max(1, std::abs(x2 - x1)),
                       std::max(1, std::abs(y2 - y1)));
        return;
    }
    // Negative design sizes clamp to 0 pixels.
    w->setGeometry(toPixelsX(c.rect.left), toPixelsY(c.rect.top), std::max(0, toPixelsX(c.rect.width)),
                   std::max(0, toPixelsY(c.rect.height)));
    if (c.kind == ControlKind::Toolbar && c.buttonWidth > 0 && c.buttonHeight > 0) {
        // Only direct child tool buttons get the fixed size. A QToolBar's icons are the button
        // size less 8 pixels each way.
        const QSize button(toPixelsX(c.buttonWidth), toPixelsY(c.buttonHeight));
        for (QToolButton *b : w->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            b->setFixedSize(button);
        if (auto *bar = qobject_cast<QToolBar *>(w))
            bar->setIconSize(button - QSize(8, 8));
    }
    if (c.kind == ControlKind::CoolBar) {
        // Bands and widths pair by index. Extra entries on either side are ignored, and null bands
        // are skipped.
        const std::size_t n = std::min(c.bands.size(), c.bandWidths.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (QWidget *band = c.bands[i])
                band->setFixedWidth(std::max(0, toPixelsX(c.bandWidths[i])));
        }
    }
}

void DesignLayout::apply(bool withWindow) const
{
    if (withWindow)
        applyWindow();
    for (const DesignControl &c : m_controls)
        applyControl(c);
}

DesignLayout *DesignLayout::of(const QWidget *window)
{
    // Returns null for a window that has no layout.
    return registry().value(window, nullptr);
}

void fit_screen(QWidget *window, qint16 mode, bool no_rescale)
{
    if (!window || no_rescale)
        return;
    const desktop::ScreenInfo screen = desktop::currentScreen();
    const double widthPx = screen.widthTwips() / screen.twipsPerPixelX;
    const double heightPx = screen.heightTwips() / screen.twipsPerPixelY;
    const double horizontal = widthPx / 800.0;
    const double vertical = heightPx / 600.0;
    // The dpi factor is 1 at 96 dpi and 0.8 at any other value.
    const double dpi = screen.dpiX == 96.0 ? 1.0 : 96.0 / 120.0;
    // The early return fires only when width and height in pixels equal 800 and 600 and the dpi is
    // 96. The factors are used for nothing beyond this test.
    if (horizontal == 1.0 && vertical == 1.0 && dpi == 1.0)
        return;
    // Only mode 2 changes anything; every other mode returns here.
    if (mode != 2)
        return;
    DesignLayout *layout = DesignLayout::of(window);
    // The whole screen in twips. With a layout, only the window rectangle is replaced, keeping its
    // tag, and only the window is applied. Without one, the window is moved to the origin and
    // resized directly.
    const DesignRect whole{0, 0, static_cast<double>(screen.widthTwips()),
                           static_cast<double>(screen.heightTwips())};
    if (layout) {
        layout->setWindow(whole, layout->windowTag());
        layout->applyWindow();
    } else {
        window->move(0, 0);
        window->resize(DesignLayout::toPixelsX(whole.width), DesignLayout::toPixelsY(whole.height));
    }
}

} // namespace shared
