/*
 * Makes bitmap objects and fills them from images, device-format bits or DIB resources. Each
 * creation path ends in MakeBitmap, which checks the size, allocates the pixels and registers the
 * object; callers that have pixels to store then look it up again by handle and write into its
 * image. A zero handle means failure throughout. The palette helpers stand apart: one builds a
 * DIB's colour table, the others remap colours in place to what a context can show.
 */
#include "platform/gdi/bitmaps.h"
#include "platform/gdi/bits.h"
#include "platform/gdi/mono_dib.h"
#include "platform/gdi/pixels.h"
#include "platform/kernel/resource.h"
#include <cstring>

namespace platform::gdi {

HBITMAP MakeBitmap(int width, int height, int bitsPixel) {
    // The product is widened before multiplying, so two large sides cannot wrap past the pixel
    // limit.
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
        static_cast<long long>(width) * height > kMaxBitmapPixels)
        return 0;
    auto bitmap = std::make_unique<Bitmap>();
    // Depths other than 1 and 8 share the non-monochrome format of MakeImage; bitsPixel only
    // records what the bitmap reports.
    bitmap->image =
        bitsPixel == 8 ? MakeIndexedImage(width, height) : MakeImage(width, height, bitsPixel == 1);
    if (bitmap->image.isNull()) return 0;
    bitmap->bitsPixel = bitsPixel;
    // QImage changes its cache key when its pixels are altered, so this key identifies the image
    // as first made.
    if (bitsPixel == 1 || bitsPixel == 8) bitmap->zeroKey = bitmap->image.cacheKey();
    return Add(std::move(bitmap));
}

HBITMAP CompatibleBitmap(const DC& dc, int width, int height) {
    return MakeBitmap(width, height, dc.Mono() ? 1 : dc.caps.bitsPixel * dc.caps.planes);
}

std::vector<Rgb> PaletteTable(const Palette& palette, int bits, unsigned* used) {
    const unsigned size = 1u << bits;
    std::vector<Rgb> table(size, kBlack);
    if (!palette.isDefault) {
        *used = std::min<unsigned>(size, static_cast<unsigned>(palette.colours.size()));
        // With 20 palette entries, a 4-bit table takes 16 and an 8-bit table takes all 20, leaving
        // 236 black.
        std::copy_n(palette.colours.begin(), *used, table.begin());
        return table;
    }
    *used = size;
    if (bits == 1) {
        table[1] = kWhite;
    } else if (bits == 4) {
        std::copy(kVgaColours.begin(), kVgaColours.end(), table.begin());
    } else {
        // Fills slots 0 to 9 and 246 to 255; the slots between stay black although `used` reports
        // 256.
        std::copy_n(kDefaultColours.begin(), 10, table.begin());
        std::copy_n(kDefaultColours.begin() + 10, 10, table.end() - 10);
    }
    return table;
}

void ShowThrough(const DC& dc, bool mono, std::vector<Rgb>* colours) {
    const Palette* palette = Get<Palette>(dc.palette);
    for (Rgb& c : *colours) {
        if (mono)
            c = ToMono(c);
        else if (!palette->isDefault)
            c = palette->colours[palette->Nearest(c)];
    }
}

void ShowThrough(const DC& dc, bool mono, QImage* image, int top, int bottom) {
    const Palette* palette = Get<Palette>(dc.palette);
    // Returning before scanLine matters: a non-const scanLine detaches a shared image and would
    // copy it for nothing.
    if (!mono && palette->isDefault) return;
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<Rgb*>(image->scanLine(y));
        for (int x = 0; x < image->width(); ++x)
            row[x] = mono ? ToMono(row[x]) : palette->colours[palette->Nearest(row[x])];
    }
}

QImage BitmapImage(HBITMAP handle) {
    const Bitmap* bitmap = Get<Bitmap>(handle);
    if (!bitmap) return QImage();
    // Either way the caller gets 32-bit pixels; the deep copy keeps later drawing on the bitmap
    // out of the result.
    return bitmap->image.depth() == 32 ? bitmap->image.copy() : ToRgb32(bitmap->image);
}

HBITMAP CreateBitmapFromImage(const QImage& image) {
    if (image.isNull()) return 0;
    const HBITMAP handle = MakeBitmap(image.width(), image.height(), 8);
    // The indexed image is replaced by an RGB32 one while bitsPixel still says 8, so code must
    // test the image's own format, not bitsPixel.
    if (Bitmap* bitmap = Get<Bitmap>(handle))
        bitmap->image = image.convertToFormat(QImage::Format_RGB32);
    return handle;
}

} // namespace platform::gdi

using namespace platform::gdi;

namespace {

// Device-format rows as CreateBitmap takes them: 16-bit aligned, top-down;
// 1 bit white for 1, 8 bits a display palette slot.
void CopyDeviceBits(Bitmap* bitmap, const BYTE* bits) {
    QImage& image = bitmap->image;
    const int width = image.width();
    // Rounds each row up to whole 16-bit words: 17 pixels at 1 bit take 4 bytes, 5 pixels at 8
    // bits take 6.
    const std::size_t stride =
        ((static_cast<std::size_t>(width) * bitmap->bitsPixel + 15) / 16) * 2;
    if (!bitmap->Mono()) {
        // the slots' colours become the table, the slots the entries
        QList<QRgb> colours(256, kBlack);
        std::copy_n(kDefaultColours.begin(), 10, colours.begin());
        std::copy_n(kDefaultColours.begin() + 10, 10, colours.end() - 10);
        image.setColorTable(colours);
    }
    // The source advances by its own stride, since QImage pads its rows to 32 bits.
    for (int y = 0; y < image.height(); ++y, bits += stride) {
        if (bitmap->Mono())
            BitRun(image.scanLine(y), 0, bits, 0, width, kCopyBits);
        else
            std::memcpy(image.scanLine(y), bits, static_cast<std::size_t>(width));
    }
}

} // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits) {
    const unsigned count = planes * bitsPixel;
    if (count != 1 && count != 4 && count != 8 && count != 16 && count != 24 && count != 32)
        return 0;
    // Initial pixels are taken only for 1 and 8 bits; the other depths can only be created without
    // them.
    if (bits && count != 1 && count != 8) return 0;
    const HBITMAP handle = MakeBitmap(width, height, static_cast<int>(count));
    if (bits && handle) CopyDeviceBits(Get<Bitmap>(handle), static_cast<const BYTE*>(bits));
    return handle;
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
    const DC* dc = FindDC(handle);
    if (!dc || width < 0 || height < 0) return 0;
    // MakeBitmap refuses empty sizes, so a zero side is caught here and gives a 1x1 monochrome
    // bitmap.
    if (width == 0 || height == 0) return MakeBitmap(1, 1, 1);
    return CompatibleBitmap(*dc, width, height);
}

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
    const platform::Resource* resource = platform::FindResource(ResourceType::Bitmap, name);
    if (!resource || !resource->data) return 0;
    DibLayout layout;
    if (!ReadLayout(resource->data, resource->size, &layout)) return 0;
    // a two-colour picture loads as a monochrome bitmap, as the system does
    const bool mono = layout.bits == 1;
    // Reducing the table to black and white before decoding settles each pixel's colour once: an
    // entry of 200, 100, 100 sums to 400, reaches 384 and becomes white.
    std::vector<Rgb> lut = TableColours(layout, resource->data);
    if (mono)
        for (Rgb& c : lut)
            c = ToMono(c);
    const HBITMAP handle = MakeBitmap(layout.width, layout.height, mono ? 1 : 8);
    Bitmap* bitmap = Get<Bitmap>(handle);
    if (!bitmap) return 0;
    const std::size_t offset = layout.headerSize + layout.TableBytes();
    const auto* bits = static_cast<const BYTE*>(resource->data) + offset;
    const std::size_t available = resource->size - offset;
    QImage decoded;
    if (!mono) decoded = QImage(layout.width, layout.height, QImage::Format_RGB32);
    // Monochrome rows go straight into the bitmap, while other depths decode into a temporary
    // RGB32 image, whose failed allocation is caught before decoding.
    if (mono ? !PutMonoScans(layout, bits, available, lut, 0, layout.height, layout.height - 1,
                             &bitmap->image)
             : decoded.isNull() ||
                   !DecodeRows(layout, bits, available, lut, 0, layout.height, &decoded)) {
        // The bitmap is already registered, so a failed decode must delete it.
        DeleteObject(handle);
        return 0;
    }
    // For a monochrome picture `decoded` is null with height 0, so this loop does nothing.
    for (int y = 0; y < decoded.height(); ++y)
        CopyRow(decoded, y, bitmap->image, y, layout.width);
    return handle;
}
