// Picture files of the common formats as packed DIBs, through Qt's image reader and writer.
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <cstring>

using namespace platform::gdi;

namespace {

bool WithinBounds(QSize size) {
    return size.width() >= 1 && size.height() >= 1 && size.width() <= kMaxBitmapSide &&
           size.height() <= kMaxBitmapSide &&
           static_cast<long long>(size.width()) * size.height() <= kMaxBitmapPixels;
}

// The first picture in the bytes, or a null image. A size the reader tells before
// decoding is checked first, so that a picture too large is never decoded.
QImage ReadPicture(const char* bytes, DWORD count) {
    QByteArray data = QByteArray::fromRawData(bytes, static_cast<qsizetype>(count));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize told = reader.size();
    if (told.isValid() && !WithinBounds(told)) return {};
    QImage image = reader.read();
    if (image.isNull() || !WithinBounds(image.size())) return {};
    return image;
}

bool HasWideChannels(const QImage& image) {
    return image.depth() >= 64 || image.format() == QImage::Format_Grayscale16;
}

// The nearest 8-bit value of a 16-bit one, v / 257 rounded.
uchar Narrow(quint16 value) {
    return static_cast<uchar>((value + 128u) / 257u);
}

// A picture of 16-bit (or wider) channels as 8-bit colours, each rounded to the nearest
// rather than as Qt's conversion takes it.
QImage NarrowChannels(const QImage& picture) {
    const QImage wide = picture.convertToFormat(QImage::Format_RGBA64);
    QImage image(wide.size(), QImage::Format_BGR888);
    if (wide.isNull() || image.isNull()) return {};
    for (int y = 0; y < wide.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgba64*>(wide.constScanLine(y));
        uchar* out = image.scanLine(y);
        for (int x = 0; x < wide.width(); ++x, out += 3) {
            out[0] = Narrow(in[x].blue());
            out[1] = Narrow(in[x].green());
            out[2] = Narrow(in[x].red());
        }
    }
    return image;
}

// A new block of the picture as a packed DIB: a 40-byte header and bottom-up 24-bit rows.
HGLOBAL PackRows(const QImage& picture) {
    const QImage image = HasWideChannels(picture) ? NarrowChannels(picture)
                                                  : picture.convertToFormat(QImage::Format_BGR888);
    if (image.isNull()) return 0;
    const auto rowBytes = static_cast<DWORD>(DibRowBytes(image.width(), 24));
    const DWORD size = sizeof(BITMAPINFOHEADER) + rowBytes * static_cast<DWORD>(image.height());
    const HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (dib == 0) return 0;
    auto* out = static_cast<BYTE*>(GlobalLock(dib));
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = image.width();
    header.biHeight = image.height();
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = size - sizeof header;
    std::memcpy(out, &header, sizeof header);
    BYTE* rows = out + sizeof header;
    const auto lineBytes = static_cast<std::size_t>(image.width()) * 3;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(rows + static_cast<std::size_t>(image.height() - 1 - y) * rowBytes,
                    image.constScanLine(y), lineBytes);
    GlobalUnlock(dib);
    return dib;
}

// The DIB's pixels as the PNG holds them: table indices with their table for 1, 4 and 8
// bits (one bit a pixel for two colours or fewer), colours for 24 bits.
QImage UnpackRows(const DibLayout& layout, const BYTE* header, const BYTE* bits,
                  std::size_t available) {
    QImage decoded(layout.width, layout.height, QImage::Format_RGB32);
    if (decoded.isNull()) return {};
    if (layout.bits > 8) {
        if (!DecodeRows(layout, bits, available, {}, 0, layout.height, &decoded)) return {};
        return decoded;
    }
    // Each index decodes as the colour whose blue byte is the index itself.
    std::vector<Rgb> indices(256);
    for (unsigned i = 0; i < indices.size(); ++i)
        indices[i] = kOpaque | i;
    if (!DecodeRows(layout, bits, available, indices, 0, layout.height, &decoded)) return {};
    const std::vector<Rgb> table = TableColours(layout, header);
    QList<QRgb> colours(table.begin(), table.begin() + layout.colours);
    const bool mono = layout.colours <= 2;
    QImage image(layout.width, layout.height, mono ? QImage::Format_Mono : QImage::Format_Indexed8);
    if (image.isNull()) return {};
    image.setColorTable(colours);
    for (int y = 0; y < layout.height; ++y) {
        const auto* in = reinterpret_cast<const Rgb*>(decoded.constScanLine(y));
        for (int x = 0; x < layout.width; ++x) {
            const unsigned index = std::min<unsigned>(Blue(in[x]), layout.colours - 1);
            if (mono)
                image.setPixel(x, y, index);
            else
                image.scanLine(y)[x] = static_cast<uchar>(index);
        }
    }
    return image;
}

HGLOBAL CopyToBlock(const QByteArray& bytes) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    if (block == 0) return 0;
    std::memcpy(GlobalLock(block), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    GlobalUnlock(block);
    return block;
}

} // namespace

HGLOBAL DecodePictureDIB(HGLOBAL picture) {
    const DWORD count = GlobalSize(picture);
    const auto* bytes = static_cast<const char*>(GlobalLock(picture));
    if (bytes == nullptr) return 0;
    const QImage image = ReadPicture(bytes, count);
    GlobalUnlock(picture);
    return image.isNull() ? 0 : PackRows(image);
}

HGLOBAL EncodeDIBAsPNG(HGLOBAL dib) {
    const DWORD size = GlobalSize(dib);
    const auto* header = static_cast<const BYTE*>(GlobalLock(dib));
    if (header == nullptr) return 0;
    DibLayout layout;
    QImage image;
    if (ReadLayout(header, size, &layout)) {
        const std::size_t bitsAt = layout.headerSize + layout.TableBytes();
        image = UnpackRows(layout, header, header + bitsAt, size - bitsAt);
    }
    GlobalUnlock(dib);
    if (image.isNull()) return 0;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) return 0;
    return CopyToBlock(bytes);
}
