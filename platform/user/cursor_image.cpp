#include "platform/user/cursor_image.h"
#include "platform/gdi/gdi.h"
#include <cstring>

namespace platform::user {
namespace {

int Bit(const BYTE* row, long x) {
    return (row[x / 8] >> (7 - x % 8)) & 1;
}

QRgb ColourAt(const BYTE* row, long x, int bits, const RGBQUAD* table, std::size_t colours) {
    std::size_t index = 0;
    switch (bits) {
    case 1:
        index = static_cast<std::size_t>(Bit(row, x));
        break;
    case 4:
        index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
        break;
    case 8:
        index = row[x];
        break;
    case 24:
        return qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    default:
        return qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    }
    if (index >= colours) return qRgb(0, 0, 0);
    return qRgb(table[index].rgbRed, table[index].rgbGreen, table[index].rgbBlue);
}

} // namespace

QImage CursorImage(const void* data, std::size_t size) {
    BITMAPINFOHEADER h;
    if (!data || size < sizeof h) return {};
    std::memcpy(&h, data, sizeof h);
    const int bits = h.biBitCount;
    const bool knownBits = bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
    if (h.biSize != sizeof h || h.biCompression != BI_RGB || !knownBits || h.biWidth <= 0 ||
        h.biWidth > 256 || h.biHeight <= 0 || h.biHeight > 512 || h.biHeight % 2)
        return {};
    const long width = h.biWidth, height = h.biHeight / 2;
    const std::size_t colours = bits <= 8 ? (h.biClrUsed ? h.biClrUsed : 1u << bits) : 0;
    if (colours > 256) return {};
    const std::size_t tableBytes = colours * sizeof(RGBQUAD);
    const std::size_t colourBytes =
        DibRowBytes(std::size_t(width), bits) * static_cast<std::size_t>(height);
    const std::size_t maskBytes =
        DibRowBytes(std::size_t(width), 1) * static_cast<std::size_t>(height);
    if (size < sizeof h + tableBytes + colourBytes + maskBytes) return {};
    const BYTE* base = static_cast<const BYTE*>(data);
    const auto* table = reinterpret_cast<const RGBQUAD*>(base + sizeof h);
    const BYTE* colourRows = base + sizeof h + tableBytes;
    const BYTE* maskRows = colourRows + colourBytes;

    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    for (long y = 0; y < height; ++y) {
        const long fromBottom = height - 1 - y;
        const BYTE* colourRow = colourRows + DibRowBytes(std::size_t(width), bits) *
                                                 static_cast<std::size_t>(fromBottom);
        const BYTE* maskRow =
            maskRows + DibRowBytes(std::size_t(width), 1) * static_cast<std::size_t>(fromBottom);
        for (long x = 0; x < width; ++x) {
            const QRgb c = ColourAt(colourRow, x, bits, table, colours);
            QRgb out = c;
            if (Bit(maskRow, x))
                out = (c & 0xFFFFFF) ? qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c))
                                     : qRgba(0, 0, 0, 0);
            image.setPixel(static_cast<int>(x), static_cast<int>(y), out);
        }
    }
    return image;
}

} // namespace platform::user
