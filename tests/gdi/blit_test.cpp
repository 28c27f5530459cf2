// Block transfers: raster operations, clipping, overlap and stretching.
#include "canvas.h"
#include "platform/gdi/surface.h"
#include <gtest/gtest.h>

namespace {

TEST(Blit, SourceInvertOfABitmapOntoItselfGivesBlack) {
    Canvas canvas(8, 8);
    for (int i = 0; i < 8; ++i)
        SetPixel(canvas.dc, i, i, RGB(i * 30, 200, 7));
    // Each pixel is XORed with itself, so the white ones off the diagonal must turn black as well.
    BitBlt(canvas.dc, 0, 0, 8, 8, canvas.dc, 0, 0, SRCINVERT);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(canvas.At(x, y), RGB(0, 0, 0));
}

TEST(Blit, RasterOperationsCombineSourcePatternAndDestination) {
    constexpr COLORREF s = RGB(0xF0, 0x0F, 0x55), d = RGB(0xCC, 0x33, 0xAA),
                       p = RGB(0x12, 0x34, 0x56);
    struct Case {
        const char* name;
        DWORD rop;
        COLORREF want;
    };
    // The complements are masked because ~ also sets the top byte, which a colour read back leaves
    // at 0: d is 0xAA33CC, ~d is 0xFF55CC33, and the pixel reads 0x55CC33.
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, s},
        {"SRCINVERT", SRCINVERT, s ^ d},
        {"SRCAND", SRCAND, s & d},
        {"SRCPAINT", SRCPAINT, s | d},
        {"NOTSRCCOPY", NOTSRCCOPY, ~s & 0xFFFFFF},
        {"DSTINVERT", DSTINVERT, ~d & 0xFFFFFF},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, 0xFFFFFF},
        {"PATCOPY", PATCOPY, p},
        {"PATINVERT", PATINVERT, p ^ d},
        {"MERGECOPY", MERGECOPY, p & s},
        {"SRCERASE", SRCERASE, s & (~d & 0xFFFFFF)},
    };
    Canvas source(1, 1, 8, s);
    for (const Case& c : cases) {
        // A fresh destination for each case, since the operation before has overwritten d; the
        // source is only read and can be shared.
        Canvas dest(1, 1, 8, d);
        const HBRUSH brush = CreateSolidBrush(p);
        const HGDIOBJ old = SelectObject(dest.dc, brush);
        BitBlt(dest.dc, 0, 0, 1, 1, source.dc, 0, 0, c.rop);
        EXPECT_EQ(dest.At(0, 0), c.want) << c.name;
        // The brush has to leave the context before it is deleted.
        SelectObject(dest.dc, old);
        DeleteObject(brush);
    }
}

TEST(Blit, PatBltRefusesOperationsThatReadASource) {
    Canvas canvas(4, 4);
    EXPECT_EQ(PatBlt(canvas.dc, 0, 0, 4, 4, SRCCOPY), FALSE);
    // A source context of 0 is refused only because SRCCOPY needs a source; BLACKNESS below needs
    // none and succeeds.
    EXPECT_EQ(BitBlt(canvas.dc, 0, 0, 4, 4, 0, 0, 0, SRCCOPY), FALSE);
    EXPECT_EQ(PatBlt(canvas.dc, 1, 1, 2, 2, BLACKNESS), TRUE);
    EXPECT_EQ(canvas.Picture(0, 0, 4, 4, RGB(0, 0, 0)),
              (std::vector<std::string>{"....", ".##.", ".##.", "...."}));
}

TEST(Blit, HatchBrushDrawsLinesOverTheBackgroundColour) {
    Canvas canvas(16, 16);
    const HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
    const HGDIOBJ old = SelectObject(canvas.dc, hatch);
    SetBkColor(canvas.dc, RGB(0, 0, 255));
    PatBlt(canvas.dc, 0, 0, 16, 16, PATCOPY);
    int red = 0, blue = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            red += canvas.At(x, y) == RGB(255, 0, 0), blue += canvas.At(x, y) == RGB(0, 0, 255);
    // The pattern repeats every 8 pixels with one line each way: 8 + 8 - 1 = 15 red pixels in a
    // cell, as the crossing counts once, and 16 x 16 holds four cells.
    EXPECT_EQ(red, 4 * 15) << "two horizontal and two vertical lines";
    // No pixel has a third colour, so the gaps between the lines were all painted with the
    // background colour.
    EXPECT_EQ(red + blue, 256);
    SelectObject(canvas.dc, old);
    DeleteObject(hatch);
}

TEST(Blit, OverlappingCopyWithinOneBitmapMovesTheOriginal) {
    Canvas canvas(6, 1);
    for (int x = 0; x < 6; ++x)
        SetPixel(canvas.dc, x, 0, RGB(x, 0, 0));
    // Source and destination share columns 1 to 4. A plain left-to-right copy would read pixels it
    // had just written and spread the 0 of column 0 over the whole row.
    BitBlt(canvas.dc, 1, 0, 5, 1, canvas.dc, 0, 0, SRCCOPY);
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(canvas.At(x, 0), RGB(x - 1, 0, 0));
}

TEST(Blit, CopyKeepsToWhereTheSourceHasPixels) {
    Canvas source(4, 4, 8, RGB(9, 9, 9));
    Canvas dest(8, 8);
    // From (2, 2) a 4 x 4 source has only 2 x 2 pixels left, so only the top left corner of the 8
    // x 8 target changes.
    BitBlt(dest.dc, 0, 0, 8, 8, source.dc, 2, 2, SRCCOPY);
    EXPECT_EQ(dest.Picture(0, 0, 4, 4, RGB(9, 9, 9)),
              (std::vector<std::string>{"##..", "##..", "....", "...."}));
}

TEST(Blit, StretchScalesAndMirrors) {
    Canvas source(2, 1);
    SetPixel(source.dc, 0, 0, RGB(1, 1, 1));
    SetPixel(source.dc, 1, 0, RGB(2, 2, 2));
    Canvas dest(4, 2);
    // Two pixels become four across and one row becomes two, so source column 0 fills columns 0
    // and 1 of both rows.
    StretchBlt(dest.dc, 0, 0, 4, 2, source.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dest.Picture(0, 0, 4, 2, RGB(1, 1, 1)), (std::vector<std::string>{"##..", "##.."}));
    // A negative width runs leftwards from x = 3 to 0, so source column 0 now lands on columns 3
    // and 2.
    StretchBlt(dest.dc, 3, 0, -4, 1, source.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dest.Picture(0, 0, 4, 1, RGB(1, 1, 1)), (std::vector<std::string>{"..##"}));
}

TEST(Blit, SurfaceContextDrawsOnlyInsideItsClipAndReportsWhatItTouched) {
    QImage surface(20, 10, QImage::Format_RGB32);
    surface.fill(Qt::white);
    std::vector<QRect> drawn;
    // The context draws into surface and the callback appends to drawn by reference, so both must
    // outlive it. The region covers x from 5 to 14.
    const HDC dc = platform::gdi::CreateSurfaceDC(&surface, QRegion(5, 0, 10, 10),
                                                  [&](const QRect& r) { drawn.push_back(r); });
    ASSERT_NE(dc, 0);
    PatBlt(dc, 0, 2, 20, 3, BLACKNESS);
    EXPECT_EQ(surface.pixel(4, 3), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(5, 3), qRgb(0, 0, 0));
    EXPECT_EQ(surface.pixel(14, 3), qRgb(0, 0, 0));
    EXPECT_EQ(surface.pixel(15, 3), qRgb(255, 255, 255));
    ASSERT_EQ(drawn.size(), 1u);
    // The reported rectangle is the part left after clipping: 20 columns asked for, 10 drawn.
    EXPECT_EQ(drawn[0], QRect(5, 2, 10, 3));
    EXPECT_EQ(SetPixel(dc, 2, 2, 0), CLR_INVALID);
    // A pixel refused by the clip is not reported either.
    EXPECT_EQ(drawn.size(), 1u);
    EXPECT_EQ(DeleteDC(dc), FALSE) << "the window layer frees its own contexts";
    EXPECT_EQ(platform::gdi::DeleteSurfaceDC(dc), TRUE);
}

} // namespace
