#pragma once

#include <QString>

#include <optional>
#include <vector>

// Proportional resizing: the first time a window of a class is sized, its
// size and every control's position, size and font size are recorded for
// the class; every later size of any window of that class sets each control
// from that record times how much the window has grown or shrunk against
// it. Values are computed from the record, never from the controls, so
// resizing again and again never drifts.
namespace core {

// A control's values as recording reads them and resizing sets them, in
// twips and points; nothing where the control lacks the property (a line
// has no position of its own, an image no font).
struct ControlValues
{
    std::optional<double> left;
    std::optional<double> top;
    std::optional<double> height;
    std::optional<double> width;
    std::optional<double> fontSize;

    bool operator==(const ControlValues &) const = default;
};

// One control of a recorded class, each value a whole number (0 where the
// control lacked it).
struct RecordedControl
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 height = 0;
    qint32 width = 0;
    qint32 font = 0;

    bool operator==(const RecordedControl &) const = default;
};

struct RecordedClass
{
    QString name; // the window class: every window of it has the same controls in the same order
    qint32 width = 0;
    qint32 height = 0;
    std::vector<RecordedControl> controls;
};

// Rounds as the record stores values: to the nearest whole number, a half to the even one.
qint32 wholeTwips(double value);

// The record of at most ten window classes, kept for the whole run.
class LayoutStore final
{
public:
    static constexpr int MaxClasses = 10;

    int count() const { return static_cast<int>(m_classes.size()); }
    // The record of a class, or nullptr.
    const RecordedClass *record(const QString &name) const;

    // Records a class in the next free slot; nothing when ten classes are
    // recorded already, the class is recorded, or the window has no size.
    bool save_layout(const QString &name, double width, double height,
                     const std::vector<ControlValues> &controls);

    // The values of each of the window's `count` controls at the window's
    // size, from its class's record: heights, tops and font sizes follow the
    // height, widths and left edges the width. A control follows when `all`
    // is set or its Tag holds "AutoResize" (any letter case); the others, and
    // controls the record does not hold, get nothing. A font of the window's
    // own (fontBase > 0 at the control's index) is scaled in place of the
    // record's. Empty when the class is not recorded or the size is zero.
    std::vector<std::optional<ControlValues>> resize_controls(const QString &name, double width,
                                                              double height, const std::vector<QString> &tags,
                                                              bool all,
                                                              const std::vector<double> &fontBase = {}) const;

private:
    std::vector<RecordedClass> m_classes;
};

// Whether a control with this Tag follows the window when not all do.
bool autoResizes(const QString &tag);

} // namespace core
