/*
 * Builds the program icon by painting one vector picture at six pixel sizes and collecting them in
 * a single QIcon. drawn paints in a 64-unit grid scaled to the size asked for, so every size has
 * the same shapes.
 */
#include "frame/ProgramIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace frame {

namespace {

QPixmap drawn(int size)
{
    QPixmap pixmap(size, size);
    // The transparent fill keeps the corners outside the rounded frame see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling by size/64 maps the 64-unit grid onto the pixmap; at 16 pixels, for example, each
    // unit is a quarter of a pixel.
    p.scale(size / 64.0, size / 64.0);

    QLinearGradient green(0, 0, 64, 64);
    green.setColorAt(0, QColor(0x2E, 0x5E, 0x55));
    green.setColorAt(1, QColor(0x12, 0x33, 0x2E));
    p.setPen(QPen(QColor(0xC9, 0xA2, 0x4A), 3));
    p.setBrush(green);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    // Two pages, open, meeting at the spine.
    const QColor paper(0xF7, 0xEF, 0xD2);
    const QColor gold(0xC9, 0xA2, 0x4A);
    p.setPen(QPen(gold, 2));
    p.setBrush(paper);
    QPainterPath right;
    // The two pages mirror each other about x = 32: each starts and ends at the spine and has a
    // straight outer edge from y 20 to 46.
    right.moveTo(32, 22);
    right.cubicTo(38, 17, 46, 17, 53, 20);
    right.lineTo(53, 46);
    right.cubicTo(46, 43, 38, 43, 32, 48);
    right.closeSubpath();
    QPainterPath left;
    left.moveTo(32, 22);
    left.cubicTo(26, 17, 18, 17, 11, 20);
    left.lineTo(11, 46);
    left.cubicTo(18, 43, 26, 43, 32, 48);
    left.closeSubpath();
    p.drawPath(right);
    p.drawPath(left);
    // Lines of text on both pages.
    p.setPen(QPen(QColor(0x1F, 0x5C, 0x3A), 1.6));
    for (int i = 0; i < 3; ++i) {
        // The lines fall at y 27, 32.5 and 38, each one unit higher at its page's outer edge than
        // at the spine.
        const double y = 27 + i * 5.5;
        p.drawLine(QPointF(36, y), QPointF(49, y - 1));
        p.drawLine(QPointF(15, y - 1), QPointF(28, y));
    }
    return pixmap;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    // Each size is added as its own pixmap, so Qt picks the nearest drawn bitmap instead of
    // scaling a single one.
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(drawn(size));
    return icon;
}

} // namespace frame
