// Text: the face a font record names, its size, and aliased output.
#include "canvas.h"
#include "platform/gdi/typeface.h"
#include <QFontInfo>
#include <cstring>
#include <gtest/gtest.h>
#include <set>

namespace {

LOGFONT TextToolFont() {
    LOGFONT lf{};
    lf.lfHeight = 26;
    lf.lfWidth = 10;
    lf.lfWeight = FW_BOLD;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    return lf;
}

// A canvas with the text tool's font selected.
struct Lettering : Canvas {
    // The order of initialisation matters: the base makes dc first, then font is created, and only
    // then can old be filled by selecting font into dc.
    HFONT font;
    HGDIOBJ old;
    explicit Lettering(COLORREF fill)
        : Canvas(200, 40, 8, fill), font(MakeFont()), old(SelectObject(dc, font)) {}
    static HFONT MakeFont() {
        const LOGFONT lf = TextToolFont();
        return CreateFontIndirect(&lf);
    }
    // The body runs before the base is destroyed, so dc is still there to take the old font back.
    // Only after that is the font free to be deleted.
    ~Lettering() {
        SelectObject(dc, old);
        DeleteObject(font);
    }
    // Gathers the colours of the whole 200 by 40 canvas, so a single stray pixel adds a member to
    // the set.
    std::set<COLORREF> Colours() const {
        std::set<COLORREF> seen;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                seen.insert(At(x, y));
        return seen;
    }
};

// The family expected is the one Fontconfig substitutes for Times New Roman, so this test needs
// the Liberation fonts installed.
TEST(Text, FaceIsFontconfigsChoiceForTheRecordsName) {
    const QFont face = platform::gdi::FaceFor(TextToolFont());
    EXPECT_EQ(QFontInfo(face).family(), "Liberation Serif");
    EXPECT_TRUE(QFontInfo(face).bold());
    EXPECT_TRUE(face.styleStrategy() & QFont::NoAntialias);
}

// The bounds leave room for the face chosen: a cell up to two rows short of the 26 asked for, and
// a width around the 60 that six letters of width 10 would make.
TEST(Text, ExtentIsTheCellOfTheRecordsHeight) {
    Lettering text(RGB(0, 0, 0));
    const DWORD extent = GetTextExtent(text.dc, "Kavelo", 6);
    EXPECT_LE(HIWORD(extent), 26);
    EXPECT_GE(HIWORD(extent), 24);
    EXPECT_GT(LOWORD(extent), 40);
    EXPECT_LT(LOWORD(extent), 120);
    EXPECT_EQ(LOWORD(GetTextExtent(text.dc, "", 0)), 0);
}

TEST(Text, GreyTextLeavesOnlyThatGreyAndTheBackground) {
    for (int g : {0, 51, 128, 255}) {
        // Black text on black would leave one colour, so for g of 0 the background becomes RGB(9,
        // 9, 9).
        Lettering text(RGB(0, 0, 0) == RGB(g, g, g) ? RGB(9, 9, 9) : RGB(0, 0, 0));
        const COLORREF background = text.At(0, 0);
        SetBkMode(text.dc, TRANSPARENT);
        // PALETTERGB sets a flag in the high byte, yet the pixels must read back as the plain RGB
        // value.
        SetTextColor(text.dc, PALETTERGB(g, g, g));
        TextOut(text.dc, 0, 0, "Grey 3D", 7);
        // Equal sets mean that both colours are present and no third one, such as a blended edge,
        // is.
        EXPECT_EQ(text.Colours(), (std::set<COLORREF>{background, RGB(g, g, g)})) << g;
    }
}

// No background mode is set, so this relies on a new device context being opaque. The cell's first
// and last corners must be blue, and the pixels just left and right of it keep the canvas's black.
TEST(Text, OpaqueTextFillsItsCellWithTheBackgroundColour) {
    Lettering text(RGB(0, 0, 0));
    SetBkColor(text.dc, RGB(0, 0, 255));
    SetTextColor(text.dc, RGB(255, 0, 0));
    TextOut(text.dc, 10, 5, "Opaque", 6);
    const DWORD extent = GetTextExtent(text.dc, "Opaque", 6);
    EXPECT_EQ(text.At(10, 5), RGB(0, 0, 255));
    EXPECT_EQ(text.At(10 + LOWORD(extent) - 1, 5 + HIWORD(extent) - 1), RGB(0, 0, 255));
    EXPECT_EQ(text.At(10 + LOWORD(extent), 5), RGB(0, 0, 0));
    EXPECT_EQ(text.At(9, 5), RGB(0, 0, 0));
}

TEST(Text, DrawTextCentresOnOneLineAndClipsToItsRectangle) {
    Canvas canvas(200, 40);
    SetBkMode(canvas.dc, TRANSPARENT);
    RECT box{50, 10, 150, 30};
    DrawText(canvas.dc, "42%", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The bounds start crossed, so if no black pixel is found minX stays 999 above maxX at -1 and
    // the ASSERT_LE stops the test.
    int minX = 999, maxX = -1, minY = 999, maxY = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (canvas.At(x, y) == RGB(0, 0, 0))
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
                maxY = std::max(maxY, y);
    ASSERT_LE(minX, maxX);
    // The box's middle is (50 + 150) / 2 = 100 across and (10 + 30) / 2 = 20 down. The tolerance
    // is there because the ink does not fill its cell evenly.
    EXPECT_NEAR((minX + maxX) / 2.0, 100, 3);
    EXPECT_NEAR((minY + maxY) / 2.0, 20, 4);

    Canvas clipped(200, 40);
    RECT narrow{0, 0, 12, 40};
    DrawText(clipped.dc, "Clipped status text", -1, &narrow, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 12; x < 200; ++x)
            ASSERT_EQ(clipped.At(x, y), RGB(255, 255, 255));
    // With DT_CALCRECT the rectangle is grown to fit instead of being drawn in, so it may start
    // empty. The line break counts because DT_SINGLELINE is not given, which makes the height two
    // lines.
    RECT measured{5, 5, 5, 5};
    const int height = DrawText(clipped.dc, "two\nlines", -1, &measured, DT_CALCRECT);
    EXPECT_EQ(measured.bottom - measured.top, height);
    EXPECT_EQ(height, 2 * HIWORD(GetTextExtent(clipped.dc, "x", 1)));
}

} // namespace
