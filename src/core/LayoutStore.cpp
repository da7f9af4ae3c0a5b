/*
 * Records one window class's size and its controls' positions, sizes and font sizes as rounded
 * whole numbers, then scales those recorded values to a new window size. save_layout must have
 * recorded a class before resize_controls can return anything for it. Both find a class by a
 * linear search of the shared m_classes vector by name.
 */
#include "core/LayoutStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {

qint32 wholeTwips(double value)
{
    const double rounded = std::nearbyint(value); // half to even in the default rounding mode
    constexpr double low = std::numeric_limits<qint32>::min();
    constexpr double high = std::numeric_limits<qint32>::max();
    // Clamping before the cast keeps out-of-range values such as 3e9 at the qint32 limit. For
    // example, 2.5 becomes 2 and 3.5 becomes 4.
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
    // A second recording under the same name is refused, so the first record of a class always
    // stays in force.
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
        // A missing property is stored as 0, so after this point "absent" and "zero" look the
        // same.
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

std::vector<std::optional<ControlValues>>
LayoutStore::resize_controls(const QString &name, double width, double height,
                             const std::vector<QString> &tags, bool all,
                             const std::vector<double> &fontBase) const
{
    const RecordedClass *c = record(name);
    if (!c || !(width > 0) || !(height > 0))
        return {};
    // Single precision, as the factors always were.
    const float rx = static_cast<float>(width) / static_cast<float>(c->width);
    const float ry = static_cast<float>(height) / static_cast<float>(c->height);

    std::vector<std::optional<ControlValues>> result(tags.size());
    // Slots past the end of the record, or past tags, stay empty.
    const std::size_t n = std::min(tags.size(), c->controls.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!all && !autoResizes(tags[i]))
            continue;
        const RecordedControl &r = c->controls[i];
        ControlValues v;
        // A positive font of the window's own wins over the recorded font; with neither, fontSize
        // stays unset.
        const double own = i < fontBase.size() ? fontBase[i] : 0;
        if (own > 0)
            v.fontSize = own * ry;
        else if (r.font > 0)
            v.fontSize = r.font * ry;
        v.height = r.height * ry;
        v.width = r.width * rx;
        v.left = r.left * rx;
        v.top = r.top * ry;
        result[i] = v;
    }
    return result;
}

} // namespace core
