// The page arithmetic of printing: the print rectangle, the source rectangle
// of a band, the scale limits, and the printer that the settings entry names.
#include "platform/gdi/surface.h"
#include "platform/printer/choice.h"
#include "printing/print.h"
#include "tests/printing/picture.h"
#include "tests/support/private_cups.h"
#include <gtest/gtest.h>

namespace {

// A device context with the given page and no surface, enough for code that only asks for its
// measures. The caller deletes it.
HDC PageDC(int width, int height, int dpiX, int dpiY) {
    platform::gdi::DeviceCaps caps;
    caps.horzRes = width;
    caps.vertRes = height;
    caps.logPixelsX = dpiX;
    caps.logPixelsY = dpiY;
    return platform::gdi::CreateDeviceDC(caps, nullptr);
}

struct RectCase {
    const char* name;
    WORD option;
    short xFactor, yFactor;
    int pageWidth, pageHeight, dpiX, dpiY;
    RECT expected;
};

class PrintRectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(PrintRectTest, CoversThePartOfThePageThePictureTakes) {
    const RectCase& c = GetParam();
    const HDC dc = PageDC(c.pageWidth, c.pageHeight, c.dpiX, c.dpiY);
    // The rectangle is input and output: left and top carry the factors in, and all four sides are
    // overwritten. The sevens are there to show up if right or bottom were left as they were.
    RECT rect{c.xFactor, c.yFactor, 7, 7};
    CalculatePrintRect(dc, &rect, c.option, 640, 480);
    EXPECT_EQ(rect.left, c.expected.left);
    EXPECT_EQ(rect.top, c.expected.top);
    EXPECT_EQ(rect.right, c.expected.right);
    EXPECT_EQ(rect.bottom, c.expected.bottom);
    DeleteDC(dc);
}

// Option 3 multiplies the picture by the factors: 640 * 2 = 1280 and 480 * 3 = 1440, whatever the
// page. 640 * 60 = 38400 does not fit in 16 signed bits and becomes 38400 - 65536 = -27136. Option
// 1 takes the page width and a height in proportion, 2400 * 480 / 640 = 1800, doubled to 3600 when
// the rows are twice as fine as the columns.
INSTANTIATE_TEST_SUITE_P(
    Options, PrintRectTest,
    ::testing::Values(
        RectCase{"FactorsTwoAndThree", 3, 2, 3, 2400, 3150, 300, 300, {0, 0, 1280, 1440}},
        RectCase{"FactorsWhateverThePage", 3, 2, 3, 640, 480, 75, 44, {0, 0, 1280, 1440}},
        // 16-bit products wrap as they did
        RectCase{"FactorsPastSixteenBits", 3, 60, 1, 2400, 3150, 300, 300, {0, 0, -27136, 480}},
        RectCase{
            "PageWidthAtPictureProportions", 1, 0, 0, 2400, 3150, 300, 300, {0, 0, 2400, 1800}},
        RectCase{"PageWidthWithFinerRows", 1, 0, 0, 2400, 3150, 300, 600, {0, 0, 2400, 3600}},
        RectCase{"AnyOtherOptionIsTheWholePage", 2, 5, 5, 2400, 3150, 300, 300, {0, 0, 2400, 3150}},
        RectCase{"OptionZeroToo", 0, 5, 5, 2400, 3150, 300, 300, {0, 0, 2400, 3150}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintRect, NoContextLeavesTheRectangleAlone) {
    RECT rect{2, 3, 4, 5};
    CalculatePrintRect(0, &rect, 3, 640, 480);
    EXPECT_EQ(rect.left, 2);
    EXPECT_EQ(rect.bottom, 5);
}

// A grey row 256 wide printed twice as wide and high: printer column x shows
// source column (x - left) / 2 rounded the program's way at each band's start.
class PrintBandTest : public ::testing::Test {
  protected:
    // The page is white, and no grey in the bands checked reaches 255, so an untouched pixel can
    // be told from a drawn one.
    void SetUp() override {
        dc = PageDC(600, 4, 300, 300);
        page.fill(Qt::white);
        platform::gdi::SetDeviceSurface(dc, &page, QPoint(0, 0));
        // This mode drops or repeats columns without blending them, so a printed grey is exactly
        // the number of the source column.
        SetStretchBltMode(dc, COLORONCOLOR);
        dib = test::GreyRow(256);
        // Header and bits point into the block, so it stays locked until the tear-down. The pixels
        // follow the header and a table of 256 entries of 4 bytes, 1024 in all.
        header = static_cast<LPBITMAPINFOHEADER>(GlobalLock(dib));
        bits = reinterpret_cast<LPSTR>(header) + sizeof(BITMAPINFOHEADER) + 1024;
    }
    void TearDown() override {
        // Unlocked first, since a locked block would not be freed.
        GlobalUnlock(dib);
        GlobalFree(dib);
        DeleteDC(dc);
    }
    int Grey(int x) const { return qGray(page.pixel(x, 0)); }
    // Looks at the top row only, which every drawing of these tests would reach.
    bool Untouched() const {
        for (int x = 0; x < page.width(); ++x)
            if (Grey(x) != 255) return false;
        return true;
    }

    QImage page{600, 4, QImage::Format_RGB32};
    HDC dc = 0;
    HGLOBAL dib = 0;
    LPBITMAPINFOHEADER header = nullptr;
    LPSTR bits = nullptr;
    // The full print rectangle: the source of 256 x 1 at twice its size.
    RECT out{0, 0, 512, 2};
};

TEST_F(PrintBandTest, ABandStartsAtTheRoundedSourceColumn) {
    RECT band{101, 0, 201, 2};
    EXPECT_EQ(PrintBand(dc, &out, &band, TRUE, header, bits), 0);
    EXPECT_EQ(Grey(100), 255) << "outside the band";
    EXPECT_EQ(Grey(101), 51) << "101 / 2 + 0.5 = 51.0, not column 50";
    EXPECT_EQ(Grey(102), 51);
    EXPECT_EQ(Grey(103), 52);
    // Counting goes on from the band's start: column 200 is 99 pixels in, 99 / 2 = 49 with the
    // fraction dropped, and 51 + 49 = 100. Column 201 is the band's right edge, which is not part
    // of it.
    EXPECT_EQ(Grey(200), 100);
    EXPECT_EQ(Grey(201), 255);
}

TEST_F(PrintBandTest, BandsThatDrawNothing) {
    // Starts at 520, past the right edge of the print rectangle at 512, so the two do not meet.
    RECT outside{520, 0, 600, 2};
    EXPECT_EQ(PrintBand(dc, &out, &outside, TRUE, header, bits), 0);
    RECT inside{0, 0, 512, 2};
    EXPECT_EQ(PrintBand(dc, &out, &inside, FALSE, header, bits), 0) << "a text-only band";
    EXPECT_TRUE(Untouched());
}

TEST_F(PrintBandTest, ARefusedDrawingIsError9) {
    // An unknown compression makes the drawing itself fail, and PrintBand must pass that on as 9.
    header->biCompression = 99;
    RECT band{0, 0, 512, 2};
    EXPECT_EQ(PrintBand(dc, &out, &band, TRUE, header, bits), 9);
}

struct ScaleCase {
    const char* name;
    short pageWidth, pageHeight;
    float x, y;
    short keep;
    float expectedX, expectedY;
};

class CheckPrScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CheckPrScaleTest, ShrinksTheScalesToThePage) {
    const ScaleCase& c = GetParam();
    // The picture size and both scales are globals that CheckPrScale reads and changes, so every
    // case sets them all and takes nothing from the one before.
    bmpx = 640;
    bmpy = 480;
    pr_xscale = c.x;
    pr_yscale = c.y;
    CheckPrScale(PRINFO{c.pageWidth, c.pageHeight, 300, 300}, c.keep);
    EXPECT_FLOAT_EQ(pr_xscale, c.expectedX);
    EXPECT_FLOAT_EQ(pr_yscale, c.expectedY);
}

// The largest scales are page over picture: 2400 / 640 = 3.75 across and 3150 / 480 = 6.5625 down.
// Without keeping the aspect only the scale that is too large changes. With it the other follows
// from the picture's proportions and not from its old value: 3.75 * 480 / 640 = 2.8125, and 5 *
// 640 / 480 = 6.667 where x was 1.
INSTANTIATE_TEST_SUITE_P(
    Pages, CheckPrScaleTest,
    ::testing::Values(ScaleCase{"FitsAsItIs", 2400, 3150, 2.667f, 2, 1, 2.667f, 2},
                      ScaleCase{"TooWideKeepingAspect", 2400, 3150, 5.333f, 4, 1, 3.75f, 2.8125f},
                      ScaleCase{"TooWideAlone", 2400, 3150, 5, 1, 0, 3.75f, 1},
                      ScaleCase{"TooHighAlone", 2400, 3150, 1, 7, 0, 1, 6.5625f},
                      // the width is not looked at again once the height has moved it
                      ScaleCase{"TooHighKeepingAspect", 3150, 2400, 1, 6, 1, 6.6666665f, 5},
                      ScaleCase{"NoPrinterPage", 640, 480, 2, 2, 1, 1, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

using platform::printer::ChoosePrinter;
using platform::printer::PrinterChoice;

struct EntryCase {
    const char* name;
    PrinterChoice printer;
    bool context;
    const char* device;
    const char* output;
};

class GetPrinterDCTest : public ::testing::TestWithParam<EntryCase> {
  protected:
    // Without a server the entry can come only from the case's own choice.
    void SetUp() override { test::NoCupsServer(); }
    void TearDown() override { ChoosePrinter(std::nullopt); }
};

TEST_P(GetPrinterDCTest, SplitsTheEntryIntoDeviceDriverAndPort) {
    const EntryCase& c = GetParam();
    // Both names are globals that keep their text, so they are emptied to stop an earlier case
    // from passing for this one.
    gszDevice[0] = gszOutput[0] = '\0';
    ChoosePrinter(c.printer);
    const HDC dc = GetPrinterDC();
    EXPECT_EQ(dc != 0, c.context);
    EXPECT_STREQ(gszDevice, c.device);
    EXPECT_STREQ(gszOutput, c.output);
    DeleteDC(dc);
}

// An entry without driver or port is given up before either name is stored, so both stay empty. A
// complete entry fills them even if the context is then refused, as the last two cases show.
INSTANTIATE_TEST_SUITE_P(
    Entries, GetPrinterDCTest,
    ::testing::Values(
        EntryCase{"PdfFile",
                  {"Print to File (PDF)", "PDF", "/tmp/kavelo.pdf", {}},
                  true,
                  "Print to File (PDF)",
                  "/tmp/kavelo.pdf"},
        EntryCase{"NoPort", {"Print to File (PDF)", "PDF", "", {}}, false, "", ""},
        EntryCase{"NoDriver", {"Some Printer", "", "", {}}, false, "", ""},
        EntryCase{"DriverRefuses", {"Nowhere", "NONE", "LPT1:", {}}, false, "Nowhere", "LPT1:"},
        EntryCase{
            "QueueThatIsNotThere", {"gone", "CUPS", "usb://x", {}}, false, "gone", "usb://x"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
