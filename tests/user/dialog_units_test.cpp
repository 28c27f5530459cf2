#include "platform/user/dialog_units.h"
#include <gtest/gtest.h>

namespace {

using namespace platform::user;

TEST(DialogUnits, OldDialogFacesBecomeTheDesktopSansFace) {
    for (const char* face : {"MS Sans Serif", "Helv"}) {
        const LOGFONT font = DialogFont(8, face);
        EXPECT_EQ(font.lfFaceName[0], '\0') << face;
        EXPECT_EQ(font.lfPitchAndFamily & 0xF0, FF_SWISS) << face;
        EXPECT_EQ(font.lfHeight, -11) << face; // 8 points at 96 pixels per inch
    }
    EXPECT_STREQ(DialogFont(10, "Liberation Serif").lfFaceName, "Liberation Serif");
}

TEST(DialogUnits, BaseUnitsAreTheMeasuredFontsCell) {
    const LOGFONT font = DialogFont(8, "MS Sans Serif");
    const BaseUnits units = MeasureBaseUnits(font);
    // A sans face at 11 pixels: letters some 5 to 8 pixels wide, lines 12 to 15 high.
    EXPECT_GE(units.cx, 5);
    EXPECT_LE(units.cx, 8);
    EXPECT_GE(units.cy, 12);
    EXPECT_LE(units.cy, 15);

    HDC dc = CreateCompatibleDC(0);
    HFONT handle = CreateFontIndirect(&font);
    SelectObject(dc, handle);
    EXPECT_EQ(HIWORD(GetTextExtent(dc, "x", 1)), units.cy);
    DeleteDC(dc);
    DeleteObject(handle);
}

TEST(DialogUnits, TemplateRectanglesScaleByQuartersAndEighths) {
    const BaseUnits units{6, 13};
    struct Case {
        short x, y, cx, cy;
        RECT pixels;
    } cases[] = {
        {51, 87, 31, 20, {77, 141, 123, 174}},  // the About box's OK button
        {-3, -3, 229, 123, {-5, -5, 339, 195}}, // the intro picture, past the box on every side
        {0, 0, 4, 8, {0, 0, 6, 13}},
    };
    for (const Case& c : cases) {
        const RECT r = DialogUnitsToPixels(units, c.x, c.y, c.cx, c.cy);
        EXPECT_EQ(r.left, c.pixels.left);
        EXPECT_EQ(r.top, c.pixels.top);
        EXPECT_EQ(r.right, c.pixels.right);
        EXPECT_EQ(r.bottom, c.pixels.bottom);
    }
}

} // namespace
