/*
 * Reads and writes pixels of images kept as bits, as table indices or as 32-bit colours, so that
 * callers can deal in colours alone. Runs and rows choose their path by the image's depth on each
 * call, because writing a colour that an indexed image cannot hold may turn that image into RGB32.
 * Coordinates are not clipped here: callers must pass runs that lie inside the image.
 */
#include "platform/gdi/pixels.h"
#include "platform/gdi/bits.h"
#include "platform/gdi/mapped_image.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::gdi {

namespace {

Rgb* RgbRow(QImage& image, int y) {
    return reinterpret_cast<Rgb*>(image.scanLine(y));
}

const Rgb* RgbRow(const QImage& image, int y) {
    return reinterpret_cast<const Rgb*>(image.constScanLine(y));
}

bool Bit(const uchar* row, int x) {
    // The leftmost pixel is the highest bit: x = 10 is byte 1, shifted right by 5.
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

void SetBit(uchar* row, int x, bool one) {
    const uchar mask = static_cast<uchar>(0x80u >> (x & 7));
    row[x >> 3] = one ? row[x >> 3] | mask : row[x >> 3] & ~mask;
}

} // namespace

QImage MakeImage(int width, int height, bool mono) {
    if (mono) {
        QImage image = ZeroImage(width, height, QImage::Format_Mono);
        // Entry 0 is black, so the zeroed bits already show a black picture.
        if (!image.isNull()) image.setColorTable({kBlack, kWhite});
        return image;
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (!image.isNull()) image.fill(kBlack);
    return image;
}

QImage ToRgb32(const QImage& image) {
    // A 32-bit image comes back sharing its pixels, with no copy made until one side is written.
    if (image.depth() == 32) return image;
    QImage rgb(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        ReadRun(image, 0, y, image.width(), RgbRow(rgb, y));
    return rgb;
}

Rgb PackedPixelAt(const QImage& image, int x, int y) {
    // Only indexed and monochrome images belong here: whatever is not indexed is read as bits.
    if (IsIndexed(image)) return image.color(image.constScanLine(y)[x]);
    return Bit(image.constScanLine(y), x) ? kWhite : kBlack;
}

void PutPackedPixel(QImage& image, int x, int y, Rgb colour) {
    uchar index;
    if (IsMono(image))
        SetBit(image.scanLine(y), x, ToMono(colour) == kWhite);
    else if (IndexOrPromote(&image, colour, &index))
        image.scanLine(y)[x] = index;
    else
        RgbRow(image, y)[x] = colour;
}

// The run is half-open: x0 = 3 and x1 = 8 fill 5 pixels. x1 must not be below x0, as the length is
// cast to an unsigned size.
void FillRun(QImage& image, int y, int x0, int x1, Rgb colour) {
    uchar index;
    if (IsMono(image))
        BitRun(image.scanLine(y), x0, nullptr, 0, x1 - x0, FillBits(ToMono(colour) == kWhite));
    else if (IsIndexed(image) && IndexOrPromote(&image, colour, &index))
        std::memset(image.scanLine(y) + x0, index, static_cast<std::size_t>(x1 - x0));
    else
        std::fill(RgbRow(image, y) + x0, RgbRow(image, y) + x1, colour);
}

void ReadRun(const QImage& image, int x, int y, int n, Rgb* out, Rgb zero, Rgb one) {
    if (IsIndexed(image)) {
        // Holding the table by value keeps `colours` valid through the loop. Indices are not
        // checked against its size.
        const QList<QRgb> table = image.colorTable();
        const QRgb* colours = table.constData();
        const uchar* in = image.constScanLine(y) + x;
        for (int i = 0; i < n; ++i)
            out[i] = colours[in[i]];
        return;
    }
    if (!IsMono(image)) {
        CopyPixels(out, RgbRow(image, y) + x, n);
        return;
    }
    const uchar* row = image.constScanLine(y);
    const Rgb diff = zero ^ one;
    // Chooses without a branch: bit 1 makes the mask all ones and zero ^ diff gives `one`, while
    // bit 0 leaves `zero`.
    auto pick = [&](unsigned bit) { return zero ^ (diff & (0u - bit)); };
    int i = 0;
    // Single pixels up to a byte boundary: with x = 5 and n = 20 this takes 3, the byte loop 16
    // and the last loop 1.
    for (; i < n && ((x + i) & 7); ++i)
        out[i] = pick(Bit(row, x + i));
    if (n - i >= 8) {
        // whole bytes as two fixed copies of four pixels each, from the
        // sixteen ways four bits can be
        Rgb fours[16][4];
        for (unsigned bits = 0; bits < 16; ++bits)
            for (int k = 0; k < 4; ++k)
                fours[bits][k] = pick((bits >> (3 - k)) & 1);
        for (; i + 8 <= n; i += 8) {
            const unsigned byte = row[(x + i) >> 3];
            __builtin_memcpy(out + i, fours[byte >> 4], sizeof fours[0]);
            __builtin_memcpy(out + i + 4, fours[byte & 15], sizeof fours[0]);
        }
    }
    for (; i < n; ++i)
        out[i] = pick(Bit(row, x + i));
}

void WriteRun(QImage& image, int x, int y, int n, const Rgb* in) {
    if (IsIndexed(image)) {
        WriteIndexedRun(&image, x, y, n, in);
        return;
    }
    if (!IsMono(image)) {
        CopyPixels(RgbRow(image, y) + x, in, n);
        return;
    }
    uchar* row = image.scanLine(y);
    for (int i = 0; i < n; ++i)
        SetBit(row, x + i, ToMono(in[i]) == kWhite);
}

void CopyRow(const QImage& from, int fromY, QImage& to, int toY, int width) {
    if (IsMono(from) && IsMono(to)) {
        BitRun(to.scanLine(toY), 0, from.constScanLine(fromY), 0, width, kCopyBits);
    } else if (to.depth() == 32) {
        ReadRun(from, 0, fromY, width, RgbRow(to, toY));
    } else if (from.depth() == 32) {
        WriteRun(to, 0, toY, width, RgbRow(from, fromY));
    } else {
        // Indices of different tables cannot be copied as they are, so the row passes through
        // colours.
        std::vector<Rgb> row(static_cast<std::size_t>(width));
        ReadRun(from, 0, fromY, width, row.data());
        WriteRun(to, 0, toY, width, row.data());
    }
}

} // namespace platform::gdi
