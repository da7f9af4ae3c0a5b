#include "Decorations.h"

#include "Library.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

namespace libbuilder {

namespace {

struct Style
{
    QString file;
    int width = 600;
    int height = 60;
    QColor from; // left end of the band
    QColor to;   // right end of the band
    QColor line; // border and ornament
};

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A horizontal gradient band, lighter along its middle, with a double border
// and a row of small diamonds along the centre line. Drawn pixel by pixel so
// that no font or window system is needed.
QImage draw(const Style &s)
{
    QImage image(s.width, s.height, QImage::Format_RGB32);
    const double mid = (s.height - 1) / 2.0;
    const int cell = s.height; // one diamond per square cell
    const double radius = s.height * 0.22;
    for (int y = 0; y < s.height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const double shade = 1.0 - std::abs(y - mid) / (mid + 1.0); // 1 in the middle, 0 at the edges
        for (int x = 0; x < s.width; ++x) {
            QColor c = mix(s.from, s.to, static_cast<double>(x) / std::max(1, s.width - 1));
            c = mix(c, Qt::white, 0.35 * shade);
            const bool outer = x < 2 || y < 2 || x >= s.width - 2 || y >= s.height - 2;
            const bool inner = (x == 4 || y == 4 || x == s.width - 5 || y == s.height - 5) && x >= 4 && y >= 4
                               && x <= s.width - 5 && y <= s.height - 5;
            const double cx = (x % cell) - (cell - 1) / 2.0;
            const double cy = y - mid;
            const bool diamond = std::abs(cx) + std::abs(cy) <= radius && std::abs(cx) + std::abs(cy) >= radius - 1.5;
            if (outer || inner || diamond)
                c = s.line;
            line[x] = c.rgb();
        }
    }
    return image;
}

const std::vector<Style> &styles()
{
    static const std::vector<Style> all{
        {QStringLiteral("qw11.bmp"), 640, 40, QColor(0x1f, 0x5c, 0x3a), QColor(0x8a, 0x6d, 0x1e), QColor(0xf2, 0xd7, 0x8c)},
        {QStringLiteral("res1.bmp"), 600, 60, QColor(0x23, 0x3f, 0x6e), QColor(0x4f, 0x86, 0xb8), QColor(0xe8, 0xd2, 0x8a)},
        {QStringLiteral("res2.bmp"), 600, 60, QColor(0x1f, 0x5c, 0x3a), QColor(0x5b, 0x9a, 0x62), QColor(0xf2, 0xd7, 0x8c)},
        {QStringLiteral("res3.bmp"), 600, 60, QColor(0x6b, 0x2a, 0x22), QColor(0xb0, 0x6a, 0x3c), QColor(0xf4, 0xe1, 0xb0)},
        {QStringLiteral("res4.bmp"), 600, 60, QColor(0x4a, 0x3b, 0x6b), QColor(0x8c, 0x7a, 0xb5), QColor(0xf0, 0xe6, 0xc8)},
        {QStringLiteral("res7.bmp"), 600, 60, QColor(0x8a, 0x6d, 0x1e), QColor(0x1f, 0x5c, 0x3a), QColor(0xf7, 0xef, 0xd2)},
    };
    return all;
}

} // namespace

QStringList decorationFiles()
{
    QStringList files;
    for (const Style &s : styles())
        files.append(s.file);
    return files;
}

void writeDecorations(const QString &folder)
{
    for (const Style &s : styles()) {
        const QString path = QDir(folder).filePath(s.file);
        if (!draw(s).save(path, "BMP"))
            throw BuildError(QStringLiteral("%1: cannot write the bitmap").arg(path));
    }
}

} // namespace libbuilder
