/*
 * Checks a packed DIB's header, decodes its colour rows into an opaque picture, then merges the
 * mask rows into that pixel by pixel to give the ARGB result. Each failed check returns a null
 * image before merging starts, so callers need only test isNull().
 */
#include "platform/user/cursor_image.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::user {

// The colour rows are read by the drawing half's own DIB decoder, as a DIB of half the height;
// the mask rows after them are this layout's own.
QImage CursorImage(const void* data, std::size_t size) {
    BITMAPINFOHEADER h;
    if (!data || size < sizeof h) return {};
    std::memcpy(&h, data, sizeof h);
    const int bits = h.biBitCount;
    const bool knownBits = bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
    // Height must be even, as it splits into equal halves; the upper bounds also keep the size
    // sums below small.
    if (h.biSize != sizeof h || h.biCompression != BI_RGB || !knownBits || h.biWidth <= 0 ||
        h.biWidth > 256 || h.biHeight <= 0 || h.biHeight > 512 || h.biHeight % 2)
        return {};
    const BYTE* base = static_cast<const BYTE*>(data);
    // A copy, so that the height can be changed without writing to the caller's data; min() stops
    // it reading past a short resource.
    std::vector<BYTE> colourHeader(base, base + std::min(size, sizeof h + 256 * sizeof(RGBQUAD)));
    h.biHeight /= 2;
    std::memcpy(colourHeader.data(), &h, sizeof h);
    gdi::DibLayout layout;
    if (!gdi::ReadLayout(colourHeader.data(), colourHeader.size(), &layout)) return {};
    const std::size_t colourAt = sizeof h + layout.TableBytes();
    const std::size_t height = std::size_t(layout.height);
    // Mask rows are padded to 4 bytes too: 32 pixels take 4 bytes, 33 take 8.
    const std::size_t maskRowBytes = DibRowBytes(std::size_t(layout.width), 1);
    if (size < colourAt + (layout.rowBytes + maskRowBytes) * height) return {};
    QImage colours(layout.width, layout.height, QImage::Format_RGB32);
    if (!gdi::DecodeRows(layout, base + colourAt, size - colourAt,
                         gdi::TableColours(layout, colourHeader.data()), 0, layout.height,
                         &colours))
        return {};

    // Mask 1 over black is clear, over any other colour that colour's opposite.
    const BYTE* maskRows = base + colourAt + layout.rowBytes * height;
    QImage image(layout.width, layout.height, QImage::Format_ARGB32);
    for (int y = 0; y < layout.height; ++y) {
        // Rows are stored bottom-up, so y = 0 reads the last one.
        const BYTE* mask = maskRows + maskRowBytes * (height - 1 - std::size_t(y));
        for (int x = 0; x < layout.width; ++x) {
            const QRgb c = colours.pixel(x, y) | 0xFF000000u;
            QRgb out = c;
            // The leftmost pixel is the highest bit: x = 10 tests byte 1, shifted by 5.
            if ((mask[x / 8] >> (7 - x % 8)) & 1)
                out = (c & 0xFFFFFF) ? qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c))
                                     : qRgba(0, 0, 0, 0);
            image.setPixel(x, y, out);
        }
    }
    return image;
}

} // namespace platform::user
