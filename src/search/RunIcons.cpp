#include "search/RunIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace search {

namespace {

constexpr int kSize = 24;

QPixmap canvas()
{
    QPixmap p(kSize, kSize);
    p.fill(Qt::transparent);
    return p;
}

// A triangle pointing right (or left) inside the box.
QPainterPath triangle(QRectF box, bool right)
{
    QPainterPath path;
    if (right) {
        path.moveTo(box.left(), box.top());
        path.lineTo(box.right(), box.center().y());
        path.lineTo(box.left(), box.bottom());
    } else {
        path.moveTo(box.right(), box.top());
        path.lineTo(box.left(), box.center().y());
        path.lineTo(box.right(), box.bottom());
    }
    path.closeSubpath();
    return path;
}

QIcon drawIcon(const QString &key)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    const QRectF inner(5, 5, kSize - 10, kSize - 10);
    if (key == u"dstop") {
        p.setBrush(QColor(200, 30, 30));
        p.drawRoundedRect(inner, 2, 2);
    } else if (key == u"dresume") {
        p.setBrush(QColor(30, 150, 50));
        p.drawPath(triangle(inner, true));
    } else if (key == u"dpause") {
        p.setBrush(QColor(220, 160, 20));
        const double w = inner.width() / 3;
        p.drawRect(QRectF(inner.left(), inner.top(), w, inner.height()));
        p.drawRect(QRectF(inner.right() - w, inner.top(), w, inner.height()));
    } else if (key == u"dnext" || key == u"dprev") {
        // The window reads right to left: the next result lies to the left.
        const bool right = key == u"dprev";
        p.setBrush(QColor(40, 90, 180));
        const QRectF half(inner.left(), inner.top(), inner.width() / 2, inner.height());
        p.drawPath(triangle(half, right));
        p.drawPath(triangle(half.translated(inner.width() / 2, 0), right));
    } else {
        return {};
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace

QIcon runButtonIcon(const QString &key)
{
    // Drawn once for the program: every result window shows the same five,
    // and one icon keeps its disabled look once made. Never released, so
    // that no picture outlives the application's end.
    static auto *const drawn = new QHash<QString, QIcon>;
    const auto it = drawn->constFind(key);
    if (it != drawn->constEnd())
        return *it;
    return *drawn->insert(key, drawIcon(key));
}

} // namespace search
