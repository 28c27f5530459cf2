// DIB calls: headers completed, tables written, rows converted both ways.
#include "canvas.h"
#include "dib_block.h"
#include <gtest/gtest.h>

namespace {

// Sends known pixels and headers through the DIB calls and compares what comes back by byte or by
// pixel. Some tests draw a bitmap and read it out with GetDIBits, others build a DIB in memory,
// turn it into a bitmap and read its pixels. Screen supplies the display context and keeps a
// palette selected while it lives, so a palette is deselected before it is deleted. DIB rows run
// from the bottom up, so stored bytes and expected pictures have opposite row order. The decoding
// tests share one check that takes a DIB with its expected top and bottom rows.
constexpr COLORREF kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0),
                   kBlue = RGB(0, 0, 255);
// RGBQUAD stores blue first, then green and red, so {0, 0, 255, 0} is red. Indices 0 to 3 are
// black, red, green and blue.
const std::vector<RGBQUAD> kTable = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};

// A display context for one scope. A palette passed in must outlive the Screen or be deselected by
// hand first, because the destructor still has to swap it out.
struct Screen {
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // Stays 0 when no palette was given, which tells the destructor that there is nothing to put
    // back.
    HPALETTE old = 0;
    explicit Screen(HPALETTE palette = 0) {
        if (palette) old = SelectPalette(dc, palette, FALSE);
        // Comes after SelectPalette because realizing acts on the palette that is selected at that
        // moment.
        RealizePalette(dc);
    }
    ~Screen() {
        // Needs a live context, so it runs before DeleteDC, and it frees the caller's palette for
        // deletion.
        if (old) SelectPalette(dc, old, TRUE);
        DeleteDC(dc);
    }
};

// A DIB header block with room for a table of `entries`.
std::vector<BYTE> InfoFor(LONG width, LONG height, WORD bits, int entries) {
    // The vector starts as zeros, so fields not set below read as BI_RGB, no image size and no
    // explicit colour count. Two entries give 40 + 2 * 4 = 48 bytes.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD));
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    h->biSize = sizeof *h;
    h->biWidth = width;
    h->biHeight = height;
    h->biPlanes = 1;
    h->biBitCount = bits;
    return info;
}

// A row of 640 one-bit pixels takes 640 / 8 = 80 bytes, already a multiple of four, so the picture
// takes 80 * 480 = 38400 bytes.
TEST(Dib, StereogramComesOutAsOneBitWithABlackAndWhiteTable) {
    Canvas stereo(640, 480, 1, RGB(0, 0, 0));
    SetPixel(stereo.dc, 0, 0, RGB(255, 255, 255));
    // Row 479 is the bottom one and is stored first. Pixel 9 is the second bit from the left in
    // byte 1, hence 0x40 below.
    SetPixel(stereo.dc, 9, 479, RGB(255, 255, 255));
    const HPALETTE bw = BlackWhitePalette();
    Screen screen(bw);
    auto info = InfoFor(640, 480, 1, 2);
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    // With a null buffer the call only completes the header and writes the colour table; the rows
    // are fetched by the second call with the same header.
    ASSERT_NE(GetDIBits(screen.dc, stereo.bitmap, 0, 480, nullptr, bmi, DIB_RGB_COLORS), 0);
    EXPECT_EQ(bmi->bmiHeader.biSizeImage, 38400u);
    const RGBQUAD* table = bmi->bmiColors;
    EXPECT_EQ((std::vector<int>{table[0].rgbRed, table[0].rgbGreen, table[0].rgbBlue,
                                table[1].rgbRed, table[1].rgbGreen, table[1].rgbBlue}),
              (std::vector<int>{0, 0, 0, 255, 255, 255}));
    // Filled with 0xAA so that a byte the call leaves unwritten cannot pass for a black one.
    std::vector<BYTE> bits(38400, 0xAA);
    EXPECT_EQ(GetDIBits(screen.dc, stereo.bitmap, 0, 480, bits.data(), bmi, DIB_RGB_COLORS), 480);
    EXPECT_EQ(bits[479 * 80], 0x80) << "top row last, its first pixel white";
    EXPECT_EQ(bits[1], 0x40) << "bottom row first";
    EXPECT_EQ(bits[0], 0x00);
    // The Screen is still alive and holds bw, so a stock palette takes its place before bw is
    // deleted.
    SelectPalette(screen.dc, GetStockObject(DEFAULT_PALETTE), TRUE);
    DeleteObject(bw);
}

TEST(Dib, DepthCanvasComesOutWithTheGreyTableAndPixelsEqualToGreyLevels) {
    Canvas depth(256, 2, 8, RGB(0, 0, 0));
    // The top row runs through every grey level once while the bottom row keeps its initial black,
    // so swapped rows would show.
    for (int i = 0; i < 256; ++i)
        SetPixel(depth.dc, i, 0, RGB(i, i, i));
    // Declared outside the inner block so that the Screen is gone, and the palette deselected, by
    // the time it is deleted.
    const HPALETTE grey = GreyPalette();
    {
        Screen screen(grey);
        auto info = InfoFor(256, 2, 8, 256);
        auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
        std::vector<BYTE> bits(512);
        // Table and rows are fetched in one call here, without a first call for the header. Level
        // i must come out as index i, whose table entry is again grey i.
        ASSERT_EQ(GetDIBits(screen.dc, depth.bitmap, 0, 2, bits.data(), bmi, DIB_RGB_COLORS), 2);
        for (int i = 0; i < 256; ++i) {
            ASSERT_EQ(bmi->bmiColors[i].rgbRed, i);
            ASSERT_EQ(bmi->bmiColors[i].rgbBlue, i);
            ASSERT_EQ(bits[256 + i], i) << "top row";
            ASSERT_EQ(bits[i], 0) << "bottom row";
        }
    }
    DeleteObject(grey);
}

TEST(Dib, DirectColourRoundTripsKeepColours) {
    // five pixels a row: whole groups of four and a rest
    Canvas picture(5, 2);
    // Red grows by 23 a step, from 1 to 208, so the ten colours differ and none is black. Pixel 9
    // is (208, 97, 104), its blue being 360 % 256.
    auto colour = [](int i) { return RGB(i * 23 + 1, 250 - i * 17, i * 40 % 256); };
    for (int i = 0; i < 10; ++i)
        SetPixel(picture.dc, i % 5, i / 5, colour(i));
    Screen screen;
    for (WORD bits : {24, 32}) {
        auto info = InfoFor(5, 2, bits, 0);
        auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
        // Rows are padded to four bytes: 5 * 3 = 15 becomes 16, while 5 * 4 = 20 needs no padding.
        const DWORD rowBytes = bits == 24 ? 16 : 20;
        std::vector<BYTE> pixels(2 * rowBytes, 0xAA);
        ASSERT_EQ(GetDIBits(screen.dc, picture.bitmap, 0, 2, pixels.data(), bmi, DIB_RGB_COLORS),
                  2);
        EXPECT_EQ(bmi->bmiHeader.biSizeImage, 2 * rowBytes);
        if (bits == 24) {
            // Byte 15 follows the 15 colour bytes of the first stored row. The buffer held 0xAA,
            // so a zero proves that the padding was written.
            EXPECT_EQ(pixels[15], 0) << "row padding is zero";
        }
        // Starts black, a colour that no source pixel has, so a pixel that SetDIBits skips fails
        // the comparison.
        Canvas copy(5, 2, 8, kBlack);
        // Takes the header just as GetDIBits left it, so what one call writes the other must
        // accept.
        ASSERT_EQ(SetDIBits(screen.dc, copy.bitmap, 0, 2, pixels.data(), bmi, DIB_RGB_COLORS), 2);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(copy.At(i % 5, i / 5), colour(i)) << bits << " bits, pixel " << i;
    }
}

TEST(Dib, SetDIBitsOfOneBitPutsBlackAndWhiteOrTheTablesColours) {
    // Entry 0 is left at zero, which is black, so only entry 1 has to be set for a black and white
    // table.
    auto info = InfoFor(10, 1, 1, 2);
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    bmi->bmiColors[1] = {255, 255, 255, 0};
    // Ten pixels need two bytes, padded to four. 0xA0 is 1010 0000 and 0x40 puts its bit at pixel
    // 8 + 1.
    const BYTE bits[4] = {0xA0, 0x40, 0, 0}; // pixels 0, 2 and 9 are 1
    Screen screen;
    Canvas mono(10, 1, 1);
    ASSERT_EQ(SetDIBits(screen.dc, mono.bitmap, 0, 1, bits, bmi, DIB_RGB_COLORS), 1);
    EXPECT_EQ(mono.Picture(0, 0, 10, 1, RGB(255, 255, 255)),
              (std::vector<std::string>{"#.#......#"}));
    // The same bits now select red for 0 and blue for 1, which shows that the colours come from
    // the table and not from the bit values.
    bmi->bmiColors[0] = {0, 0, 255, 0};
    bmi->bmiColors[1] = {255, 0, 0, 0};
    Canvas colour(10, 1);
    SetDIBits(screen.dc, colour.bitmap, 0, 1, bits, bmi, DIB_RGB_COLORS);
    EXPECT_EQ(colour.Picture(0, 0, 10, 1, kBlue), (std::vector<std::string>{"#.#......#"}));
    // Picture only tells blue from anything else, so a zero bit is checked for its own colour too.
    EXPECT_EQ(colour.At(1, 0), kRed);
}

// For pure red the squared distance to grey g is (255 - g)^2 + 2 * g^2, which is smallest at g =
// 255 / 3 = 85. Green and blue give the same sum, so the primaries share one grey.
TEST(Dib, ColourPictureBecomesTheSelectedPalettesNearestGreys) {
    DibBlock dib(DibBytes::Info(4, 1, 8, BI_RGB, kTable).Pixels({0, 1, 2, 3}));
    const HPALETTE grey = GreyPalette();
    const HBITMAP greys = dib.ToBitmap(grey);
    ASSERT_NE(greys, 0);
    BITMAP info{};
    GetObject(greys, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 8) << "the display's format";
    // nearest grey to pure red, green, blue by distance: (85, 85, 85)
    EXPECT_EQ(PixelOf(greys, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(greys, 1, 0), RGB(85, 85, 85));
    EXPECT_EQ(PixelOf(greys, 3, 0), RGB(85, 85, 85));
    // The same DIB without a palette argument must keep its colours, so the greys above come from
    // the palette and not from the DIB.
    const HBITMAP colours = dib.ToBitmap();
    EXPECT_EQ(PixelOf(colours, 1, 0), kRed) << "the default palette passes colours";
    EXPECT_EQ(PixelOf(colours, 3, 0), kBlue);
    DeleteObject(greys);
    DeleteObject(colours);
    DeleteObject(grey);
}

// A DIB of a 4 x 2 picture and the rows its bitmap must show.
struct FourByTwo {
    const char* name;
    DibBytes dib;
    // Listed as seen on screen, from left to right; the DIB's bytes hold the bottom row first.
    std::vector<COLORREF> top, bottom;
};

void ExpectDecoded(const FourByTwo& c) {
    DibBlock block(c.dib);
    const HBITMAP bitmap = block.ToBitmap();
    // A failed ASSERT leaves only this function, so the caller's loop goes on to the next case.
    ASSERT_NE(bitmap, 0) << c.name;
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(PixelOf(bitmap, x, 0), c.top[x]) << c.name << " top " << x;
        EXPECT_EQ(PixelOf(bitmap, x, 1), c.bottom[x]) << c.name << " bottom " << x;
    }
    DeleteObject(bitmap);
}

// The first stored row is the bottom one. At 1 bit, 0x30 starts with 0011 and gives two pixels of
// entry 0 and two of entry 1. At 4 bits the high nibble comes first, so 0x1F is index 1, then 15.
// At 16 bits a pixel is a little-endian 5-5-5 word: the bytes 0, 0x7C form 0x7C00, which is red.
// Four 24-bit pixels fill 12 bytes and need no padding.
TEST(Dib, EveryFormatDecodes) {
    const std::vector<RGBTRIPLE> core = {{0, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}};
    // Only indices 1 and 15 have a colour, so a nibble read wrongly shows as black.
    std::vector<RGBQUAD> sixteen(16, RGBQUAD{0, 0, 0, 0});
    sixteen[1] = kTable[1];
    sixteen[15] = kTable[3];
    // A core header has no field for the number of colours, so its table has the full length for
    // its depth: 16 entries here, 256 in the 8-bit case.
    std::vector<RGBTRIPLE> coreSixteen(16, RGBTRIPLE{0, 0, 0});
    coreSixteen[1] = core[1];
    coreSixteen[15] = core[3];
    // In the RLE cases, 4, 1 is a run of four pixels of index 1; 0, 0 ends the row and 0, 1 the
    // picture. The absolute run 0, 3 copies 2, 1, 2 and skips one byte to stay on an even count.
    // The delta 0, 2, 2, 1 moves two right and one row up, leaving the skipped pixels at index 0.
    // In RLE4 a run alternates its two nibbles, so 4, 0x1F gives 1, 15, 1, 15.
    const FourByTwo cases[] = {
        {"1 bit",
         DibBytes::Info(4, 2, 1, BI_RGB, {kTable[1], kTable[3]})
             .Pixels({0x30, 0, 0, 0, 0xA0, 0, 0, 0}),
         {kBlue, kRed, kBlue, kRed},
         {kRed, kRed, kBlue, kBlue}},
        {"4 bits",
         DibBytes::Info(4, 2, 4, BI_RGB, sixteen).Pixels({0x1F, 0x11, 0, 0, 0xF1, 0xFF, 0, 0}),
         {kBlue, kRed, kBlue, kBlue},
         {kRed, kBlue, kRed, kRed}},
        {"8 bits",
         DibBytes::Info(4, 2, 8, BI_RGB, kTable).Pixels({1, 1, 1, 1, 2, 3, 0, 1}),
         {kGreen, kBlue, kBlack, kRed},
         {kRed, kRed, kRed, kRed}},
        {"16 bits",
         DibBytes::Info(4, 2, 16).Pixels(
             {0, 0x7C, 0xE0, 0x03, 0x1F, 0, 0, 0, 0, 0x7C, 0, 0x7C, 0, 0x7C, 0, 0x7C}),
         {kRed, kRed, kRed, kRed},
         {kRed, kGreen, kBlue, kBlack}},
        {"24 bits",
         DibBytes::Info(4, 2, 24).Pixels({0, 0, 255, 0, 255, 0,   255, 0, 0,   0, 0, 0,
                                          0, 0, 255, 0, 0,   255, 0,   0, 255, 0, 0, 255}),
         {kRed, kRed, kRed, kRed},
         {kRed, kGreen, kBlue, kBlack}},
        {"32 bits",
         DibBytes::Info(4, 2, 32).Pixels({0, 0, 255, 0, 0, 255, 0,   0, 255, 0,   0,
                                          0, 0, 0,   0, 0, 255, 0,   0, 0,   255, 0,
                                          0, 0, 255, 0, 0, 0,   255, 0, 0,   0}),
         {kBlue, kBlue, kBlue, kBlue},
         {kRed, kGreen, kBlue, kBlack}},
        {"core 1 bit",
         DibBytes::Core(4, 2, 1, {core[1], core[3]}).Pixels({0x30, 0, 0, 0, 0xA0, 0, 0, 0}),
         {kBlue, kRed, kBlue, kRed},
         {kRed, kRed, kBlue, kBlue}},
        {"core 4 bits",
         DibBytes::Core(4, 2, 4, coreSixteen).Pixels({0x1F, 0x11, 0, 0, 0xF1, 0xFF, 0, 0}),
         {kBlue, kRed, kBlue, kBlue},
         {kRed, kBlue, kRed, kRed}},
        {"core 8 bits",
         DibBytes::Core(4, 2, 8, std::vector<RGBTRIPLE>(256, core[2]))
             .Pixels({0, 0, 0, 0, 1, 2, 3, 4}),
         {kGreen, kGreen, kGreen, kGreen},
         {kGreen, kGreen, kGreen, kGreen}},
        {"core 24 bits",
         DibBytes::Core(4, 2, 24, {}).Pixels({0,   0, 255, 0,   255, 0, 255, 0, 0, 0,   0, 0,
                                              255, 0, 0,   255, 0,   0, 255, 0, 0, 255, 0, 0}),
         {kBlue, kBlue, kBlue, kBlue},
         {kRed, kGreen, kBlue, kBlack}},
        {"RLE8 runs and an absolute run",
         DibBytes::Info(4, 2, 8, BI_RLE8, kTable)
             .Pixels({4, 1, 0, 0, 0, 3, 2, 1, 2, 0, 1, 3, 0, 1}),
         {kGreen, kRed, kGreen, kBlue},
         {kRed, kRed, kRed, kRed}},
        {"RLE8 delta",
         DibBytes::Info(4, 2, 8, BI_RLE8, kTable).Pixels({0, 2, 2, 1, 2, 3, 0, 1}),
         {kBlack, kBlack, kBlue, kBlue},
         {kBlack, kBlack, kBlack, kBlack}},
        {"RLE4",
         DibBytes::Info(4, 2, 4, BI_RLE4, sixteen).Pixels({4, 0x1F, 0, 0, 0, 3, 0xF1, 0xF0, 0, 1}),
         {kBlue, kRed, kBlue, kBlack},
         {kRed, kBlue, kRed, kBlue}},
    };
    for (const FourByTwo& c : cases)
        ExpectDecoded(c);
}

// Streams as writers make them: runs into a row's padding or past it, deltas and rows past
// the picture, a stream cut short or without its end-of-bitmap escape. What lies outside the
// picture is dropped and what the stream leaves unsaid is index 0.
TEST(Dib, LooseRleStreamsDecodeWhatLiesInsideThePicture) {
    std::vector<RGBQUAD> sixteen(16, RGBQUAD{0, 0, 0, 0});
    // Entries 4 to 15 stay black, so the RLE4 cases share the colours of the RLE8 ones.
    std::copy(kTable.begin(), kTable.end(), sixteen.begin());
    // A run that overshoots does not wrap: after 3, 1 only one pixel of 3, 2 fits and the other
    // two are dropped. An absolute run past the row still uses up all its bytes, or the rest would
    // be read as escapes. A run cut short keeps the pixels that arrived: 0, 4, 1, 2 draws two of
    // four.
    const FourByTwo cases[] = {
        {"a run past the row",
         DibBytes::Info(4, 2, 8, BI_RLE8, kTable).Pixels({6, 1, 0, 0, 2, 2, 0, 1}),
         {kGreen, kGreen, kBlack, kBlack},
         {kRed, kRed, kRed, kRed}},
        {"runs past the row without line ends",
         DibBytes::Info(4, 2, 8, BI_RLE8, kTable).Pixels({3, 1, 3, 2, 0, 0, 5, 3}),
         {kBlue, kBlue, kBlue, kBlue},
         {kRed, kRed, kRed, kGreen}},
        {"an absolute run past the row",
         DibBytes::Info(4, 2, 8, BI_RLE8, kTable).Pixels({0, 6, 1, 2, 3, 1, 2, 3, 0, 1}),
         {kBlack, kBlack, kBlack, kBlack},
         {kRed, kGreen, kBlue, kRed}},
        {"no end-of-bitmap escape after the last row",
         DibBytes::Info(4, 2, 8, BI_RLE8, kTable).Pixels({4, 1, 0, 0, 4, 2, 0, 0}),
         {kGreen, kGreen, kGreen, kGreen},
         {kRed, kRed, kRed, kRed}},
        {"rows past the picture",
         DibBytes::Info(4, 2, 8, BI_RLE8, kTable).Pixels({4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 1}),
         {kGreen, kGreen, kGreen, kGreen},
         {kRed, kRed, kRed, kRed}},
        {"a delta past the picture",
         DibBytes::Info(4, 2, 8, BI_RLE8, kTable).Pixels({2, 1, 0, 2, 0, 9, 4, 3, 0, 1}),
         {kBlack, kBlack, kBlack, kBlack},
         {kRed, kRed, kBlack, kBlack}},
        {"a delta past the row",
         DibBytes::Info(4, 2, 8, BI_RLE8, kTable).Pixels({0, 2, 200, 1, 2, 3, 0, 1}),
         {kBlack, kBlack, kBlack, kBlack},
         {kBlack, kBlack, kBlack, kBlack}},
        {"a stream that stops in its first row",
         DibBytes::Info(4, 2, 8, BI_RLE8, kTable).Pixels({2, 3}),
         {kBlack, kBlack, kBlack, kBlack},
         {kBlue, kBlue, kBlack, kBlack}},
        {"an absolute run cut short",
         DibBytes::Info(4, 2, 8, BI_RLE8, kTable).Pixels({0, 4, 1, 2}),
         {kBlack, kBlack, kBlack, kBlack},
         {kRed, kGreen, kBlack, kBlack}},
        {"a delta cut short",
         DibBytes::Info(4, 2, 8, BI_RLE8, kTable).Pixels({1, 1, 0, 2, 1}),
         {kBlack, kBlack, kBlack, kBlack},
         {kRed, kBlack, kBlack, kBlack}},
        {"an RLE4 run past the row",
         DibBytes::Info(4, 2, 4, BI_RLE4, sixteen).Pixels({7, 0x12, 0, 0, 5, 0x33}),
         {kBlue, kBlue, kBlue, kBlue},
         {kRed, kGreen, kRed, kGreen}},
        {"an RLE4 absolute run cut short",
         DibBytes::Info(4, 2, 4, BI_RLE4, sixteen).Pixels({0, 7, 0x12}),
         {kBlack, kBlack, kBlack, kBlack},
         {kRed, kGreen, kBlack, kBlack}},
    };
    for (const FourByTwo& c : cases)
        ExpectDecoded(c);
}

TEST(Dib, StretchDIBitsCountsSourceRowsFromTheBottom) {
    // One pixel a row, padded to four bytes, so the rows from bottom to top hold indices 0, 1, 2
    // and 3.
    DibBlock dib(DibBytes::Info(1, 4, 8, BI_RGB, kTable)
                     .Pixels({0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));
    Canvas page(4, 4);
    // Source row 1 is the second from the bottom, index 1, so the 2 x 2 block is red; counted from
    // the top it would be green.
    ASSERT_NE(StretchDIBits(page.dc, 0, 0, 2, 2, 0, 1, 1, 1, dib.Pixels(), dib.Info(),
                            DIB_RGB_COLORS, SRCCOPY),
              0);
    EXPECT_EQ(page.Picture(0, 0, 4, 4, kRed),
              (std::vector<std::string>{"##..", "##..", "....", "...."}));
    StretchDIBits(page.dc, 2, 0, 1, 4, 0, 0, 1, 4, dib.Pixels(), dib.Info(), DIB_RGB_COLORS,
                  SRCCOPY);
    EXPECT_EQ(page.At(2, 0), kBlue) << "the top row is the DIB's last";
    EXPECT_EQ(page.At(2, 3), kBlack);
}

TEST(Dib, ResourceBitmapsLoadMonochromeAtOneBitAndInColourElse) {
    // Registration below passes a pointer and a length, and static storage keeps the bytes in
    // place after the test ends. 0x50 starts with 0101: black, white, black, white.
    static const DibBytes arrow =
        DibBytes::Info(4, 1, 1, BI_RGB, {{0, 0, 0, 0}, {255, 255, 255, 0}}).Pixels({0x50, 0, 0, 0});
    static const DibBytes button = DibBytes::Info(4, 1, 8, BI_RGB, kTable).Pixels({3, 2, 1, 0});
    platform::AddResource(ResourceType::Bitmap, "TESTARROW",
                          {arrow.bytes.data(), arrow.bytes.size()});
    platform::AddResource(ResourceType::Bitmap, "TestButton",
                          {button.bytes.data(), button.bytes.size()});
    // The one row needs four bytes and the length leaves three, so the load must fail.
    platform::AddResource(ResourceType::Bitmap, "Cut",
                          {button.bytes.data(), button.bytes.size() - 1});
    struct Case {
        const char* name;
        BYTE bits;
        std::vector<COLORREF> pixels;
    };
    // The names differ in case from the registered ones, so the lookup has to ignore case.
    const Case cases[] = {
        {"testarrow", 1, {kBlack, RGB(255, 255, 255), kBlack, RGB(255, 255, 255)}},
        {"TESTBUTTON", 8, {kBlue, kGreen, kRed, kBlack}},
    };
    for (const Case& c : cases) {
        const HBITMAP bitmap = LoadBitmap(0, c.name);
        ASSERT_NE(bitmap, 0) << c.name;
        BITMAP info{};
        GetObject(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmBitsPixel, c.bits) << c.name;
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelOf(bitmap, x, 0), c.pixels[x]) << c.name << x;
        DeleteObject(bitmap);
    }
    EXPECT_EQ(LoadBitmap(0, "Cut"), 0) << "a row short";
    EXPECT_EQ(LoadBitmap(0, "NoSuchBitmap"), 0);
}

} // namespace
