/*
 * Checks the built-in "STATIC" window class by reading pixels back. The Bar tests build a progress
 * bar from two nested statics, draw into the outer one through GetDC, and check that the drawing
 * shows at once and survives a repaint of either window. The TextStatic tests run once for each
 * alignment and find the text by looking for columns that are not white.
 */
#include "tests/support/recorder.h"
#include <gtest/gtest.h>

namespace {

using platform::seam::ReadPresented;
using platform::seam::ReadSurface;

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kGrey = 0xC0C0C0;
constexpr int kW = 200, kH = 16;

// The progress bar: an outer text-less static with a black-frame static over
// all of it, the outer one filled through GetDC outside any paint.
class Bar : public testing::Test {
  protected:
    void SetUp() override {
        parent = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200);
        outer = CreateWindow("STATIC", "", WS_CHILD, 20, 30, kW, kH, parent, 0, 1, nullptr);
        ShowWindow(outer, SW_SHOW);
        frame = CreateWindow("STATIC", "", WS_CHILD | SS_BLACKFRAME, 0, 0, kW, kH, outer, 0, 1,
                             nullptr);
        ShowWindow(frame, SW_SHOW);
        platform::seam::PumpUntilIdle();
    }

    // Light grey up to x = 100, white after it, inside the frame.
    void Fill() {
        // The fill leaves the one-pixel frame free. Grey starts at x = 1 and is 99 wide, so it
        // covers columns 1 to 99; white starts at 100 and is 200 - 101 = 99 wide, so it ends at
        // 198. The rows are 1 to 14 of 0 to 15.
        HDC dc = GetDC(outer);
        HGDIOBJ old = SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
        PatBlt(dc, 1, 1, 99, kH - 2, PATCOPY);
        // The old brush goes back in before the context is released. WHITENESS needs no brush, so
        // the second fill works without one being chosen.
        SelectObject(dc, old);
        PatBlt(dc, 100, 1, kW - 101, kH - 2, WHITENESS);
        ReleaseDC(outer, dc);
    }

    void ExpectFramedFill() const {
        const auto shown = ReadPresented(outer, 1);
        // The size is settled before pixels are read at positions derived from it. A failed ASSERT
        // leaves this helper but not the test that called it.
        ASSERT_EQ(shown.width, kW);
        ASSERT_EQ(shown.height, kH);
        for (int x : {0, 50, kW - 1}) {
            EXPECT_EQ(shown.at(x, 0), kBlack) << x;
            EXPECT_EQ(shown.at(x, kH - 1), kBlack) << x;
        }
        for (int y : {0, kH / 2, kH - 1}) {
            EXPECT_EQ(shown.at(0, y), kBlack) << y;
            EXPECT_EQ(shown.at(kW - 1, y), kBlack) << y;
        }
        EXPECT_EQ(shown.at(1, 1), kGrey);
        // Columns 99 and 100 lie on either side of the seam, so a fill that is one pixel off shows
        // up here.
        EXPECT_EQ(shown.at(99, kH - 2), kGrey);
        EXPECT_EQ(shown.at(100, kH / 2), kWhite);
        EXPECT_EQ(shown.at(kW - 2, kH - 2), kWhite);
    }

    Recorder r;
    HWND parent = 0, outer = 0, frame = 0;
};

TEST_F(Bar, DrawingThroughGetDcShowsInsideTheFrameAtOnce) {
    ASSERT_TRUE(outer && frame);
    const int before = platform::seam::PresentCount(outer);
    Fill();
    // Nothing is pumped between the two counts, so the drawing itself must have caused the new
    // presentation.
    EXPECT_GT(platform::seam::PresentCount(outer), before);
    // The grey is in the outer window's own surface too, not just in the combined picture with the
    // frame.
    EXPECT_EQ(ReadSurface(outer).at(50, 8), kGrey);
    ExpectFramedFill();
}

TEST_F(Bar, RepaintingTheFrameKeepsTheFill) {
    Fill();
    InvalidateRect(frame, nullptr, TRUE);
    UpdateWindow(frame);
    platform::seam::PumpUntilIdle();
    ExpectFramedFill();
    EXPECT_EQ(ReadSurface(outer).at(50, 8), kGrey);
}

// "STATIC" has no class background: repainting the text-less outer static,
// erase asked, leaves what was drawn in it.
TEST_F(Bar, RepaintingTheTextlessStaticKeepsTheFill) {
    Fill();
    InvalidateRect(outer, nullptr, TRUE);
    UpdateWindow(outer);
    platform::seam::PumpUntilIdle();
    ExpectFramedFill();
}

struct TextCase {
    const char* name;
    DWORD style;
    bool centred;
};

class TextStatic : public testing::TestWithParam<TextCase> {
  protected:
    // The columns that hold text pixels, or {-1, -1}.
    static std::pair<int, int> InkColumns(HWND h) {
        const auto s = ReadSurface(h);
        int first = -1, last = -1;
        for (int x = 0; x < s.width; ++x)
            for (int y = 0; y < s.height; ++y)
                if (s.at(x, y) != kWhite) {
                    // Columns are scanned from left to right, so the first hit is kept and the
                    // last one keeps moving: ink in columns 3 to 40 gives {3, 40}.
                    if (first < 0) first = x;
                    last = x;
                }
        return {first, last};
    }
    Recorder r;
};

TEST_P(TextStatic, DrawsItsTextAlignedAndRedrawsOnSetWindowText) {
    const TextCase& c = GetParam();
    HWND parent = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200);
    // The class name matches without regard to case.
    HWND label = CreateWindow("Static", "Printing", WS_CHILD | WS_VISIBLE | c.style, 10, 10, 300,
                              20, parent, 0, 1, nullptr);
    ASSERT_TRUE(label);
    platform::seam::PumpUntilIdle();
    auto [first, last] = InkColumns(label);
    ASSERT_GE(first, 0) << "no text drawn";
    if (c.centred) {
        // Compares the gaps on both sides in the 300-pixel label. Ink from 100 to 199 leaves 100
        // on the left and 300 - 1 - 199 = 100 on the right; up to 2 pixels of difference are
        // allowed.
        EXPECT_NEAR(first, 300 - 1 - last, 2);
    } else {
        EXPECT_LE(first, 2);
    }

    // Shown without waiting for the queue.
    SetWindowText(label, "Printing Band Number 12");
    auto [first2, last2] = InkColumns(label);
    EXPECT_GT(last2 - first2, last - first);
    if (c.centred) {
        EXPECT_NEAR(first2, 300 - 1 - last2, 2);
    }

    char text[8];
    // The 8-byte buffer takes 7 characters and the terminator, and the call returns the number
    // copied, not the full length.
    EXPECT_EQ(GetWindowText(label, text, sizeof text), 7);
    EXPECT_STREQ(text, "Printin");
}

INSTANTIATE_TEST_SUITE_P(Styles, TextStatic,
                         testing::Values(TextCase{"Left", SS_LEFT, false},
                                         TextCase{"Centred", SS_CENTER, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
