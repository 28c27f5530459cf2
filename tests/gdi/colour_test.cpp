// Colour references resolved in the drawing context, and monochrome rules.
#include "canvas.h"
#include <gtest/gtest.h>

namespace {

TEST(Colour, PaletteIndexUnderTheGreyPaletteReadsBackAsThatGrey) {
    Canvas canvas(256, 1);
    const HPALETTE grey = GreyPalette();
    const HPALETTE old = SelectPalette(canvas.dc, grey, FALSE);
    EXPECT_EQ(RealizePalette(canvas.dc), 256);
    for (int i = 0; i < 256; ++i)
        SetPixel(canvas.dc, i, 0, PALETTEINDEX(i));
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(canvas.At(i, 0), RGB(i, i, i)) << i;
    // past the palette's end: entry 0
    EXPECT_EQ(SetPixel(canvas.dc, 0, 0, PALETTEINDEX(256)), RGB(0, 0, 0));
    // SelectPalette returns the palette it replaces, which shows that grey was still selected and
    // is now free to be deleted.
    EXPECT_EQ(SelectPalette(canvas.dc, old, TRUE), grey);
    DeleteObject(grey);
}

TEST(Colour, PaletteRgbIsExactUnderTheDefaultPaletteAndNearestUnderALogicalOne) {
    Canvas canvas(2, 1);
    EXPECT_EQ(SetPixel(canvas.dc, 0, 0, PALETTERGB(77, 77, 77)), RGB(77, 77, 77));

    const HPALETTE bw = BlackWhitePalette();
    const HPALETTE old = SelectPalette(canvas.dc, bw, FALSE);
    // Nearest is by distance over the three parts: the squares sum to 63275 from white and 97700
    // from black, so white wins. For (20, 100, 90) below they are 106475 and 18500, which gives
    // black.
    EXPECT_EQ(SetPixel(canvas.dc, 0, 0, PALETTERGB(200, 10, 240)), RGB(255, 255, 255));
    EXPECT_EQ(SetPixel(canvas.dc, 1, 0, PALETTERGB(20, 100, 90)), RGB(0, 0, 0));
    EXPECT_EQ(SetPixel(canvas.dc, 1, 0, RGB(20, 100, 90)), RGB(20, 100, 90)) << "RGB passes";
    SelectPalette(canvas.dc, old, TRUE);
    DeleteObject(bw);
}

TEST(Colour, GetPixelOutsideTheBitmapIsInvalid) {
    Canvas canvas(4, 3);
    // One point just past each edge: valid x runs from 0 to 3 and valid y from 0 to 2.
    for (const POINT p : {POINT{-1, 0}, POINT{4, 0}, POINT{0, 3}, POINT{0, -1}}) {
        EXPECT_EQ(canvas.At(p.x, p.y), CLR_INVALID);
        EXPECT_EQ(SetPixel(canvas.dc, p.x, p.y, 0), CLR_INVALID);
    }
    // The failure value has 0xFF in each colour part, so code that takes the parts without
    // comparing with CLR_INVALID first sees white.
    EXPECT_EQ(GetRValue(CLR_INVALID), 0xFF);
    EXPECT_EQ(GetGValue(CLR_INVALID), 0xFF);
    EXPECT_EQ(GetBValue(CLR_INVALID), 0xFF);
}

TEST(Colour, MonochromeBitmapHoldsBlackAndWhite) {
    Canvas mono(4, 1, 1);
    const COLORREF cases[][2] = {
        {RGB(0, 0, 0), RGB(0, 0, 0)},
        {RGB(255, 255, 255), RGB(255, 255, 255)},
        {RGB(200, 200, 200), RGB(255, 255, 255)},
        {RGB(100, 0, 20), RGB(0, 0, 0)},
    };
    for (int i = 0; i < 4; ++i) {
        SetPixel(mono.dc, i, 0, cases[i][0]);
        EXPECT_EQ(mono.At(i, 0), cases[i][1]) << i;
    }
}

TEST(Colour, ColourToMonochromeKeepsTheBackgroundColourWhite) {
    Canvas colour(3, 1);
    SetPixel(colour.dc, 0, 0, RGB(10, 20, 30));
    SetPixel(colour.dc, 1, 0, RGB(255, 255, 255));
    SetPixel(colour.dc, 2, 0, RGB(250, 250, 250));
    // Starts black, so a white pixel afterwards can only come from the copy.
    Canvas mono(3, 1, 1, RGB(0, 0, 0));
    // The background colour that decides is the one of the source context, and it must be set
    // before the copy.
    SetBkColor(colour.dc, RGB(10, 20, 30));
    BitBlt(mono.dc, 0, 0, 3, 1, colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mono.At(0, 0), RGB(255, 255, 255)) << "the source's background colour";
    EXPECT_EQ(mono.At(1, 0), RGB(0, 0, 0)) << "white is just another colour";
    EXPECT_EQ(mono.At(2, 0), RGB(0, 0, 0));
}

TEST(Colour, MonochromeToColourTakesTextAndBackgroundColours) {
    Canvas mono(2, 1, 1);
    SetPixel(mono.dc, 0, 0, RGB(0, 0, 0));
    SetPixel(mono.dc, 1, 0, RGB(255, 255, 255));
    Canvas colour(2, 1);
    // In this direction the destination context's colours count: black pixels take the text
    // colour, white ones the background colour.
    SetTextColor(colour.dc, RGB(1, 2, 3));
    SetBkColor(colour.dc, RGB(4, 5, 6));
    BitBlt(colour.dc, 0, 0, 2, 1, mono.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(colour.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(colour.At(1, 0), RGB(4, 5, 6));
}

} // namespace
