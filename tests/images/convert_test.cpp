// Converting between device bitmaps and packed DIBs, and the grey palette of a loaded
// picture.
#include "images/bitmap.h"
#include "images/dibutil.h"
#include "platform/gdi/surface.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// LOGPALETTE already contains one entry, so the block has room for one more than is copied, and an
// empty list still gives a valid structure.
HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries) {
    std::vector<BYTE> block(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(entries.size());
    std::memcpy(log->palPalEntry, entries.data(), entries.size() * sizeof(PALETTEENTRY));
    return CreatePalette(log);
}

// Entry i is grey level i, which lets a test treat a palette index and a grey level as the same
// number.
HPALETTE GreyPalette() {
    std::vector<PALETTEENTRY> greys;
    for (int i = 0; i < 256; ++i)
        greys.push_back({BYTE(i), BYTE(i), BYTE(i), PC_RESERVED});
    return MakePalette(greys);
}

// A memory context holding `bitmap` while it lives, with `palette` selected if given.
struct Holder {
    // Must stay declared before `old`: members are initialised in this order, and selecting the
    // bitmap needs the context.
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old;
    HPALETTE oldPalette = 0;
    explicit Holder(HBITMAP bitmap, HPALETTE palette = 0) : old(SelectObject(dc, bitmap)) {
        if (palette) oldPalette = SelectPalette(dc, palette, FALSE);
    }
    // Puts the earlier objects back before deleting the context. A bitmap can't be deleted
    // properly while it is selected, so the tests keep each Holder in an inner block that ends
    // before the bitmap is converted or deleted.
    ~Holder() {
        if (oldPalette) SelectPalette(dc, oldPalette, TRUE);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
};

// The colours of a palette's entries, read back through PALETTEINDEX.
std::vector<COLORREF> Entries(HPALETTE palette) {
    WORD count = 0;
    // For a palette, GetObject delivers just the number of entries, as a WORD.
    GetObject(palette, sizeof count, &count);
    // One pixel for each entry, at 8 bits so that a pixel can hold any index up to 255. Setting
    // pixel i to index i and reading it back makes GDI do the lookup in the selected palette.
    const HBITMAP strip = CreateBitmap(count, 1, 1, 8, nullptr);
    std::vector<COLORREF> colours;
    {
        Holder holder(strip, palette);
        for (int i = 0; i < count; ++i) {
            SetPixel(holder.dc, i, 0, PALETTEINDEX(i));
            colours.push_back(GetPixel(holder.dc, i, 0));
        }
    }
    DeleteObject(strip);
    return colours;
}

// A packed DIB in a movable block: header, table, rows.
struct DibShape {
    DWORD headerSize = 40;
    LONG width = 4, height = 1;
    WORD bits = 8;
    DWORD colorsUsed = 0;
    std::vector<BYTE> table; // 4 or 3 bytes an entry
    std::vector<BYTE> rows;
};

// Writes an info header for size 40 and a 12-byte core header for any other size, in which case
// colorsUsed is dropped. Table and rows are copied as given and not checked against the header, so
// a test can describe a table larger than the one it supplies. The caller frees the block.
HANDLE MakeDib(const DibShape& shape) {
    std::vector<BYTE> bytes(shape.headerSize == 40 ? 40 : 12);
    if (shape.headerSize == 40) {
        BITMAPINFOHEADER h{};
        h.biSize = 40;
        h.biWidth = shape.width;
        h.biHeight = shape.height;
        h.biPlanes = 1;
        h.biBitCount = shape.bits;
        h.biClrUsed = shape.colorsUsed;
        std::memcpy(bytes.data(), &h, sizeof h);
    } else {
        const BITMAPCOREHEADER h{12, WORD(shape.width), WORD(shape.height), 1, shape.bits};
        std::memcpy(bytes.data(), &h, sizeof h);
    }
    bytes.insert(bytes.end(), shape.table.begin(), shape.table.end());
    bytes.insert(bytes.end(), shape.rows.begin(), shape.rows.end());
    const HANDLE dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    std::memcpy(GlobalLock(dib), bytes.data(), bytes.size());
    GlobalUnlock(dib);
    return dib;
}

// For blocks the test itself still holds locked after reading their bytes; it gives back that one
// lock before freeing.
void Free(HANDLE dib) {
    GlobalUnlock(dib);
    GlobalFree(dib);
}

TEST(BitmapToDIB, StereogramGivesOneBitWithBlackThenWhite) {
    const HBITMAP stereo = CreateBitmap(640, 480, 1, 1, nullptr);
    const HPALETTE rdspal = MakePalette({{0, 0, 0, PC_RESERVED}, {255, 255, 255, PC_RESERVED}});
    {
        Holder holder(stereo);
        PatBlt(holder.dc, 0, 0, 640, 480, BLACKNESS);
        SetPixel(holder.dc, 0, 0, RGB(255, 255, 255));
    }
    const HANDLE dib = BitmapToDIB(stereo, rdspal);
    ASSERT_NE(dib, 0);
    // A 40-byte header, two 4-byte entries and 480 rows of 640 / 8 = 80 bytes: 40 + 8 + 38400 =
    // 38448.
    EXPECT_EQ(GlobalSize(dib), 38448u);
    auto* p = static_cast<BYTE*>(GlobalLock(dib));
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(p);
    EXPECT_EQ(header->biBitCount, 1);
    EXPECT_EQ(header->biSizeImage, 38400u);
    EXPECT_EQ(std::vector<BYTE>(p + 40, p + 48), (std::vector<BYTE>{0, 0, 0, 0, 255, 255, 255, 0}));
    // The leftmost pixel is the highest bit of a byte, so one white pixel followed by seven black
    // ones reads 0x80.
    EXPECT_EQ(p[48 + 479 * 80], 0x80) << "the top row is the last, its first pixel white";
    Free(dib);
    EXPECT_EQ(BitmapToDIB(0, rdspal), 0);
    DeleteObject(stereo);
    DeleteObject(rdspal);
}

TEST(BitmapToDIB, DepthCanvasGivesEightBitsWithPixelEqualToGreyLevel) {
    const HBITMAP canvas = CreateBitmap(640, 480, 1, 8, nullptr);
    const HPALETTE bwpal = GreyPalette();
    {
        Holder holder(canvas, bwpal);
        // Draws by palette index and not by colour, so the indices 0 to 255 run two and a half
        // times across row 0.
        for (int x = 0; x < 640; ++x)
            SetPixel(holder.dc, x, 0, PALETTEINDEX(x & 0xFF));
    }
    const HANDLE dib = BitmapToDIB(canvas, bwpal);
    ASSERT_NE(dib, 0);
    // Header, table and pixels: 40 + 256 * 4 + 640 * 480 = 308264. The pixels therefore begin at
    // 1064.
    EXPECT_EQ(GlobalSize(dib), 308264u);
    auto* p = static_cast<BYTE*>(GlobalLock(dib));
    EXPECT_EQ(reinterpret_cast<const BITMAPINFOHEADER*>(p)->biSizeImage, 307200u);
    for (int i = 0; i < 256; ++i) {
        // Blue is at offset 0 of an entry and red at offset 2; both must equal the index for pixel
        // values to serve as grey levels.
        ASSERT_EQ(p[40 + 4 * i], i);
        ASSERT_EQ(p[40 + 4 * i + 2], i);
    }
    // Rows are stored bottom-up, so row 0 of the canvas is the last of the 480.
    const BYTE* top = p + 1064 + 479 * 640;
    for (int x = 0; x < 640; ++x)
        ASSERT_EQ(top[x], x & 0xFF);
    GlobalUnlock(dib);

    // and back: the same greys
    const HBITMAP back = DIBToBitmap(dib, bwpal);
    ASSERT_NE(back, 0);
    {
        Holder holder(back);
        // Samples every 37th column. Levels wrap at 256, so column 259 must be grey 3.
        for (int x = 0; x < 640; x += 37)
            EXPECT_EQ(GetPixel(holder.dc, x, 0), RGB(x & 0xFF, x & 0xFF, x & 0xFF));
        // Row 479 was never drawn on, and is expected to be black after both conversions.
        EXPECT_EQ(GetPixel(holder.dc, 5, 479), RGB(0, 0, 0));
    }
    Free(dib);
    DeleteObject(back);
    DeleteObject(canvas);
    DeleteObject(bwpal);
}

TEST(DIBToBitmap, ColourPictureThroughItsGreyPaletteBecomesGreys) {
    // entries (blue, green, red): (10, 20, 31) -> 20, (255, 255, 254) -> 254, (1, 1, 0) -> 0,
    // red -> 85
    const HANDLE dib =
        MakeDib({.width = 4,
                 .colorsUsed = 4,
                 .table = {10, 20, 31, 0, 255, 255, 254, 0, 1, 1, 0, 0, 0, 0, 255, 0},
                 .rows = {0, 1, 2, 3}});
    // Each grey is the sum of the three colours divided by 3 and rounded down: 61 / 3 gives 20 and
    // 764 / 3 gives 254. The pixels 0 to 3 use each entry once.
    const HPALETTE greys = DIBPaletteToGrey(dib);
    ASSERT_NE(greys, 0);
    EXPECT_EQ(Entries(greys), (std::vector<COLORREF>{RGB(20, 20, 20), RGB(254, 254, 254),
                                                     RGB(0, 0, 0), RGB(85, 85, 85)}));
    const HBITMAP picture = DIBToBitmap(dib, greys);
    ASSERT_NE(picture, 0);
    BITMAP info{};
    GetObject(picture, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmBitsPixel, 8);
    {
        Holder holder(picture);
        const COLORREF want[] = {RGB(20, 20, 20), RGB(254, 254, 254), RGB(0, 0, 0),
                                 RGB(85, 85, 85)};
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(GetPixel(holder.dc, x, 0), want[x]) << x;
    }
    DeleteObject(picture);
    DeleteObject(greys);
    // Freed directly and not through Free, since the test took no lock of its own on this block.
    GlobalFree(dib);
}

// Two pixels take 6 bytes, stored blue, green, red, and two zeros pad the row to 8. The expected
// colours are therefore the stored triples in reverse.
TEST(DIBToBitmap, TwentyFourBitPictureWithoutPaletteKeepsItsColours) {
    const HANDLE dib =
        MakeDib({.width = 2, .bits = 24, .table = {}, .rows = {10, 20, 30, 200, 100, 50, 0, 0}});
    // A 24-bit picture has no colour table, so neither function has entries to make a palette
    // from, and the conversion below runs with a null palette.
    EXPECT_EQ(DIBPaletteToGrey(dib), 0);
    EXPECT_EQ(CreateDIBPalette(dib), 0);
    const HBITMAP picture = DIBToBitmap(dib, 0);
    ASSERT_NE(picture, 0);
    {
        Holder holder(picture);
        EXPECT_EQ(GetPixel(holder.dc, 0, 0), RGB(30, 20, 10));
        EXPECT_EQ(GetPixel(holder.dc, 1, 0), RGB(50, 100, 200));
    }
    DeleteObject(picture);
    GlobalFree(dib);
    EXPECT_EQ(DIBToBitmap(0, 0), 0);
}

// Entry 1 is the one compared, because its three colours differ and a wrong byte order or entry
// size would show. In the 4-byte table it is blue 3, green 1, red 2, so RGB(2, 1, 3) and grey 6 /
// 3 = 2. In the 3-byte table it is blue 1, green 11, red 201, and the test expects that colour
// from both functions.
TEST(DIBPalettes, EntriesComeFromTheTableByHeaderKind) {
    std::vector<BYTE> quads, triples;
    for (int i = 0; i < 17; ++i)
        quads.insert(quads.end(), {BYTE(3 * i), BYTE(i), BYTE(2 * i), 0});
    for (int i = 0; i < 16; ++i)
        triples.insert(triples.end(), {BYTE(i), BYTE(10 + i), BYTE(200 + i)});
    struct Case {
        const char* name;
        DibShape shape;
        std::size_t colours;
        COLORREF dibEntry1, greyEntry1;
    };
    const Case cases[] = {
        {"8 bits, biClrUsed 17",
         {.colorsUsed = 17, .table = quads, .rows = {0, 0, 0, 0}},
         17,
         RGB(2, 1, 3),
         RGB(2, 2, 2)},
        {"4 bits, biClrUsed 0",
         {.bits = 4,
          .table = std::vector<BYTE>(quads.begin(), quads.begin() + 64),
          .rows = {0, 0, 0, 0}},
         16,
         RGB(2, 1, 3),
         RGB(2, 2, 2)},
        {"core header, 4 bits",
         {.headerSize = 12, .bits = 4, .table = triples, .rows = {0, 0, 0, 0}},
         16,
         RGB(201, 11, 1),
         RGB(201, 11, 1)},
    };
    for (const Case& c : cases) {
        const HANDLE dib = MakeDib(c.shape);
        const HPALETTE plain = CreateDIBPalette(dib);
        const HPALETTE grey = DIBPaletteToGrey(dib);
        // The palettes are read back in full, so the number of entries can be checked before entry
        // 1 is used.
        const std::vector<COLORREF> plainEntries = Entries(plain), greyEntries = Entries(grey);
        ASSERT_EQ(plainEntries.size(), c.colours) << c.name;
        ASSERT_EQ(greyEntries.size(), c.colours) << c.name;
        EXPECT_EQ(plainEntries[1], c.dibEntry1) << c.name;
        EXPECT_EQ(greyEntries[1], c.greyEntry1) << c.name;
        DeleteObject(plain);
        DeleteObject(grey);
        GlobalFree(dib);
    }
    EXPECT_EQ(DIBPaletteToGrey(0), 0);
}

// With 4 bytes an entry, 200 entries need 800 bytes and 65535 need 262140, whose low 16 bits are
// 65532. A size check done in 16 bits would let the second case through.
TEST(DIBPalettes, TableThatReachesPastTheBlockGivesNoPalette) {
    const struct {
        const char* what;
        DWORD colorsUsed;
        std::size_t tableBytes;
    } cases[] = {
        {"200 entries in 16 bytes", 200, 16},
        // The table's 16-bit size (65532 bytes) fits the block; its 65535 entries do not.
        {"65535 entries", 0xFFFF, 0xFFFC},
    };
    for (const auto& c : cases) {
        // The rows are left empty so that no pixel bytes after the table can make the block long
        // enough.
        const HANDLE dib = MakeDib(
            {.colorsUsed = c.colorsUsed, .table = std::vector<BYTE>(c.tableBytes), .rows = {}});
        EXPECT_EQ(CreateDIBPalette(dib), 0) << c.what;
        EXPECT_EQ(DIBPaletteToGrey(dib), 0) << c.what;
        GlobalFree(dib);
    }
}

TEST(SystemPalette, HasAnEntryForEverySlotOfTheDisplay) {
    const HDC screen = GetDC(0);
    EXPECT_EQ(PalEntriesOnDevice(screen), 256);
    ReleaseDC(0, screen);
    const HPALETTE system = GetSystemPalette();
    ASSERT_NE(system, 0);
    const std::vector<COLORREF> entries = Entries(system);
    ASSERT_EQ(entries.size(), 256u);
    EXPECT_EQ(entries[0], RGB(0, 0, 0)) << "the static colours sit at both ends";
    EXPECT_EQ(entries[255], RGB(255, 255, 255));
    DeleteObject(system);
}

// Both the palette size and the colour count are zeroed, so neither can supply a number of
// entries. The call runs in a child process and its error output is searched for the message,
// which ties the test to the assertion's expression, file name and position. The parent process
// carries on and deletes the device.
TEST(SystemPaletteDeathTest, DeviceWithoutColoursStopsTheProgram) {
    platform::gdi::DeviceCaps caps;
    caps.sizePalette = 0;
    caps.numColors = 0;
    const HDC device = platform::gdi::CreateDeviceDC(caps, nullptr);
    EXPECT_DEATH(PalEntriesOnDevice(device), "Assertion failed: nColors, file DIBUTIL, line 606");
    DeleteDC(device);
}

} // namespace
