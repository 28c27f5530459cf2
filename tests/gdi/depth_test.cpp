// Bitmaps at their own depth: an 8-bit bitmap holds table indices, yet every
// call reads back from it what a 32-bit bitmap given the same drawing reads.
#include "canvas.h"
#include "platform/gdi/surface.h"
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

// Draws the same thing into an indexed bitmap and into a true-colour twin and compares what the
// two read back, so the twin supplies the expected colours. DrawBusy and DrawGreys make the
// pictures, Busy wraps one in a Canvas, and Pixels reads it back as colours, which hides the order
// of the table. The pairs then go through blits, a clipped window surface, GetDIBits and
// SetDIBits; a step done to one twin has to be done to the other in the same order. The test with
// more colours than a table holds computes its expected values itself.
constexpr int kSide = 24;

// A picture of many colours: stripes, blocks and single pixels.
void DrawBusy(HDC dc, int seed) {
    // The stripes are 7 wide but start 4 apart, so neighbours overlap, and the start row wraps:
    // with seed 3 the tops are 3, 8, 13, 18, 23 and 4, the fifth showing a single row.
    for (int i = 0; i < 6; ++i) {
        const HBRUSH brush = CreateSolidBrush(RGB(40 * i + seed, 255 - 30 * i, (seed * 7) & 0xFF));
        const HGDIOBJ old = SelectObject(dc, brush);
        PatBlt(dc, i * 4, (i * 5 + seed) % kSide, 7, 9, PATCOPY);
        SelectObject(dc, old);
        DeleteObject(brush);
    }
    // 7 and 11 share no factor with 24, so the positions repeat after 24 steps and later pixels
    // overwrite earlier ones. Sixty colours pass through the bitmap while at most 24 stay in view.
    for (int k = 0; k < 60; ++k)
        SetPixel(dc, (k * 7 + seed) % kSide, (k * 11) % kSide, RGB(k * 4, seed, 255 - k));
    SetPixel(dc, 3, 3, RGB(255, 255, 255));
}

std::vector<COLORREF> Pixels(const Canvas& canvas) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            pixels.push_back(canvas.At(x, y));
    return pixels;
}

std::unique_ptr<Canvas> Busy(UINT bits, int seed) {
    auto canvas = std::make_unique<Canvas>(kSide, kSide, bits);
    DrawBusy(canvas->dc, seed);
    return canvas;
}

// BITMAPINFO declares a single colour entry; this has the same layout with room for 256, and is
// cast to it at the calls.
struct GreyInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

GreyInfo Info(int width, int height, WORD bits) {
    // The positive height makes the DIB bottom-up: scan 0 is the lowest row. Zero colours used
    // means a full table for the depth.
    GreyInfo info{{sizeof(BITMAPINFOHEADER), width, height, 1, bits, BI_RGB, 0, 0, 0, 0, 0}, {}};
    // These are not greys: RGBQUAD runs blue, green, red, so entry 10 is blue 10, green 245, red
    // 5.
    for (int i = 0; i < 256; ++i)
        info.colours[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    return info;
}

TEST(Depth, BlitsOntoAndFromAnIndexedBitmapMatchTrueColour) {
    // The operations that mix must work on colours, not on indices: under SRCINVERT the first
    // stripes, RGB(3, 255, 21) and RGB(50, 255, 94), give RGB(49, 0, 75), which neither drawing
    // contains.
    const DWORD rops[] = {SRCCOPY,   SRCINVERT, SRCAND,  SRCPAINT,  NOTSRCCOPY,
                          BLACKNESS, WHITENESS, PATCOPY, PATINVERT, DSTINVERT};
    // destination and source corners, some hanging off either bitmap
    const QPoint places[][2] = {{{0, 0}, {0, 0}},
                                {{5, 3}, {2, 7}},
                                {{-6, -4}, {0, 0}},
                                {{10, 12}, {0, 0}},
                                {{0, 0}, {15, 9}}};
    for (UINT sourceBits : {1u, 8u, 32u})
        for (UINT destBits : {1u, 8u, 32u})
            for (DWORD rop : rops)
                for (const auto& place : places) {
                    // with neither at 8 bits both sides are drawn alike
                    if (sourceBits != 8 && destBits != 8) continue;
                    // the same drawing at each depth, a second one onto the destination,
                    // so that an 8-bit source's and destination's tables differ
                    const auto source = Busy(sourceBits, 3);
                    // A 1-bit side stays 1-bit in the reference too, because a blit between
                    // monochrome and colour goes by the text and background colours, which a
                    // 32-bit bitmap in its place would not show.
                    const auto trueSource = Busy(sourceBits == 1 ? 1 : 32, 3);
                    const auto dest = Busy(destBits, 50);
                    const auto trueDest = Busy(destBits == 8 ? 32 : destBits, 50);
                    // Going to a 1-bit destination, source pixels of the source's background
                    // colour turn white and others black; the drawing holds white, so both kinds
                    // occur.
                    SetBkColor(source->dc, RGB(255, 255, 255));
                    SetBkColor(trueSource->dc, RGB(255, 255, 255));
                    for (Canvas* d : {dest.get(), trueDest.get()}) {
                        // Coming from a 1-bit source, black pixels take the destination's text
                        // colour and white ones its background colour; neither colour is in the
                        // drawings.
                        SetTextColor(d->dc, RGB(9, 90, 200));
                        SetBkColor(d->dc, RGB(250, 1, 60));
                        const HBRUSH brush = CreateSolidBrush(RGB(17, 34, 51));
                        const HGDIOBJ old = SelectObject(d->dc, brush);
                        const HDC from = d == dest.get() ? source->dc : trueSource->dc;
                        BitBlt(d->dc, place[0].x(), place[0].y(), 14, 13, from, place[1].x(),
                               place[1].y(), rop);
                        SelectObject(d->dc, old);
                        DeleteObject(brush);
                    }
                    ASSERT_EQ(Pixels(*dest), Pixels(*trueDest))
                        << sourceBits << " onto " << destBits << ", rop " << std::hex << rop
                        << " at " << place[0].x() << "," << place[0].y();
                }
}

// A depth picture: greys only, drawn from light to dark.
void DrawGreys(HDC dc) {
    // Values fall from 255 to 56 and start again, so the 576 pixels hold 200 greys, which fit one
    // 8-bit table.
    for (int i = 0; i < kSide * kSide; ++i)
        SetPixel(dc, i % kSide, i / kSide, PALETTERGB(255 - i % 200, 255 - i % 200, 255 - i % 200));
}

TEST(Depth, CopiesBetweenIndexedBitmapsKeepEveryColour) {
    const auto source = Busy(8, 3), dest = Busy(8, 50), trueDest = Busy(32, 50);
    const auto trueSource = Busy(32, 3);
    // onto itself, overlapping, and between two tables
    BitBlt(source->dc, 4, 2, 15, 15, source->dc, 0, 0, SRCCOPY);
    // Source and target areas overlap: (4, 2) receives (0, 0) but is itself the source of (8, 4),
    // so it has to be read before it is overwritten.
    BitBlt(trueSource->dc, 4, 2, 15, 15, trueSource->dc, 0, 0, SRCCOPY);
    EXPECT_EQ(Pixels(*source), Pixels(*trueSource));
    BitBlt(dest->dc, 1, 1, 20, 20, source->dc, 2, 0, SRCCOPY);
    BitBlt(trueDest->dc, 1, 1, 20, 20, trueSource->dc, 2, 0, SRCCOPY);
    EXPECT_EQ(Pixels(*dest), Pixels(*trueDest));
    // shown in a window's surface through a clip of two pieces, a picture of
    // many colours and one of greys
    Canvas depth(kSide, kSide, 8), trueDepth(kSide, kSide, 32);
    DrawGreys(depth.dc);
    DrawGreys(trueDepth.dc);
    for (const auto& [from, trueFrom] :
         {std::pair{source.get(), trueSource.get()}, std::pair{&depth, &trueDepth}}) {
        QImage surface(kSide, kSide, QImage::Format_RGB32);
        surface.fill(Qt::white);
        const HDC dc = platform::gdi::CreateSurfaceDC(
            &surface, QRegion(0, 0, 18, 24) + QRegion(20, 5, 4, 6), nullptr);
        BitBlt(dc, 0, 0, kSide, kSide, from->dc, 0, 0, SRCCOPY);
        platform::gdi::DeleteSurfaceDC(dc);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const bool inside = x < 18 || (x >= 20 && y >= 5 && y < 11);
                const COLORREF want = inside ? trueFrom->At(x, y) : RGB(255, 255, 255);
                // QRgb and COLORREF hold red and blue at opposite ends, so the pixel is rebuilt
                // channel by channel.
                const QRgb p = surface.pixel(x, y);
                ASSERT_EQ(RGB(qRed(p), qGreen(p), qBlue(p)), want) << x << "," << y;
            }
    }
}

TEST(Depth, MoreColoursThanATableHoldsStayExact) {
    // 576 distinct colours go in, more than the 256 an 8-bit index can name; pixel 300 is RGB(44,
    // 1, 77).
    Canvas canvas(kSide, kSide, 8, RGB(0, 0, 0));
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    for (int i = 0; i < kSide * kSide; ++i)
        SetPixel(canvas.dc, i % kSide, i / kSide, RGB(i & 0xFF, i >> 8, 77));
    const HGDIOBJ old = SelectObject(canvas.dc, brush);
    PatBlt(canvas.dc, 20, 20, 4, 4, PATCOPY);
    SelectObject(canvas.dc, old);
    DeleteObject(brush);
    for (int i = 0; i < kSide * kSide; ++i) {
        const int x = i % kSide, y = i / kSide;
        const COLORREF want = x >= 20 && y >= 20 ? RGB(1, 2, 3) : RGB(i & 0xFF, i >> 8, 77);
        ASSERT_EQ(canvas.At(x, y), want) << i;
    }
    BITMAP record{};
    GetObject(canvas.bitmap, sizeof record, &record);
    EXPECT_EQ(record.bmBitsPixel, 8);
}

TEST(Depth, DibsReadFromAnIndexedBitmapMatchTrueColour) {
    const auto indexed = Busy(8, 3), trueColour = Busy(32, 3);
    Canvas depth(kSide, kSide, 8), trueDepth(kSide, kSide, 32);
    DrawGreys(depth.dc);
    DrawGreys(trueDepth.dc);
    const HPALETTE greys = GreyPalette();
    for (const auto& [a, b] :
         {std::pair{indexed.get(), trueColour.get()}, std::pair{&depth, &trueDepth}})
        for (bool grey : {false, true})
            for (WORD bits : {1, 4, 8, 24, 32})
                for (UINT first : {0u, 5u}) {
                    std::vector<BYTE> got[2];
                    GreyInfo infos[2];
                    int k = 0;
                    for (const Canvas* c : {a, b}) {
                        const HDC dc = CreateCompatibleDC(0);
                        const HPALETTE old = SelectPalette(
                            dc,
                            grey ? greys : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)),
                            FALSE);
                        infos[k] = Info(kSide, kSide, bits);
                        // Room for 24 rows though 12 are asked for: the 0xAB filling stays in the
                        // rest, so a write past the asked scans in one of the two shows.
                        got[k].assign(DibRowBytes(kSide, bits) * kSide, 0xAB);
                        EXPECT_EQ(GetDIBits(dc, c->bitmap, first, 12, got[k].data(),
                                            reinterpret_cast<BITMAPINFO*>(&infos[k]),
                                            DIB_RGB_COLORS),
                                  12);
                        SelectPalette(dc, old, FALSE);
                        DeleteDC(dc);
                        ++k;
                    }
                    EXPECT_EQ(got[0], got[1])
                        << bits << " bits, grey " << grey << ", from " << first;
                    // Equal indices mean equal pixels only if the tables agree as well.
                    EXPECT_EQ(0, std::memcmp(infos[0].colours, infos[1].colours,
                                             sizeof infos[0].colours));
                }
    DeleteObject(greys);
}

TEST(Depth, DibsSetIntoAnIndexedBitmapMatchTrueColour) {
    std::vector<BYTE> rows(DibRowBytes(kSide, 8) * kSide);
    // 37 is odd, so the bytes run through 256 different values before repeating, and the 576 of
    // them use the whole table.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<BYTE>(i * 37);
    GreyInfo info = Info(kSide, kSide, 8);
    // two entries of one colour
    info.colours[9] = info.colours[200];
    // every scan, into a fresh bitmap and a busy one; then some scans, into a
    // bitmap whose table the DIB's colours overflow
    struct Case {
        int seed;
        UINT first, count;
    };
    // Seed -1 leaves the canvas white; the last case sets scans 4 to 12, which counted from the
    // bottom are rows 19 to 11.
    for (const Case& c : {Case{-1, 0, kSide}, Case{3, 0, kSide}, Case{3, 4, 9}}) {
        std::vector<COLORREF> got[2];
        int k = 0;
        for (UINT bits : {8u, 32u}) {
            Canvas canvas(kSide, kSide, bits);
            if (c.seed >= 0) DrawBusy(canvas.dc, c.seed);
            // 250 reds squeeze into rows 20 to 23, so 96 of them remain in view. The scans set
            // afterwards end at row 19 and must leave them as they were.
            if (c.count < kSide)
                for (int i = 0; i < 250; ++i)
                    SetPixel(canvas.dc, i % kSide, 20 + i / kSide % 4, RGB(i, 3, 3));
            const HDC dc = CreateCompatibleDC(0);
            EXPECT_EQ(SetDIBits(dc, canvas.bitmap, c.first, c.count,
                                rows.data() + c.first * DibRowBytes(kSide, 8),
                                reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS),
                      int(c.count));
            DeleteDC(dc);
            got[k++] = Pixels(canvas);
        }
        EXPECT_EQ(got[0], got[1]) << "scans " << c.first << " to " << c.first + c.count;
    }
}

} // namespace
