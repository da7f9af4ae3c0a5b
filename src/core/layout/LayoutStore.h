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
namespace core::layout {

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
    // Fonts shrink no further than readableFontSize(); where the window is
    // too short for them, the rows of the controls marked in `fixedRows`
    // (bars, boxes, buttons) keep the height that font needs and the other
    // rows (panes, grids, pictures) give up the difference (RowSqueeze).
    std::vector<std::optional<ControlValues>> resize_controls(const QString &name, double width,
                                                              double height, const std::vector<QString> &tags,
                                                              bool all,
                                                              const std::vector<double> &fontBase = {},
                                                              const std::vector<bool> &fixedRows = {}) const;

private:
    std::vector<RecordedClass> m_classes;
};

// Whether a control with this Tag follows the window when not all do.
bool autoResizes(const QString &tag);

// A font shrinks with its window down to three quarters of its recorded
// size, never under 8 points (a font recorded smaller keeps its size):
// below that its text could no longer be read.
inline constexpr double ReadableFontShare = 0.75;
inline constexpr double ReadableFontPoints = 8;
double readableFontSize(double recorded, double factor);
// The least height factor at which a font of `recorded` points is still
// drawn in full; ReadableFontShare for a control without a font.
double readableFactor(double recorded);

// Maps a recorded top or bottom (twips) to a window `factor` times the
// recorded height. At a factor of at least `floor` every row follows it; below
// it the fixed rows (the union of the given spans) keep the floor and the
// remaining rows share what is left, down to nothing.
class RowSqueeze final
{
public:
    struct Span
    {
        double top = 0;
        double bottom = 0;
    };
    RowSqueeze(double recordedHeight, double factor, double floor, std::vector<Span> fixed);

    double map(double y) const;

private:
    std::vector<Span> m_fixed; // merged, in order
    double m_factor = 1;       // every row, when nothing is squeezed
    double m_fixedFactor = 1;
    double m_freeFactor = 1;
    bool m_squeezed = false;
};

} // namespace core::layout
