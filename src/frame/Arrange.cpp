/*
 * Lays out the sub-windows of a QMdiArea by hand: equal strips across or down, a cascade stepped
 * by one title bar, and minimized icons in rows from the bottom edge. Each operation reads the
 * viewport size and, through mirrored, turns left-based offsets into right-based ones in a
 * right-to-left area. Tiling and cascading take only visible windows that are not minimized, and
 * restore each with showNormal before setting its geometry. minimizeActive relies on
 * activateFrontWindow to move the activation off the window it has just minimized.
 */
#include "frame/Arrange.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace frame {

namespace {

// Visible windows that are not minimized, in the order they were opened.
QList<QMdiSubWindow *> tiled(QMdiArea &area)
{
    QList<QMdiSubWindow *> result;
    for (QMdiSubWindow *w : area.subWindowList(QMdiArea::CreationOrder)) {
        if (w->isVisible() && !w->isMinimized())
            result << w;
    }
    return result;
}

// Places the first window at the reading start of the area: the right in a right-to-left frame.
int mirrored(const QMdiArea &area, int x, int width)
{
    const int areaWidth = area.viewport()->width();
    // Example: in an 800-wide viewport, a 200-wide window at x 0 goes to 600 when right to left.
    return area.layoutDirection() == Qt::RightToLeft ? areaWidth - x - width : x;
}

} // namespace

namespace {

// Splits the area into equal strips, one window each, across or down.
void tile(QMdiArea &area, Qt::Orientation strips)
{
    const QList<QMdiSubWindow *> windows = tiled(area);
    if (windows.isEmpty())
        return;
    const QSize size = area.viewport()->size();
    const int n = static_cast<int>(windows.size());
    const int length = strips == Qt::Horizontal ? size.height() : size.width();
    for (int i = 0; i < n; ++i) {
        // Multiplying before dividing spreads the remainder: a length of 100 over three windows
        // gives bounds 0, 33, 66, 100, so strips of 33, 33 and 34 that fill the length exactly.
        const int from = length * i / n;
        const int to = length * (i + 1) / n;
        windows[i]->showNormal();
        if (strips == Qt::Horizontal)
            windows[i]->setGeometry(0, from, size.width(), to - from);
        else
            windows[i]->setGeometry(mirrored(area, from, to - from), 0, to - from, size.height());
    }
}

} // namespace

void tileHorizontally(QMdiArea &area)
{
    tile(area, Qt::Horizontal);
}

void tileVertically(QMdiArea &area)
{
    tile(area, Qt::Vertical);
}

void cascade(QMdiArea &area)
{
    // In their stacking order, so that the window in front stays in front.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : area.subWindowList(QMdiArea::StackingOrder)) {
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    }
    if (windows.isEmpty())
        return;
    const QSize size = area.viewport()->size();
    const auto n = static_cast<int>(windows.size());
    // The step is the first window's title-bar height, at least 1 pixel, so each window's title
    // shows below the one behind it.
    const int step = std::max(
        1, windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first()));
    // The room left after the last offset: with three windows, a step of 20 and a 600-wide area,
    // no window is wider than 560, so the last one still ends at the edge.
    const int width = std::max(1, size.width() - (n - 1) * step);
    const int height = std::max(1, size.height() - (n - 1) * step);
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = windows[i];
        w->showNormal();
        const QSize hint = w->sizeHint();
        const int ww = std::min(hint.width(), width);
        const int hh = std::min(hint.height(), height);
        w->setGeometry(mirrored(area, i * step, ww), i * step, ww, hh);
    }
}

void arrangeIcons(QMdiArea &area)
{
    const QSize size = area.viewport()->size();
    int x = 0;
    int y = size.height();
    int rowHeight = 0;
    for (QMdiSubWindow *w : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isVisible() || !w->isMinimized())
            continue;
        const QSize icon = w->size();
        // A row wraps only when it already holds an icon, so an icon wider than the area still
        // gets a place; each new row stands on the tallest icon of the row below.
        if (x > 0 && x + icon.width() > size.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, icon.height());
        w->move(mirrored(area, x, icon.width()), y - icon.height());
        x += icon.width();
    }
}

void minimizeActive(QMdiArea &area)
{
    QMdiSubWindow *active = area.currentSubWindow();
    if (!active)
        return;
    active->showMinimized();
    activateFrontWindow(area);
}

void activateFrontWindow(QMdiArea &area)
{
    QMdiSubWindow *active = area.currentSubWindow();
    if (!active || !active->isMinimized())
        return;
    const QList<QMdiSubWindow *> stack = area.subWindowList(QMdiArea::StackingOrder);
    // Reverse stacking order walks from the front window to the back.
    for (auto w = stack.crbegin(); w != stack.crend(); ++w) {
        if (!(*w)->isHidden() && !(*w)->isMinimized()) {
            area.setActiveSubWindow(*w);
            return;
        }
    }
}

} // namespace frame
