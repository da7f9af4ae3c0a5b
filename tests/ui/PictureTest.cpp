#include "ui/Picture.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeBitmap(const QString &path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "BMP"));
}

} // namespace

// A bitmap is decoded once, but a file replaced under the same name is read
// again, and a missing one gives nothing.
TEST(Picture, ReadsAReplacedFileAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("res2.bmp"));
    EXPECT_TRUE(ui::programPicture(path).isNull());

    writeBitmap(path, {40, 30}, Qt::red);
    const QPixmap first = ui::programPicture(path);
    EXPECT_EQ(first.size(), QSize(40, 30));
    EXPECT_EQ(ui::programPicture(path).cacheKey(), first.cacheKey());

    writeBitmap(path, {20, 10}, Qt::blue);
    QFile(path).setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    EXPECT_EQ(ui::programPicture(path).size(), QSize(20, 10));

    QFile::remove(path);
    EXPECT_TRUE(ui::programPicture(path).isNull());
}

// The bitmap covers the whole control at any size, as a stretched image box.
TEST(Picture, StretchesOverTheControl)
{
    QImage source(4, 2, QImage::Format_RGB32);
    source.fill(Qt::green);
    ui::Picture picture;
    picture.setPixmap(QPixmap::fromImage(source));
    for (const QSize size : {QSize(120, 300), QSize(37, 11)}) {
        picture.resize(size);
        const QImage shown = picture.grab().toImage();
        ASSERT_EQ(shown.size(), size * picture.devicePixelRatioF());
        for (const QPoint at : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)})
            EXPECT_EQ(QColor(shown.pixel(at)), QColor(Qt::green)) << size.width() << "x" << size.height();
    }
}
