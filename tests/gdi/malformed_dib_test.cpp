// DIBs that describe nothing drawable, or whose pixels would lie past their
// block, are refused without a read outside the block.
#include "canvas.h"
#include "dib_block.h"
#include <gtest/gtest.h>

namespace {

// Hands broken DIBs to the calls that read or fill them and expects a refusal, shown by a result
// of 0. Each case starts from a well-formed DIB that is spoilt by odd arguments, a changed header
// field or a block cut to fewer bytes, and the same block then goes through creating, setting and
// stretching. The second test turns the direction round: GetDIBits writes, so the buffer and the
// table must have room for what it would store.
const std::vector<RGBQUAD> kTwo = {{0, 0, 0, 0}, {255, 255, 255, 0}};
const std::vector<RGBQUAD> kFour = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};

// Takes the DIB by value and edits that copy, for header fields the case cannot set through Info.
// The header sits at the start of the bytes.
DibBytes WithHeader(DibBytes dib, void (*change)(BITMAPINFOHEADER&)) {
    change(*reinterpret_cast<BITMAPINFOHEADER*>(dib.bytes.data()));
    return dib;
}

TEST(MalformedDib, IsRefusedByEveryCallThatReadsIt) {
    // A 4 x 4 picture at 8 bits needs 16 bytes, so with 64 those cases can only be refused for
    // their header.
    const std::vector<BYTE> rows(64, 0);
    struct Case {
        const char* name;
        DibBytes dib;
        // The number of bytes of the block to keep; the default keeps them all.
        std::size_t keep = SIZE_MAX;
    };
    // The size cases miss narrowly. 30 bytes end inside the 40-byte header, and 40 + 10 end in the
    // third table entry. 8 x 4 pixels need 32 bytes and get 31. Five 24-bit pixels take 16 bytes a
    // row, so three rows need 48 and get 47, where even a missing padding byte counts.
    const Case cases[] = {
        {"no width", DibBytes::Info(0, 4, 8, BI_RGB, kFour).Pixels(rows)},
        {"negative width", DibBytes::Info(-4, 4, 8, BI_RGB, kFour).Pixels(rows)},
        {"top-down rows", DibBytes::Info(4, -4, 8, BI_RGB, kFour).Pixels(rows)},
        {"absurd width", DibBytes::Info(100000, 1, 8, BI_RGB, kFour).Pixels(rows)},
        {"absurd area", DibBytes::Info(30000, 30000, 1, BI_RGB, kTwo).Pixels(rows)},
        {"bit count 3", DibBytes::Info(4, 4, 3).Pixels(rows)},
        {"two planes", WithHeader(DibBytes::Info(4, 4, 8, BI_RGB, kFour).Pixels(rows),
                                  [](BITMAPINFOHEADER& h) { h.biPlanes = 2; })},
        {"unknown compression", DibBytes::Info(4, 4, 8, 7, kFour).Pixels(rows)},
        {"RLE8 at 4 bits", DibBytes::Info(4, 4, 4, BI_RLE8, kFour).Pixels(rows)},
        {"header of 108 bytes", WithHeader(DibBytes::Info(4, 4, 8, BI_RGB, kFour).Pixels(rows),
                                           [](BITMAPINFOHEADER& h) { h.biSize = 108; })},
        {"truncated header", DibBytes::Info(4, 4, 24).Pixels(rows), 30},
        {"truncated table", DibBytes::Info(4, 4, 8, BI_RGB, kFour), 40 + 10},
        {"no rows after the table", DibBytes::Info(4, 4, 8, BI_RGB, kFour)},
        {"truncated rows", DibBytes::Info(8, 4, 8, BI_RGB, kFour).Pixels(std::vector<BYTE>(31, 1))},
        {"24 bits short a row", DibBytes::Info(5, 3, 24).Pixels(std::vector<BYTE>(2 * 16 + 15, 1))},
        {"RLE size past the block", DibBytes::Info(4, 1, 8, BI_RLE8, kFour, 4000).Pixels({2, 1})},
    };
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    Canvas target(8, 8);
    for (const Case& c : cases) {
        // One block serves all three calls, so each has to refuse it by itself.
        DibBlock dib(c.dib, c.keep);
        EXPECT_EQ(CreateDIBitmap(screen, dib.Header(), CBM_INIT, dib.Pixels(), dib.Info(),
                                 DIB_RGB_COLORS),
                  0)
            << c.name;
        EXPECT_EQ(SetDIBits(screen, target.bitmap, 0, 8, dib.Pixels(), dib.Info(), DIB_RGB_COLORS),
                  0)
            << c.name;
        EXPECT_EQ(StretchDIBits(target.dc, 0, 0, 8, 8, 0, 0, 4, 1, dib.Pixels(), dib.Info(),
                                DIB_RGB_COLORS, SRCCOPY),
                  0)
            << c.name;
    }
    DeleteDC(screen);
}

TEST(MalformedDib, GetDIBitsRefusesABufferOrTableShorterThanTheRows) {
    Canvas picture(16, 16);
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // 16 x 16 pixels at 8 bits need 256 bytes, but the block holds 16 * 15 = 240.
    DibBlock small(DibBytes::Info(16, 16, 8, BI_RGB, std::vector<RGBQUAD>(256))
                       .Pixels(std::vector<BYTE>(16 * 15)));
    auto* info = reinterpret_cast<BITMAPINFO*>(small.p);
    // Zero stands for the full table of the depth, 256 entries, which this block has, so only the
    // rows are short.
    info->bmiHeader.biClrUsed = 0;
    EXPECT_EQ(
        GetDIBits(screen, picture.bitmap, 0, 16, small.p + small.pixelsAt, info, DIB_RGB_COLORS),
        0);
    // Fifteen rows take exactly the 240 bytes present, so the refusal above is for the sixteenth
    // row alone.
    EXPECT_EQ(
        GetDIBits(screen, picture.bitmap, 0, 15, small.p + small.pixelsAt, info, DIB_RGB_COLORS),
        15);
    // After the header 100 bytes remain, room for 25 of the 256 entries. The table is written even
    // without a pixel buffer, so the call must fail.
    DibBlock noTable(DibBytes::Info(16, 16, 8), 40 + 100);
    EXPECT_EQ(GetDIBits(screen, picture.bitmap, 0, 16, nullptr,
                        reinterpret_cast<BITMAPINFO*>(noTable.p), DIB_RGB_COLORS),
              0);
    // This block has room for a table, so it is the palette-index mode that is refused.
    EXPECT_EQ(GetDIBits(screen, picture.bitmap, 0, 16, nullptr, info, DIB_PAL_COLORS), 0);
    DeleteDC(screen);
}

} // namespace
