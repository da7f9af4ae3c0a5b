#include "frame/Arrange.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>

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
    return area.layoutDirection() == Qt::RightToLeft ? areaWidth - x - width : x;
}

} // namespace

void tileHorizontally(QMdiArea &area)
{
    const QList<QMdiSubWindow *> windows = tiled(area);
    if (windows.isEmpty())
        return;
    const QSize size = area.viewport()->size();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        const int top = size.height() * i / n;
        const int bottom = size.height() * (i + 1) / n;
        windows[i]->showNormal();
        windows[i]->setGeometry(0, top, size.width(), bottom - top);
    }
}

void tileVertically(QMdiArea &area)
{
    const QList<QMdiSubWindow *> windows = tiled(area);
    if (windows.isEmpty())
        return;
    const QSize size = area.viewport()->size();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        const int left = size.width() * i / n;
        const int right = size.width() * (i + 1) / n;
        windows[i]->showNormal();
        windows[i]->setGeometry(mirrored(area, left, right - left), 0, right - left, size.height());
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

} // namespace frame
