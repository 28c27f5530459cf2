// The object table: stock objects, selection, deletion, stale handles.
#include "canvas.h"
#include "platform/gdi/surface.h"
#include <gtest/gtest.h>

namespace {

// Checks the life of GDI handles: what creating, selecting and deleting return, and what a handle
// means afterwards. An object goes from creation through selection to deletion, and most tests
// step through that order to show where a call is refused. Selection is the shared state:
// SelectObject returns the object it displaces, and a selected object cannot be deleted until
// another takes its place or its context goes. Further tests query bitmaps, the display, palettes
// and regions for the properties they were made with.
TEST(Objects, StockObjectsSurviveDeletion) {
    for (int stock : {WHITE_BRUSH, LTGRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                      BLACK_PEN, SYSTEM_FONT, DEFAULT_PALETTE}) {
        const HGDIOBJ object = GetStockObject(stock);
        ASSERT_NE(object, 0) << stock;
        // Reports success although nothing is freed; the next line gets the same handle back.
        EXPECT_EQ(DeleteObject(object), TRUE);
        EXPECT_EQ(GetStockObject(stock), object);
    }
    const HDC dc = CreateCompatibleDC(0);
    EXPECT_NE(SelectObject(dc, GetStockObject(BLACK_BRUSH)), 0) << "still selectable";
    DeleteDC(dc);
    EXPECT_EQ(GetStockObject(9), 0) << "not a stock object";
}

TEST(Objects, SelectedObjectIsNotFreedUnderItsContext) {
    const HDC dc = CreateCompatibleDC(0);
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    const HGDIOBJ old = SelectObject(dc, pen);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN)) << "a new context draws with the black pen";
    // Refused while the pen is selected, so the context never draws with a freed object.
    EXPECT_EQ(DeleteObject(pen), FALSE);
    EXPECT_EQ(SelectObject(dc, old), pen) << "the pen is still there";
    EXPECT_EQ(DeleteObject(pen), TRUE);
    // The handle names nothing once its object is gone, so a second deletion and a selection both
    // fail.
    EXPECT_EQ(DeleteObject(pen), FALSE) << "stale";
    EXPECT_EQ(SelectObject(dc, pen), 0);
    DeleteDC(dc);
}

TEST(Objects, DeletingAContextReleasesItsBitmap) {
    const HBITMAP bitmap = CreateBitmap(10, 5, 1, 8, nullptr);
    const HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, bitmap);
    const HDC other = CreateCompatibleDC(0);
    EXPECT_EQ(SelectObject(other, bitmap), 0) << "a bitmap lives in one context at a time";
    // Deleting the context deselects the bitmap without freeing it, so the other context can take
    // it below.
    EXPECT_EQ(DeleteDC(dc), TRUE);
    BITMAP info{};
    EXPECT_EQ(GetObject(bitmap, sizeof info, &info), int(sizeof info)) << "the bitmap survives";
    EXPECT_NE(SelectObject(other, bitmap), 0);
    // Goes first, because the bitmap is still selected in it and could not be deleted.
    DeleteDC(other);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
}

TEST(Objects, HandlesOfTheWrongKindOrNoneAreRefused) {
    // A live handle of the wrong kind, so the calls have to check the type and not just whether
    // the object exists.
    const HBRUSH brush = CreateSolidBrush(0);
    EXPECT_EQ(GetDeviceCaps(brush, HORZRES), 0);
    EXPECT_EQ(SetBkMode(brush, TRANSPARENT), 0);
    const HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(SelectPalette(dc, brush, FALSE), 0);
    DeleteDC(dc);
    EXPECT_EQ(DeleteDC(brush), FALSE);
    // Null, a number that was never handed out and a null context must fail quietly, each with its
    // call's own failure value.
    EXPECT_EQ(DeleteObject(0), FALSE);
    EXPECT_EQ(DeleteObject(0x1234), FALSE);
    EXPECT_EQ(Rectangle(0, 0, 0, 1, 1), FALSE);
    EXPECT_EQ(GetPixel(0x6FFF, 0, 0), CLR_INVALID);
    DeleteObject(brush);
}

TEST(Objects, BitmapsReportTheFormatTheyWereMadeWith) {
    struct Case {
        UINT planes, bits;
        BYTE reported;
        short widthBytes;
    };
    // A row of 640 pixels takes 640 / 8 = 80 bytes at 1 bit, 640 at 8 bits and 640 * 3 = 1920 at
    // 24 bits.
    for (const Case c : {Case{1, 1, 1, 80}, Case{1, 8, 8, 640}, Case{1, 24, 24, 1920}}) {
        const HBITMAP bitmap = CreateBitmap(640, 480, c.planes, c.bits, nullptr);
        BITMAP info{};
        ASSERT_EQ(GetObject(bitmap, sizeof info, &info), int(sizeof info));
        EXPECT_EQ(info.bmWidth, 640);
        EXPECT_EQ(info.bmHeight, 480);
        EXPECT_EQ(info.bmPlanes, 1);
        EXPECT_EQ(info.bmBitsPixel, c.reported);
        EXPECT_EQ(info.bmWidthBytes, c.widthBytes);
        DeleteObject(bitmap);
    }
    // No width, a width above 32767 and a depth of 3 bits are each refused with a null handle.
    EXPECT_EQ(CreateBitmap(0, 10, 1, 8, nullptr), 0);
    EXPECT_EQ(CreateBitmap(40000, 10, 1, 8, nullptr), 0);
    EXPECT_EQ(CreateBitmap(10, 10, 1, 3, nullptr), 0);
}

TEST(Objects, CompatibleBitmapsFollowWhatTheContextDrawsOn) {
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAP info{};
    const HBITMAP colour = CreateCompatibleBitmap(screen, 32, 16);
    GetObject(colour, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 8) << "the display's format";
    // The memory context was made from the screen, yet the new bitmap follows the one selected in
    // it, which is monochrome until replaced.
    const HBITMAP mono = CreateCompatibleBitmap(memory, 32, 16);
    GetObject(mono, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1) << "a fresh memory context holds a monochrome bitmap";
    DeleteObject(colour);
    DeleteObject(mono);
    DeleteDC(memory);
    DeleteDC(screen);
}

TEST(Objects, TheDisplayIsAPaletteDevice) {
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(screen, 0);
    EXPECT_GT(GetDeviceCaps(screen, HORZRES), 0);
    EXPECT_GT(GetDeviceCaps(screen, VERTRES), 0);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 8);
    EXPECT_EQ(GetDeviceCaps(screen, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 256);
    EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), 20);
    EXPECT_TRUE(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE);
    // Only the display can be opened here; an unknown driver name gives a null context.
    EXPECT_EQ(CreateDC("NOSUCH", "printer", "LPT1:", nullptr), 0);
    EXPECT_EQ(DeleteDC(screen), TRUE);
}

TEST(Objects, PalettesAreCheckedAndCounted) {
    // LOGPALETTE already contains one entry, so two more make the three that are announced below.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = 3;
    const HPALETTE palette = CreatePalette(log);
    ASSERT_NE(palette, 0);
    WORD entries = 0;
    // For a palette GetObject stores only the number of entries, a WORD, and returns its size of 2
    // bytes.
    EXPECT_EQ(GetObject(palette, sizeof entries, &entries), 2);
    EXPECT_EQ(entries, 3);
    log->palVersion = 0x200;
    EXPECT_EQ(CreatePalette(log), 0);
    // Restored so that the empty count is the only thing wrong in the next call.
    log->palVersion = 0x300;
    log->palNumEntries = 0;
    EXPECT_EQ(CreatePalette(log), 0);
    EXPECT_EQ(CreatePalette(nullptr), 0);
    DeleteObject(palette);
}

TEST(Objects, RegionsHoldTheirRectangle) {
    // The corners are given in reverse. They are put in order, so the region starts at (10, 20)
    // and is 20 wide and 20 high.
    const HRGN region = CreateRectRgn(30, 40, 10, 20);
    EXPECT_EQ(platform::gdi::RegionOf(region), QRegion(10, 20, 20, 20));
    DeleteObject(region);
    // A deleted region's handle reads as an empty region.
    EXPECT_TRUE(platform::gdi::RegionOf(region).isEmpty());
}

} // namespace
