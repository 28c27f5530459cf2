// A large 1- or 8-bit bitmap starts black on pages of its own, and black over
// one still as made writes nothing: whatever wrote to it first, a later black
// must still cover it.
#include "platform/win16.h"
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks that filling a bitmap with black still works after each of five kinds of first write. At
// both depths a new 640 by 480 bitmap is read, blacked, written by one Writer and blacked again,
// with NotBlack finding what shows in between. Each writer needs a new bitmap, since a used one is
// no longer in the state it was made in.
constexpr int kWidth = 640, kHeight = 480;

// Every pixel that is not black, as (x, y).
std::vector<POINT> NotBlack(HDC dc) {
    std::vector<POINT> found;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (GetPixel(dc, x, y) != RGB(0, 0, 0)) found.push_back({short(x), short(y)});
    return found;
}

// The function gets the bitmap as well as the context because SetDIBits addresses the bitmap
// itself.
struct Writer {
    const char* name;
    std::function<void(HDC dc, HBITMAP bitmap)> write;
};

TEST(FreshBitmap, BlackCoversWhateverWroteFirst) {
    const std::vector<Writer> writers = {
        {"SetPixel", [](HDC dc, HBITMAP) { SetPixel(dc, 600, 400, RGB(255, 255, 255)); }},
        {"PatBlt", [](HDC dc, HBITMAP) { PatBlt(dc, 10, 470, 30, 10, WHITENESS); }},
        {"TextOut", [](HDC dc, HBITMAP) { TextOut(dc, 200, 200, "Kavelo", 6); }},
        {"BitBlt from white",
         [](HDC dc, HBITMAP) {
             const HDC other = CreateCompatibleDC(0);
             const HBITMAP white = CreateBitmap(8, 8, 1, 8, nullptr);
             const HGDIOBJ old = SelectObject(other, white);
             PatBlt(other, 0, 0, 8, 8, WHITENESS);
             BitBlt(dc, 320, 0, 8, 8, other, 0, 0, SRCCOPY);
             SelectObject(other, old);
             DeleteObject(white);
             DeleteDC(other);
         }},
        {"SetDIBits", [](HDC dc, HBITMAP bitmap) {
             // Two colours need a table longer than BITMAPINFO's one entry. Set bits pick entry 1,
             // white.
             struct {
                 BITMAPINFOHEADER header;
                 RGBQUAD colours[2];
             } info{{sizeof(BITMAPINFOHEADER), kWidth, 1, 1, 1, BI_RGB, 0, 0, 0, 0, 0},
                    {{0, 0, 0, 0}, {255, 255, 255, 0}}};
             // 640 / 8 = 80 bytes, already a multiple of four, so the scan needs no padding.
             std::vector<BYTE> row(kWidth / 8, 0xFF);
             SetDIBits(dc, bitmap, 0, 1, row.data(), reinterpret_cast<BITMAPINFO*>(&info),
                       DIB_RGB_COLORS);
         }}};
    for (const UINT bits : {1u, 8u}) {
        for (const Writer& writer : writers) {
            SCOPED_TRACE(testing::Message() << bits << "-bit, " << writer.name);
            const HDC dc = CreateCompatibleDC(0);
            const HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, bits, nullptr);
            const HGDIOBJ old = SelectObject(dc, bitmap);
            EXPECT_TRUE(NotBlack(dc).empty()) << "made black";
            // Black over the untouched bitmap comes first, so the write has to be noticed even
            // after a fill that had nothing to change.
            PatBlt(dc, 0, 0, kWidth, kHeight, BLACKNESS);
            writer.write(dc, bitmap);
            // Without this a writer that drew nothing would let the last check pass.
            EXPECT_FALSE(NotBlack(dc).empty()) << "the write shows";
            PatBlt(dc, 0, 0, kWidth, kHeight, BLACKNESS);
            EXPECT_TRUE(NotBlack(dc).empty()) << "black covers the write";
            SelectObject(dc, old);
            DeleteObject(bitmap);
            DeleteDC(dc);
        }
    }
}

} // namespace
