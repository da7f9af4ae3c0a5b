/*
 * Applies a window's declared design layout to the screen in use, through the core fitting code
 * fed by the metrics screenMetrics gathers. When a window opens, its design rect and controls are
 * scaled in place and then applied to the widgets. On each resize, the first sizing of a window
 * class records the class's designed layout in the LayoutStore, and every later sizing sets the
 * controls in proportion to that record. Fonts are resolved before control sizes are read, and
 * changes reach the widgets only through the layout's apply calls.
 */
#include "ui/ScreenFitting.h"

#include "core/layout/LayoutStore.h"
#include "desktop/Screen.h"
#include "ui/DesignLayout.h"
#include "ui/Prompts.h"

#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// Climbs only to the first top-level window, so a child counts as minimised when any widget on
// that path is, but parents beyond that window are not checked.
bool isMinimised(const QWidget *w)
{
    // A document window is minimised by its frame in the document area.
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (p->isMinimized())
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

} // namespace

core::layout::ScreenMetrics screenMetrics()
{
    const desktop::ScreenInfo s = desktop::currentScreen();
    core::layout::ScreenMetrics m;
    m.widthTwips = s.widthTwips();
    m.heightTwips = s.heightTwips();
    m.twipsPerPixelX = s.twipsPerPixelX;
    m.twipsPerPixelY = s.twipsPerPixelY;
    m.dpiX = s.dpiX;
    m.devicePixelRatio = s.devicePixelRatio;
    return m;
}

void fit_screen(QWidget *window, qint16 mode, bool no_rescale)
{
    // A null window or no_rescale returns before the screen is queried, so nothing is scaled.
    if (!window || no_rescale)
        return;
    const core::layout::ScreenMetrics screen = screenMetrics();
    DesignLayout *layout = DesignLayout::of(window);
    if (!layout) {
        // A window without a design has no controls to scale.
        core::layout::DesignRect rect{0, 0, 0, 0};
        // Without a design only fill-screen mode acts: the empty rect is fitted and, when core
        // fitting reports success, its size is applied in pixels with the window placed at the top
        // left.
        if (mode == core::layout::FitFillScreen &&
            core::layout::fit_screen(rect, {}, {}, mode, screen, no_rescale)) {
            window->move(0, 0);
            window->resize(DesignLayout::toPixelsX(rect.width), DesignLayout::toPixelsY(rect.height));
        }
        return;
    }
    // Resolved first so the font sizes core fitting scales through these control pointers are
    // current.
    layout->resolveFonts();
    std::vector<core::layout::ControlGeometry *> controls;
    controls.reserve(layout->controls().size());
    for (DesignControl &c : layout->controls())
        controls.push_back(&c);
    // A false result leaves the layout unapplied, its widgets as they were.
    if (!core::layout::fit_screen(layout->windowRect(), layout->windowTag(), controls, mode, screen,
                                  no_rescale))
        return;
    // True only in the two modes that change the window's own size; the other modes pass false, as
    // the resize handling does.
    layout->apply(mode == core::layout::FitInPlace || mode == core::layout::FitFillScreen);
}

bool is_small_fonts()
{
    return core::layout::is_small_fonts(screenMetrics());
}

void fit_coolbar(QWidget *window, bool no_rescale)
{
    switch (core::layout::coolBarFit(screenMetrics(), no_rescale)) {
    case core::layout::CoolBarFit::WideBands: {
        DesignLayout *layout = DesignLayout::of(window);
        DesignControl *bar = layout ? layout->control(QStringLiteral("CoolBar1")) : nullptr;
        // A window without the cool bar, or with fewer bands, keeps what it has.
        if (!bar || bar->kind != ControlKind::CoolBar)
            return;
        // Stops at the shorter list, so extra wide widths or extra bands are left as they are.
        for (std::size_t i = 0; i < core::layout::WideBandWidths.size() && i < bar->bandWidths.size(); ++i)
            bar->bandWidths[i] = core::layout::WideBandWidths[i];
        layout->applyControl(*bar);
        return;
    }
    case core::layout::CoolBarFit::Warning:
        info(window,
             QStringLiteral("ستظهر الصفحة بطريقة غير مناسبة ، يجب أن تكون إعدادات الشاشة لديك 800 × 600 "),
             QStringLiteral("العرض الأفضل"), Icon::None, false);
        return;
    case core::layout::CoolBarFit::Nothing:
        return;
    }
}

void on_form_resize(QWidget *window, bool all, core::layout::LayoutStore &store)
{
    DesignLayout *layout = DesignLayout::of(window);
    // A minimised window, or one of no size, would make the factors infinite.
    if (!layout || isMinimised(window) || window->width() <= 0 || window->height() <= 0)
        return;
    const desktop::ScreenInfo screen = desktop::currentScreen();
    // The current size in twips, the unit the stored record is compared in.
    const double width = window->width() * screen.twipsPerPixelX;
    const double height = window->height() * screen.twipsPerPixelY;
    std::vector<DesignControl> &controls = layout->m_controls;

    layout->resolveFonts();
    // Done once per layout: each font size is taken as whole twips and kept as the base the store
    // scales fonts from, 0 for a control without a font.
    if (!layout->m_sized) {
        layout->m_sized = true;
        layout->m_fontBase.clear();
        for (const DesignControl &c : controls)
            layout->m_fontBase.push_back(c.fontSize > 0 ? core::layout::wholeTwips(c.fontSize) : 0);
    }

    const QString name = window->objectName();
    if (!store.record(name)) {
        // The class is recorded as the window was designed and fitted; the
        // window may already stand at another size (opened maximised).
        std::vector<core::layout::ControlValues> values;
        values.reserve(controls.size());
        for (const DesignControl &c : controls) {
            core::layout::ControlValues v;
            // Lines get no geometry in the record, and their rect is never moved below.
            if (c.kind != ControlKind::Line) {
                v.left = c.rect.left;
                v.top = c.rect.top;
                v.height = c.rect.height;
                v.width = c.rect.width;
            }
            if (c.fontSize > 0)
                v.fontSize = c.fontSize;
            values.push_back(v);
        }
        // The designed size in the platform's whole pixels, so that a window
        // at that size has factors of exactly 1.
        const QSize designed(DesignLayout::toPixelsX(layout->windowRect().width),
                             DesignLayout::toPixelsY(layout->windowRect().height));
        // If the record cannot be saved, the controls are left untouched.
        if (!store.save_layout(name, designed.width() * screen.twipsPerPixelX,
                               designed.height() * screen.twipsPerPixelY, values))
            return;
        if (window->size() == designed)
            return; // nothing moves at the size recorded
    }

    std::vector<QString> tags;
    std::vector<bool> fixedRows;
    tags.reserve(controls.size());
    fixedRows.reserve(controls.size());
    for (const DesignControl &c : controls) {
        tags.push_back(c.tag);
        fixedRows.push_back(c.keepsRow);
    }
    // One optional per control: an empty one leaves that control as it is, and an empty vector
    // means nothing is moved.
    const std::vector<std::optional<core::layout::ControlValues>> values =
        store.resize_controls(name, width, height, tags, all, layout->m_fontBase, fixedRows);
    if (values.empty())
        return;
    // Bounded by both sizes, so a shorter result leaves the remaining controls unchanged.
    for (std::size_t i = 0; i < controls.size() && i < values.size(); ++i) {
        if (!values[i])
            continue;
        DesignControl &c = controls[i];
        const core::layout::ControlValues &v = *values[i];
        if (c.kind != ControlKind::Line) {
            // Each missing value keeps the control's current coordinate.
            c.rect.left = v.left.value_or(c.rect.left);
            c.rect.top = v.top.value_or(c.rect.top);
            c.rect.height = v.height.value_or(c.rect.height);
            c.rect.width = v.width.value_or(c.rect.width);
        }
        if (c.fontSize > 0 && v.fontSize)
            c.fontSize = *v.fontSize;
    }
    // Only where every control was set from the record, or a pushed one would drift.
    if (all && values.size() >= controls.size() &&
        std::all_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(controls.size()),
                    [](const auto &v) { return v.has_value(); }))
        layout->keepALine(screen.twipsPerPixelY);
    // Passed false, as fit_screen does in the modes that leave the window's own size alone.
    layout->apply(false);
}

} // namespace ui
