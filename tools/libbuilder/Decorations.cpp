/*
 * Draws six decorative strips pixel by pixel and writes them as uncompressed 24-bit BMP files.
 * styles() holds the fixed list of file names, sizes and colours. decorationFiles reports the
 * names in that order. writeDecorations passes each style through draw() and then bmp(), writing
 * the bytes with QSaveFile. It throws BuildError at the first file that fails, so strips written
 * before it stay on disk.
 */
#include "Decorations.h"

#include "Library.h"

#include <QByteArray>
#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace libbuilder {

namespace {

struct Rgb
{
    // Channels stay as doubles through mixing and are rounded only when encoded.
    double r = 0, g = 0, b = 0; // 0 to 255
};

constexpr Rgb rgb(int r, int g, int b)
{
    return {double(r), double(g), double(b)};
}

struct Style
{
    QString file;
    int width = 600;
    int height = 60;
    Rgb from; // left end of the band
    Rgb to;   // right end of the band
    Rgb line; // border and ornament
};

// Linear blend: t=0 gives a and t=1 gives b; halfway between 0 and 255 gives 127.5.
Rgb mix(const Rgb &a, const Rgb &b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// An image as rows of pixels, top row first.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};

void putLittleEndian(QByteArray &out, std::uint32_t value, int bytes)
{
    // Least significant byte first, so 54 in four bytes is 0x36, 0, 0, 0.
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 24-bit Windows bitmap: bottom row first, each row padded to 4 bytes.
QByteArray bmp(const Image &image)
{
    // Rounds the row up to a multiple of four bytes; width 5 gives 15 bytes, padded to 16.
    const int rowBytes = (image.width * 3 + 3) & ~3;
    const std::uint32_t dataSize = std::uint32_t(rowBytes) * std::uint32_t(image.height);
    QByteArray out;
    out.reserve(int(54 + dataSize));
    out.append("BM");
    // File size is the 14-byte file header plus the 40-byte info header plus the pixel data.
    putLittleEndian(out, 54 + dataSize, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 54, 4);
    putLittleEndian(out, 40, 4); // BITMAPINFOHEADER
    putLittleEndian(out, std::uint32_t(image.width), 4);
    // A positive height means rows are stored bottom-up, which is why the loop starts at the last
    // row.
    putLittleEndian(out, std::uint32_t(image.height), 4);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 24, 2);
    putLittleEndian(out, 0, 4); // no compression
    putLittleEndian(out, dataSize, 4);
    putLittleEndian(out, 2835, 4); // 72 dpi
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0, 4);
    // Rounds to the nearest integer and clamps to 0..255 before narrowing to a byte.
    const auto channel = [](double v) { return static_cast<char>(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb &p = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
            // Each pixel is stored in blue, green, red order.
            out.append(channel(p.b));
            out.append(channel(p.g));
            out.append(channel(p.r));
        }
        out.append(QByteArray(rowBytes - image.width * 3, '\0'));
    }
    return out;
}

// A horizontal gradient band, lighter along its middle, with a double border
// and a row of small diamonds along the centre line. Drawn pixel by pixel so
// that no font or window system is needed.
Image draw(const Style &s)
{
    Image image{s.width, s.height, std::vector<Rgb>(size_t(s.width) * size_t(s.height))};
    const Rgb white = rgb(255, 255, 255);
    // Centre row as a fraction: for height 60 it is 29.5, between rows 29 and 30.
    const double mid = (s.height - 1) / 2.0;
    const int cell = s.height; // one diamond per square cell
    const double radius = s.height * 0.22;
    for (int y = 0; y < s.height; ++y) {
        Rgb *line = image.pixels.data() + size_t(y) * size_t(s.width);
        // For height 60, rows 29 and 30 get about 0.98 and row 0 about 0.03, so the middle is
        // lightened most.
        const double shade = 1.0 - std::abs(y - mid) / (mid + 1.0); // 1 in the middle, 0 at the edges
        for (int x = 0; x < s.width; ++x) {
            // The max guards against a zero divisor when the width is 1.
            Rgb c = mix(s.from, s.to, static_cast<double>(x) / std::max(1, s.width - 1));
            c = mix(c, white, 0.35 * shade);
            // The outer border is 2 pixels thick; the inner one is a 1-pixel rectangle inset by 4,
            // leaving a 2-pixel gap.
            const bool outer = x < 2 || y < 2 || x >= s.width - 2 || y >= s.height - 2;
            const bool inner = (x == 4 || y == 4 || x == s.width - 5 || y == s.height - 5) && x >= 4 &&
                               y >= 4 && x <= s.width - 5 && y <= s.height - 5;
            // Diamonds repeat every height pixels across the strip, so a 600-wide, 60-high strip
            // has ten.
            const double cx = (x % cell) - (cell - 1) / 2.0;
            const double cy = y - mid;
            // Only a ring of about 1.5 pixels is drawn, so each diamond is an outline. For height
            // 60 the radius is 13.2, so the ring lies between 11.7 and 13.2.
            const bool diamond =
                std::abs(cx) + std::abs(cy) <= radius && std::abs(cx) + std::abs(cy) >= radius - 1.5;
            if (outer || inner || diamond)
                c = s.line;
            line[x] = c;
        }
    }
    return image;
}

const std::vector<Style> &styles()
{
    static const std::vector<Style> all{
        {QStringLiteral("qw11.bmp"), 640, 40, rgb(0x1f, 0x5c, 0x3a), rgb(0x8a, 0x6d, 0x1e),
         rgb(0xf2, 0xd7, 0x8c)},
        {QStringLiteral("res1.bmp"), 600, 60, rgb(0x23, 0x3f, 0x6e), rgb(0x4f, 0x86, 0xb8),
         rgb(0xe8, 0xd2, 0x8a)},
        {QStringLiteral("res2.bmp"), 600, 60, rgb(0x1f, 0x5c, 0x3a), rgb(0x5b, 0x9a, 0x62),
         rgb(0xf2, 0xd7, 0x8c)},
        {QStringLiteral("res3.bmp"), 600, 60, rgb(0x6b, 0x2a, 0x22), rgb(0xb0, 0x6a, 0x3c),
         rgb(0xf4, 0xe1, 0xb0)},
        {QStringLiteral("res4.bmp"), 600, 60, rgb(0x4a, 0x3b, 0x6b), rgb(0x8c, 0x7a, 0xb5),
         rgb(0xf0, 0xe6, 0xc8)},
        {QStringLiteral("res7.bmp"), 600, 60, rgb(0x8a, 0x6d, 0x1e), rgb(0x1f, 0x5c, 0x3a),
         rgb(0xf7, 0xef, 0xd2)},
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
        QSaveFile file(path);
        // The folder must already exist. The target file is replaced only when commit succeeds.
        if (!file.open(QIODevice::WriteOnly) || file.write(bmp(draw(s))) < 0 || !file.commit())
            throw BuildError(QStringLiteral("%1: cannot write the bitmap").arg(path));
    }
}

} // namespace libbuilder
