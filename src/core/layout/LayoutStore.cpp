/*
 * Records window classes and computes resized control values from them. save_layout rounds a
 * window's size and its controls to whole twips and appends them. resize_controls later finds the
 * class by name, takes width and height factors against the record, and maps each control. Fonts
 * are scaled through readableFontSize, which has a floor. When the height factor falls below what
 * the fixed rows' fonts need, RowSqueeze shares the height so those rows keep the floor and the
 * other rows shrink more.
 */
#include "core/layout/LayoutStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core::layout {

qint32 wholeTwips(double value)
{
    // For example, 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(value); // half to even in the default rounding mode
    constexpr double low = std::numeric_limits<qint32>::min();
    constexpr double high = std::numeric_limits<qint32>::max();
    // Clamping first keeps the cast within qint32, where an out-of-range double would have no
    // defined result.
    return static_cast<qint32>(std::clamp(rounded, low, high));
}

bool autoResizes(const QString &tag)
{
    return tag.contains(QLatin1String("AutoResize"), Qt::CaseInsensitive);
}

const RecordedClass *LayoutStore::record(const QString &name) const
{
    const auto it = std::find_if(m_classes.begin(), m_classes.end(),
                                 [&](const RecordedClass &c) { return c.name == name; });
    return it == m_classes.end() ? nullptr : &*it;
}

bool LayoutStore::save_layout(const QString &name, double width, double height,
                              const std::vector<ControlValues> &controls)
{
    // A full store or a name already recorded is refused, so the first record of a class is the
    // one kept.
    if (count() >= MaxClasses || record(name))
        return false;
    const qint32 w = wholeTwips(width);
    const qint32 h = wholeTwips(height);
    // A record of no size would make every later factor infinite.
    if (w <= 0 || h <= 0)
        return false;
    RecordedClass c;
    c.name = name;
    c.width = w;
    c.height = h;
    c.controls.reserve(controls.size());
    for (const ControlValues &v : controls) {
        RecordedControl r;
        // A property the control lacks is stored as 0.
        r.left = v.left ? wholeTwips(*v.left) : 0;
        r.top = v.top ? wholeTwips(*v.top) : 0;
        r.height = v.height ? wholeTwips(*v.height) : 0;
        r.width = v.width ? wholeTwips(*v.width) : 0;
        r.font = v.fontSize ? wholeTwips(*v.fontSize) : 0;
        c.controls.push_back(r);
    }
    m_classes.push_back(std::move(c));
    return true;
}

double readableFontSize(double recorded, double factor)
{
    const double scaled = recorded * factor;
    // The floor is min(recorded, max(0.75·recorded, 8)). For 16 pt the floor is 12, so a factor of
    // 0.5 gives 12, not 8. For 10 pt the floor is 8. For 6 pt it is 6, so the font never shrinks.
    const double floor = std::min(recorded, std::max(recorded * ReadableFontShare, ReadableFontPoints));
    return std::max(scaled, floor);
}

double readableFactor(double recorded)
{
    // A control without a font of its own (a bar of buttons) keeps the least share.
    return recorded > 0 ? readableFontSize(recorded, 0) / recorded : ReadableFontShare;
}

RowSqueeze::RowSqueeze(double recordedHeight, double factor, double floor, std::vector<Span> fixed)
{
    m_factor = factor;
    const double height = recordedHeight * factor;
    // A factor at or above the floor, or no recorded height, leaves every row scaled by the plain
    // factor.
    if (!(m_factor < floor) || recordedHeight <= 0)
        return;
    // Sorting by top lets overlapping spans merge in one pass.
    std::sort(fixed.begin(), fixed.end(), [](const Span &a, const Span &b) { return a.top < b.top; });
    double fixedLength = 0;
    for (Span s : fixed) {
        s.top = std::clamp(s.top, 0.0, recordedHeight);
        s.bottom = std::clamp(s.bottom, 0.0, recordedHeight);
        if (s.bottom <= s.top)
            continue;
        // Spans [0,100] and [50,150] merge into [0,150], with a fixed length of 150.
        if (!m_fixed.empty() && s.top <= m_fixed.back().bottom) {
            if (s.bottom > m_fixed.back().bottom) {
                fixedLength += s.bottom - m_fixed.back().bottom;
                m_fixed.back().bottom = s.bottom;
            }
            continue;
        }
        fixedLength += s.bottom - s.top;
        m_fixed.push_back(s);
    }
    if (m_fixed.empty())
        return;
    m_squeezed = true;
    // The fixed rows shrink no further than the floor while the others have
    // room to give; when even they have none, the fixed rows share the height.
    const double free = recordedHeight - fixedLength;
    // The fixed factor is at least the window's own factor and at most the floor, and falls to
    // height/fixedLength when even the floor does not fit. For a record of 1000 twips with fixed
    // rows of 200, a floor of 0.8 and a factor of 0.5, the height is 500 and the fixed factor is
    // 0.8.
    m_fixedFactor = std::max(m_factor, std::min(floor, height / fixedLength));
    // Continuing the example: (500 − 160) / 800 = 0.425, and 160 + 340 = 500. A negative share
    // becomes 0, and with no free rows the free factor is 0.
    m_freeFactor = free > 0 ? std::max(0.0, (height - fixedLength * m_fixedFactor) / free) : 0.0;
}

double RowSqueeze::map(double y) const
{
    if (!m_squeezed)
        return y * m_factor;
    double mapped = 0;
    double at = 0;
    // Sums the free gaps at the free factor and the fixed parts at the fixed factor up to y. In
    // the example, map(200) is 160 and map(1000) is 160 + 800 × 0.425 = 500.
    for (const Span &s : m_fixed) {
        if (y <= s.top)
            break;
        mapped += (s.top - at) * m_freeFactor;
        const double end = std::min(y, s.bottom);
        mapped += (end - s.top) * m_fixedFactor;
        at = end;
    }
    if (y > at)
        mapped += (y - at) * m_freeFactor;
    return mapped;
}

std::vector<std::optional<ControlValues>>
LayoutStore::resize_controls(const QString &name, double width, double height,
                             const std::vector<QString> &tags, bool all, const std::vector<double> &fontBase,
                             const std::vector<bool> &fixedRows) const
{
    const RecordedClass *c = record(name);
    // The negated tests also reject a NaN size.
    if (!c || !(width > 0) || !(height > 0))
        return {};
    // Single precision, as the factors always were.
    const float rx = static_cast<float>(width) / static_cast<float>(c->width);
    const float ry = static_cast<float>(height) / static_cast<float>(c->height);

    // Controls past the tags or past the record get nothing; the result always has one entry per
    // tag.
    const std::size_t n = std::min(tags.size(), c->controls.size());
    // The fixed rows keep what their largest font needs.
    double floor = 0;
    std::vector<RowSqueeze::Span> fixed;
    for (std::size_t i = 0; i < n && i < fixedRows.size(); ++i) {
        if (!fixedRows[i])
            continue;
        const RecordedControl &r = c->controls[i];
        const double own = i < fontBase.size() ? fontBase[i] : 0;
        // The floor is the largest readableFactor over the fixed rows; a fixed row without a font
        // adds 0.75.
        floor = std::max(floor, readableFactor(own > 0 ? own : r.font));
        fixed.push_back({double(r.top), double(r.top) + r.height});
    }
    const RowSqueeze rows(c->height, ry, floor, std::move(fixed));

    std::vector<std::optional<ControlValues>> result(tags.size());
    for (std::size_t i = 0; i < n; ++i) {
        // A skipped control stays empty in the result.
        if (!all && !autoResizes(tags[i]))
            continue;
        const RecordedControl &r = c->controls[i];
        ControlValues v;
        const double own = i < fontBase.size() ? fontBase[i] : 0;
        // Fonts follow the height factor ry, not the width factor.
        if (own > 0)
            v.fontSize = readableFontSize(own, ry);
        else if (r.font > 0)
            v.fontSize = readableFontSize(r.font, ry);
        const double top = rows.map(r.top);
        // Mapping both the bottom and the top lets a control that straddles a fixed span take part
        // of each factor.
        v.height = rows.map(double(r.top) + r.height) - top;
        // In double: a qint32 does not always fit a float's mantissa.
        v.width = double(r.width) * rx;
        v.left = double(r.left) * rx;
        v.top = top;
        result[i] = v;
    }
    return result;
}

} // namespace core::layout
