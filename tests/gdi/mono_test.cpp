// Monochrome bitmaps held as bits: rows that end inside a byte, transfers
// at any bit offset, and drawing clipped at the bitmap's edge.
#include "canvas.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks 1-bit bitmaps pixel by pixel against pictures worked out in plain loops. Scatter and
// OneBitDib supply irregular bits, a GDI call moves or draws them, and the result is read back
// through Canvas::At or GetDIBits and compared with what the rule for that call predicts. Colours
// are reduced to the two constants by IsWhite, so the threshold there decides the expected result
// wherever a colour is neither black nor white. Objects selected into a context are put back
// before they are deleted.
constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

// A colour counts as white when its channels average 128 or more, each weighing the same: grey 200
// sums to 600 and is white, grey 100 sums to 300 and is black, and pure red, at 255, is black too.
bool IsWhite(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c) >= 384;
}

// A fixed pseudo-random bit for (x, y, seed).
bool Noise(int x, int y, unsigned seed) {
    // The unsigned factors turn the whole sum into wrapping unsigned arithmetic, and the shift
    // keeps the top bit, which the last multiplication mixes from all the lower ones. The same
    // arguments give the same bit, so a test can ask for a pixel again instead of storing it.
    return ((x * 73856093u ^ y * 19349663u ^ seed * 83492791u) * 2654435761u) >> 31;
}

// Writes pure black and white, so the bits set do not depend on how a 1-bit bitmap rounds other
// colours.
void Scatter(Canvas& canvas, int width, int height, unsigned seed) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(canvas.dc, x, y, Noise(x, y, seed) ? kWhite : kBlack);
}

// Takes a copy indexed [y][x] that later drawing on the canvas cannot change.
std::vector<std::vector<bool>> WhitesOf(const Canvas& canvas, int width, int height) {
    std::vector<std::vector<bool>> whites(height, std::vector<bool>(width));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            whites[y][x] = canvas.At(x, y) == kWhite;
    return whites;
}

// A bottom-up 1-bit DIB in memory, with its header and two-entry table in one block and its rows
// in another. Rows are padded to 32 bits: 33 pixels take 8 bytes.
struct OneBitDib {
    // BITMAPINFO declares a single table entry, so the block is sized by hand for the header and
    // two.
    std::vector<BYTE> info = std::vector<BYTE>(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD));
    std::vector<BYTE> bits;
    int rowBytes;
    // The size of bits repeats the row formula because members are initialised in the order they
    // are declared, and rowBytes comes after bits.
    OneBitDib(int width, int height, RGBQUAD zero, RGBQUAD one)
        : bits(((width + 31) / 32) * 4 * height), rowBytes((width + 31) / 32 * 4) {
        // The positive height makes the rows run bottom-up, and a zero colour count means the full
        // table of two entries for one bit.
        Info()->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
        Info()->bmiColors[0] = zero;
        Info()->bmiColors[1] = one;
    }
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(info.data()); }
    // Bit x of scan line s (counted from the bottom).
    bool Bit(int x, int s) const { return (bits[s * rowBytes + x / 8] >> (7 - x % 8)) & 1; }
};

// A palette of white, then black: it turns the bits of a 1-bit DIB over.
HPALETTE WhiteBlackPalette() {
    // LOGPALETTE already holds one entry, so room for one more makes two.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = 2;
    log->palPalEntry[0] = {255, 255, 255, 0};
    log->palPalEntry[1] = {0, 0, 0, 0};
    return CreatePalette(log);
}

// Takes each DIB through SetDIBits, StretchDIBits, CreateDIBitmap and GetDIBits. The widths lie on
// and around byte and 32-bit boundaries, where the last byte of a row is whole, partly used or
// followed by padding.
TEST(MonoBits, OneBitDibRowsGoInAndOutAtEveryWidthAndTable) {
    const RGBQUAD black{0, 0, 0, 0}, white{255, 255, 255, 0}, light{200, 200, 200, 0},
        dark{100, 100, 100, 0}, red{0, 0, 255, 0}, yellow{0, 255, 255, 0};
    struct Table {
        RGBQUAD zero, one;
    };
    // The tables show that colours, not bit values, decide the pixels. With light and dark a 0 bit
    // becomes white and a 1 bit black; with red and yellow, sums of 255 and 510, it is the other
    // way round; two equal entries hide the bits altogether.
    const Table tables[] = {{black, white}, {white, black}, {black, black},
                            {white, white}, {light, dark},  {red, yellow}};
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    for (const int width : {1, 7, 8, 9, 31, 32, 33, 45}) {
        for (const Table& table : tables) {
            constexpr int kHeight = 3;
            OneBitDib dib(width, kHeight, table.zero, table.one);
            for (std::size_t i = 0; i < dib.bits.size(); ++i)
                dib.bits[i] = static_cast<BYTE>(i * 2654435761u >> 24); // padding too
            const RGBQUAD& zero = table.zero;
            const RGBQUAD& one = table.one;
            auto shown = [&](int x, int y) {
                const RGBQUAD& c = dib.Bit(x, kHeight - 1 - y) ? one : zero;
                return IsWhite(RGB(c.rgbRed, c.rgbGreen, c.rgbBlue)) ? kWhite : kBlack;
            };
            // the bitmap after SetDIBits: white past the DIB
            auto set = [&](int x, int y) { return x < width ? shown(x, y) : kWhite; };
            const std::string where =
                std::to_string(width) + " wide, table " + std::to_string(&table - tables);

            // into a bitmap three pixels wider, in two bands of scan lines, then
            // again at x = 3
            Canvas mono(width + 3, kHeight, 1);
            ASSERT_EQ(
                SetDIBits(screen, mono.bitmap, 0, 1, dib.bits.data(), dib.Info(), DIB_RGB_COLORS),
                1);
            ASSERT_EQ(SetDIBits(screen, mono.bitmap, 1, kHeight - 1, dib.bits.data() + dib.rowBytes,
                                dib.Info(), DIB_RGB_COLORS),
                      kHeight - 1);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < width + 3; ++x)
                    ASSERT_EQ(mono.At(x, y), set(x, y))
                        << where << ", SetDIBits pixel " << x << "," << y;
            // Source and destination sizes are equal, so nothing is scaled, but starting at x = 3
            // puts each source bit at another place in its byte. Columns 0 to 2 must keep what
            // SetDIBits left there.
            ASSERT_EQ(StretchDIBits(mono.dc, 3, 0, width, kHeight, 0, 0, width, kHeight,
                                    dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY),
                      kHeight);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < width + 3; ++x)
                    ASSERT_EQ(mono.At(x, y), x < 3 ? set(x, y) : shown(x - 3, y))
                        << where << ", StretchDIBits pixel " << x << "," << y;

            // made on a monochrome context, read back as bits in both tables, in two
            // bands
            const HBITMAP made = CreateDIBitmap(mono.dc, &dib.Info()->bmiHeader, CBM_INIT,
                                                dib.bits.data(), dib.Info(), DIB_RGB_COLORS);
            ASSERT_NE(made, 0);
            const HPALETTE flip = WhiteBlackPalette();
            for (const bool flipped : {false, true}) {
                // Stays 0 on the unflipped pass, which is also how the restore below knows there
                // is nothing to put back.
                const HPALETTE old = flipped ? SelectPalette(screen, flip, FALSE) : 0;
                OneBitDib back(width, kHeight, black, black);
                // Filled with a mixed pattern so that bits GetDIBits fails to write, padding among
                // them, show up in the comparison.
                std::fill(back.bits.begin(), back.bits.end(), BYTE(0xA5));
                ASSERT_EQ(GetDIBits(screen, made, 0, kHeight - 1, back.bits.data(), back.Info(),
                                    DIB_RGB_COLORS),
                          kHeight - 1);
                ASSERT_EQ(GetDIBits(screen, made, kHeight - 1, 1,
                                    back.bits.data() + (kHeight - 1) * back.rowBytes, back.Info(),
                                    DIB_RGB_COLORS),
                          1);
                // The palette must leave the context before it is deleted below, and before the
                // next table is tested.
                if (old) SelectPalette(screen, old, FALSE);
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < back.rowBytes * 8; ++x) {
                        // White reads back as 1, or as 0 under the flipped palette, whatever the
                        // table the bitmap was made from. Padding must be 0 in both: at 33 pixels
                        // the loop checks 64 bits, the last 31 of them padding.
                        const bool want = x < width && (shown(x, y) == kWhite) != flipped;
                        ASSERT_EQ(back.Bit(x, kHeight - 1 - y), want)
                            << where << (flipped ? ", flipped" : "") << ", GetDIBits bit " << x
                            << " of row " << y;
                    }
            }
            DeleteObject(flip);
            DeleteObject(made);
        }
    }
    DeleteDC(screen);
}

// Each case is worked out again pixel by pixel from copies taken before the transfer. The 47-pixel
// rows end one bit short of a byte.
TEST(MonoBits, TransfersBetweenMonochromeBitmapsAtAnyBitOffset) {
    constexpr int kWidth = 47, kHeight = 2;
    struct Case {
        int sx, dx, width;
        DWORD rop;
        bool self; // within one bitmap, the parts overlapping
        COLORREF brush = kBlack;
    };
    // The source may start at a lower, equal or higher bit than the destination, so bits shift
    // either way. Some spans cross several bytes, while the three pixels at x = 10 stay inside
    // one.
    const Case cases[] = {
        {0, 0, 47, SRCCOPY, false},
        {3, 0, 40, SRCCOPY, false},
        {0, 5, 40, SRCCOPY, false},
        {7, 9, 30, SRCCOPY, false},
        {9, 1, 8, SRCCOPY, false},
        {13, 2, 20, SRCINVERT, false},
        {1, 17, 28, SRCINVERT, false},
        {6, 3, 35, SRCAND, false},
        {2, 11, 30, SRCPAINT, true},
        {0, 3, 41, SRCCOPY, true},
        {11, 2, 30, SRCCOPY, true},
        {4, 5, 33, SRCINVERT, true},
        {0, 3, 13, BLACKNESS, false},
        {0, 6, 37, WHITENESS, false},
        {0, 1, 45, PATCOPY, false, kWhite},
        {0, 10, 3, PATCOPY, false, RGB(100, 100, 100)},
        {0, 9, 38, PATCOPY, false, RGB(200, 200, 200)},
    };
    for (const Case& c : cases) {
        Canvas source(kWidth, kHeight, 1), dest(kWidth, kHeight, 1);
        Scatter(source, kWidth, kHeight, 1);
        Scatter(dest, kWidth, kHeight, 2);
        Canvas& from = c.self ? dest : source;
        // Both copies come before BitBlt, since with self set the source is overwritten. Moving 41
        // pixels from 0 to 3 must act as if the source were read first: a plain left-to-right loop
        // would change pixel 3 before it was read for pixel 6.
        const auto s = WhitesOf(from, kWidth, kHeight), d = WhitesOf(dest, kWidth, kHeight);
        const HBRUSH brush = CreateSolidBrush(c.brush);
        const HGDIOBJ old = SelectObject(dest.dc, brush);
        BitBlt(dest.dc, c.dx, 0, c.width, kHeight, from.dc, c.sx, 0, c.rop);
        SelectObject(dest.dc, old);
        DeleteObject(brush);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Pixels outside the span keep their old value, even those that share a byte with
                // its ends.
                bool want = d[y][x];
                if (x >= c.dx && x < c.dx + c.width) {
                    // For the case 7 to 9, x = 9 reads source pixel 7. The fills ignore this
                    // value, but their spans keep the index within the row.
                    const bool sv = s[y][x - c.dx + c.sx];
                    switch (c.rop) {
                    case SRCCOPY:
                        want = sv;
                        break;
                    case SRCINVERT:
                        want = d[y][x] != sv;
                        break;
                    case SRCAND:
                        want = d[y][x] && sv;
                        break;
                    case SRCPAINT:
                        want = d[y][x] || sv;
                        break;
                    case PATCOPY:
                        want = IsWhite(c.brush);
                        break;
                    default:
                        // BLACKNESS and WHITENESS arrive here, and need neither source nor brush.
                        want = c.rop == WHITENESS;
                    }
                }
                ASSERT_EQ(dest.At(x, y) == kWhite, want)
                    << "case " << &c - cases << ", pixel " << x << "," << y;
            }
    }
}

TEST(MonoBits, TransfersToAndFromColourAtAnyBitOffsetFollowTheConversionRules) {
    constexpr int kWidth = 45;
    const COLORREF text = RGB(200, 0, 0), background = RGB(0, 0, 200);
    struct Span {
        int sx, dx, width;
    };
    for (const Span span : {Span{5, 3, 37}, Span{4, 0, 41}, Span{12, 7, 20}, Span{0, 2, 43}})
        for (const DWORD rop : {SRCCOPY, SRCINVERT}) {
            // from monochrome: 0 takes the text colour, 1 the background colour
            Canvas mono(kWidth, 1, 1), colour(kWidth, 1, 8, RGB(0, 255, 0));
            Scatter(mono, kWidth, 1, 3);
            // The colours are set on the destination, which is the context that decides how
            // monochrome bits are coloured.
            SetTextColor(colour.dc, text);
            SetBkColor(colour.dc, background);
            BitBlt(colour.dc, span.dx, 0, span.width, 1, mono.dc, span.sx, 0, rop);
            for (int x = 0; x < kWidth; ++x) {
                COLORREF want = RGB(0, 255, 0);
                if (x >= span.dx && x < span.dx + span.width) {
                    const bool one = Noise(x - span.dx + span.sx, 0, 3);
                    // SRCINVERT combines the converted colour with the green already there,
                    // channel by channel: text RGB(200, 0, 0) over RGB(0, 255, 0) gives RGB(200,
                    // 255, 0).
                    want = (one ? background : text) ^ (rop == SRCCOPY ? 0 : RGB(0, 255, 0));
                }
                ASSERT_EQ(colour.At(x, 0), want)
                    << "from monochrome at " << span.sx << ", rop " << rop << ", pixel " << x;
            }
        }
    // to monochrome: the source's background colour becomes white, all else black
    Canvas colour(kWidth, 1), mono(kWidth, 1, 1);
    // Background, white and text colour take turns, so a white source pixel is seen to turn black
    // when it is not the background colour.
    for (int x = 0; x < kWidth; ++x)
        SetPixel(colour.dc, x, 0, x % 3 == 0 ? background : (x % 3 == 1 ? kWhite : text));
    // In this direction it is the source context's background colour that counts.
    SetBkColor(colour.dc, background);
    BitBlt(mono.dc, 9, 0, 30, 1, colour.dc, 2, 0, SRCCOPY);
    for (int x = 0; x < kWidth; ++x) {
        const bool inside = x >= 9 && x < 39;
        // Pixel x comes from source x - 9 + 2: x = 10 reads 3, a background pixel, and turns
        // white, while x = 9 reads 2, a text pixel, and turns black. Outside the span the bitmap
        // is still white.
        ASSERT_EQ(mono.At(x, 0), !inside || (x - 7) % 3 == 0 ? kWhite : kBlack)
            << "to monochrome, pixel " << x;
    }
}

// Draws each case on a 1-bit and on a colour canvas; the colour picture, put through IsWhite, is
// what the 1-bit one must show.
TEST(MonoBits, DrawingClippedAtTheEdgeIsTheColourPictureInBlackAndWhite) {
    constexpr int kWidth = 37, kHeight = 23;
    using Draw = std::function<void(HDC)>;
    // Captures the handle and the drawing by value, as the returned function is called long after
    // these parameters are gone. The brush itself must live until the cases have run.
    auto withBrush = [](HBRUSH brush, const Draw& draw) {
        return [brush, draw](HDC dc) {
            const HGDIOBJ old = SelectObject(dc, brush);
            draw(dc);
            SelectObject(dc, old);
        };
    };
    const HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(90, 90, 90));
    const HBRUSH dark = CreateSolidBrush(RGB(40, 40, 40));
    const HBRUSH light = CreateSolidBrush(RGB(210, 210, 210));
    const HPEN dashes = CreatePen(PS_DASH, 1, RGB(20, 20, 20));
    // The corners lie beyond the top, right and bottom edges in turn, with the last one inside.
    const POINT corners[] = {{30, -4}, {44, 12}, {28, 26}, {20, 8}};
    const struct {
        const char* name;
        Draw draw;
    } cases[] = {
        {"hatched rectangle", withBrush(hatch,
                                        [](HDC dc) {
                                            // Hatch lines of grey 90 round to black and the gaps
                                            // of grey 210 to white, so the pattern survives in two
                                            // colours.
                                            SetBkColor(dc, RGB(210, 210, 210));
                                            Rectangle(dc, 20, 10, 50, 40);
                                        })},
        {"ellipse", withBrush(dark, [](HDC dc) { Ellipse(dc, -9, 3, 12, 30); })},
        {"polygon", withBrush(dark, [&](HDC dc) { Polygon(dc, corners, 4); })},
        {"dashed line",
         [&](HDC dc) {
             const HGDIOBJ old = SelectObject(dc, dashes);
             MoveTo(dc, -5, 3);
             LineTo(dc, 45, 20);
             SelectObject(dc, old);
         }},
        {"text",
         [](HDC dc) {
             SetTextColor(dc, RGB(60, 60, 60));
             // Text and background both round to black here, though their colours differ.
             SetBkColor(dc, RGB(20, 20, 20));
             TextOut(dc, 25, 4, "Mono", 4);
         }},
        {"boxed text",
         [](HDC dc) {
             // The box ends at 41, past the 37-pixel width, so right-aligned lines are cut at the
             // edge.
             RECT box{9, 2, 41, 21};
             SetTextColor(dc, RGB(30, 30, 30));
             SetBkMode(dc, TRANSPARENT);
             DrawText(dc, "bits\nrows", -1, &box, DT_RIGHT);
         }},
        {"pixels",
         [](HDC dc) {
             // Runs past the last column, 36. Odd pixels sum to 370 and round to black, just under
             // the threshold; even ones sum to 560 and round to white.
             for (int x = 28; x < 40; ++x)
                 SetPixel(dc, x, 22, x % 2 ? RGB(250, 60, 60) : RGB(60, 250, 250));
         }},
        {"pattern", withBrush(light,
                              [](HDC dc) {
                                  // Blackens the canvas first, as the light brush would leave no
                                  // trace on white.
                                  PatBlt(dc, 0, 0, kWidth, kHeight, BLACKNESS);
                                  PatBlt(dc, 33, 5, 10, 30, PATCOPY);
                              })},
    };
    for (const auto& c : cases) {
        Canvas mono(kWidth, kHeight, 1), colour(kWidth, kHeight);
        c.draw(mono.dc);
        c.draw(colour.dc);
        int inked = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const COLORREF want = IsWhite(colour.At(x, y)) ? kWhite : kBlack;
                inked += want == kBlack;
                ASSERT_EQ(mono.At(x, y), want) << c.name << ", pixel " << x << "," << y;
            }
        // Two blank canvases would match, so a case must also leave some black.
        EXPECT_GT(inked, 0) << c.name << " drew nothing";
    }
    // Deleted after the loop, since the cases hold these handles. The casts give the list one
    // element type.
    for (const HGDIOBJ object : {HGDIOBJ(hatch), HGDIOBJ(dark), HGDIOBJ(light), HGDIOBJ(dashes)})
        DeleteObject(object);
}

} // namespace
