#include "platform/gdi/indexed.h"
#include "platform/gdi/mapped_image.h"
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::gdi {

namespace {

unsigned Hash(Rgb c) {
    return ((c & 0xFFFFFF) * 2654435761u) >> 23;
}

} // namespace

QImage MakeIndexedImage(int width, int height) {
    QImage image = ZeroImage(width, height, QImage::Format_Indexed8);
    if (image.isNull()) return image;
    FreeEntries(&image);
    image.setColor(0, kBlack);
    return image;
}

void Promote(QImage* image) {
    const std::array<Rgb, 256> colours = EntryColours(*image);
    QImage rgb(image->size(), QImage::Format_RGB32);
    for (int y = 0; y < image->height(); ++y) {
        const uchar* in = image->constScanLine(y);
        auto* out = reinterpret_cast<Rgb*>(rgb.scanLine(y));
        for (int x = 0; x < image->width(); ++x)
            out[x] = colours[in[x]];
    }
    *image = rgb;
}

std::array<Rgb, 256> EntryColours(const QImage& image) {
    std::array<Rgb, 256> colours;
    const QList<QRgb> table = image.colorTable();
    std::copy_n(table.constData(), 256, colours.begin());
    return colours;
}

void FreeEntries(QImage* image) {
    image->setColorTable(QList<QRgb>(256, 0));
}

void SpreadLevels(const uchar* in, uchar* out, int n, std::uint32_t top) {
    int x = 0;
#if defined(__SSE2__)
    // sixteen at a time, each byte spread over a word by unpacking it with itself
    const __m128i low3 = _mm_set1_epi32(0x00FFFFFF), high = _mm_set1_epi32(int(top));
    auto put = [&](int at, __m128i fours) {
        const __m128i words = _mm_or_si128(_mm_and_si128(fours, low3), high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * at), words);
    };
    for (; x + 16 <= n; x += 16) {
        const __m128i levels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i pairs[2] = {_mm_unpacklo_epi8(levels, levels),
                                  _mm_unpackhi_epi8(levels, levels)};
        for (int k = 0; k < 2; ++k) {
            put(x + 8 * k, _mm_unpacklo_epi16(pairs[k], pairs[k]));
            put(x + 8 * k + 4, _mm_unpackhi_epi16(pairs[k], pairs[k]));
        }
    }
#endif
    for (; x < n; ++x) {
        const std::uint32_t word = top | in[x] * 0x010101u;
        __builtin_memcpy(out + 4 * x, &word, 4);
    }
}

bool GreysAtTheirLevels(const std::array<Rgb, 256>& colours) {
    // every entry looked at, so that the loop runs on many at once
    bool greys = true;
    for (unsigned i = 0; i < 256; ++i)
        greys &= colours[i] == 0 || colours[i] == (kOpaque | i * 0x010101u);
    return greys;
}

void Indexer::Rebind(QImage* image) {
    const uchar* pixels = image->constBits();
    if (image == image_ && pixels == pixels_) return;
    image_ = image;
    pixels_ = pixels;
    last_ = 0;
    slots_.fill(Slot{});
}

Indexer::Slot& Indexer::SlotOf(Rgb colour) {
    unsigned at = Hash(colour);
    for (unsigned probes = 0; probes < kSlots; ++probes, at = (at + 1) % kSlots)
        if (slots_[at].colour == 0 || slots_[at].colour == colour) return slots_[at];
    // full of colours no longer asked for: start again
    slots_.fill(Slot{});
    return slots_[Hash(colour)];
}

bool Indexer::Find(Rgb colour, uchar* index) {
    if (colour == last_ && Holds(lastIndex_, colour)) {
        *index = lastIndex_;
        return true;
    }
    Slot& slot = SlotOf(colour);
    if (slot.colour != colour || !Holds(slot.index, colour)) {
        // the first of equal entries, as a search of the table finds it
        const QList<QRgb> table = image_->colorTable();
        int found = static_cast<int>(std::find(table.begin(), table.end(), colour) - table.begin());
        if (found == 256) {
            const unsigned level = Red(colour);
            const bool grey = colour == MakeRgb(level, level, level);
            found =
                grey && table[level] == 0
                    ? static_cast<int>(level)
                    : static_cast<int>(std::find(table.begin(), table.end(), 0u) - table.begin());
            if (found == 256) return false;
            image_->setColor(found, colour);
            // a shared image's pixels move when it is written to
            pixels_ = image_->constBits();
        }
        slot = {colour, static_cast<uchar>(found)};
    }
    last_ = colour;
    lastIndex_ = slot.index;
    *index = lastIndex_;
    return true;
}

Indexer& IndexerFor(QImage* image) {
    thread_local Indexer indexer(image);
    indexer.Rebind(image);
    return indexer;
}

bool IndexOrPromote(QImage* image, Rgb colour, uchar* index) {
    if (IndexerFor(image).Find(colour, index)) return true;
    Promote(image);
    return false;
}

void WriteIndexedRun(QImage* image, int x, int y, int n, const Rgb* in) {
    // indices written before a colour finds no room are valid: the promotion
    // reads them, and the run is then written again in colour
    Indexer& indexer = IndexerFor(image);
    uchar* row = image->scanLine(y) + x;
    // entries are only added while the run is written, so the entry found for
    // a pixel holds for a repeat of it
    for (int i = 0; i < n; ++i) {
        if (i > 0 && in[i] == in[i - 1]) {
            row[i] = row[i - 1];
            continue;
        }
        if (!indexer.Find(in[i], &row[i])) {
            Promote(image);
            CopyPixels(reinterpret_cast<Rgb*>(image->scanLine(y)) + x, in, n);
            return;
        }
    }
}

} // namespace platform::gdi
