/*
 * Draws a pixmap stretched to the widget's size in device pixels. Each scaled copy is kept in the
 * shared QPixmapCache under the source's cacheKey and that size, so widgets showing the same
 * pixmap at one size share a single copy. programPicture caches file decoding by path, size and
 * modification time.
 */
#include "ui/Picture.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmapCache>

namespace ui {

Picture::Picture(QWidget *parent) : QWidget(parent) {}

void Picture::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    update();
}

void Picture::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull() || width() <= 0 || height() <= 0)
        return;
    const QSize size = this->size() * devicePixelRatioF();
    const QString key = QStringLiteral("zumrek-picture:%1:%2x%3")
                            .arg(m_pixmap.cacheKey())
                            .arg(size.width())
                            .arg(size.height());
    QPixmap scaled;
    if (!QPixmapCache::find(key, &scaled)) {
        scaled = m_pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(devicePixelRatioF());
        QPixmapCache::insert(key, scaled);
    }
    QPainter(this).drawPixmap(0, 0, scaled);
}

QPixmap programPicture(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    const QString key = QStringLiteral("zumrek-file:%1:%2:%3")
                            .arg(file.absoluteFilePath())
                            .arg(file.size())
                            .arg(file.lastModified().toMSecsSinceEpoch());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(path);
        // A file that fails to decode is not cached, so each call tries it again.
        if (!pixmap.isNull())
            QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

} // namespace ui
