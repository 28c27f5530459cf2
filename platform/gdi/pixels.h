#pragma once
// Pixels of the images the layer draws on, in the three formats it holds:
// RGB32 (surfaces and true-colour bitmaps), Format_Indexed8 (8-bit colour
// bitmaps, see indexed.h) and Format_Mono (monochrome bitmaps: one bit a
// pixel, first in a byte's top bit, 0 black and 1 white). Whatever is written
// to a monochrome image lands as black or white by ToMono; read back, its
// pixels are kBlack and kWhite. Writing to an indexed image may turn it into
// RGB32.
#include "platform/gdi/colour.h"
#include "platform/gdi/indexed.h"
#include <QImage>

namespace platform::gdi {

inline bool IsMono(const QImage& image) {
    return image.format() == QImage::Format_Mono;
}
// A new image of black pixels; null when it cannot be had.
QImage MakeImage(int width, int height, bool mono);
// The image as RGB32: a monochrome one as kBlack and kWhite.
QImage ToRgb32(const QImage& image);

// One pixel, the monochrome and indexed halves out of line.
Rgb PackedPixelAt(const QImage& image, int x, int y);
void PutPackedPixel(QImage& image, int x, int y, Rgb colour);
inline Rgb PixelAt(const QImage& image, int x, int y) {
    if (image.depth() != 32) return PackedPixelAt(image, x, y);
    return reinterpret_cast<const Rgb*>(image.constScanLine(y))[x];
}
inline void PutPixel(QImage& image, int x, int y, Rgb colour) {
    if (image.depth() != 32)
        PutPackedPixel(image, x, y, colour);
    else
        reinterpret_cast<Rgb*>(image.scanLine(y))[x] = colour;
}
// Pixels [x0, x1) of row y set to one colour.
void FillRun(QImage& image, int y, int x0, int x1, Rgb colour);
// The n pixels of row y from x on, into `out`; a monochrome image's 0 comes
// out as `zero` and 1 as `one`.
void ReadRun(const QImage& image, int x, int y, int n, Rgb* out, Rgb zero = kBlack,
             Rgb one = kWhite);
// The n pixels of `in` onto row y from x on.
void WriteRun(QImage& image, int x, int y, int n, const Rgb* in);
// Pixels [0, width) of row `fromY` of one image onto row `toY` of another,
// each in its own format.
void CopyRow(const QImage& from, int fromY, QImage& to, int toY, int width);

} // namespace platform::gdi
