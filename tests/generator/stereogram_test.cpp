/*
 * Checks stereograms dot by dot against the rules that link the dots of a row. A Canvas supplies
 * the grey levels, Generate runs the synthesis on them with a fresh generator, and the Output it
 * fills is compared with listed dots, with dots one link distance away or with another run. Other
 * tests look at the draws taken from the generator, the order of the callbacks, the local memory
 * used, and packed one-bit rows. Tests that change the local heap size use a fixture that puts it
 * back.
 */
#include "generator/dib_views.h"
#include "generator/dot_rule.h"
#include "generator/grey_views.h"
#include "platform/kernel/seam.h"
#include "synthesis.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr short kWidth = 640, kHeight = 480;
// Neither black nor white, so a pixel the synthesis did not write shows.
constexpr BYTE kUnwritten = 0x7F;

struct Canvas {
    short width, height;
    std::vector<BYTE> pixels;
    Canvas(short w, short h, BYTE g) : width(w), height(h), pixels(std::size_t(w) * h, g) {}
    BYTE& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    // The reader is given a pointer to pixels, so the canvas must outlive the call. A temporary
    // canvas in the same expression as the call does.
    GreyDepthReader reader() const { return {pixels.data(), width, height}; }
};

// Has the full 640 by 480 size even when fewer rows are made; the rows below those keep the
// unwritten mark.
struct Output {
    std::vector<BYTE> pixels = std::vector<BYTE>(std::size_t(kWidth) * kHeight, kUnwritten);
    BYTE at(int x, int y) const { return pixels[std::size_t(y) * kWidth + x]; }
    GreyDotWriter writer() { return {pixels.data(), kWidth, kHeight}; }
};

Output Generate(const Canvas& canvas, const StereogramSettings& settings) {
    // A new generator for each run gives two runs with the same offset and height the same random
    // strip, which is what lets tests compare them dot for dot.
    Random random;
    Output out;
    EXPECT_TRUE(Synthesise(settings, random, canvas.reader(), out.writer()));
    const auto written = [](BYTE pixel) { return pixel == kDotBlack || pixel == kDotWhite; };
    // Looks only at the rows asked for, and counts them as kWidth wide, so the settings must have
    // that width.
    EXPECT_TRUE(
        std::all_of(out.pixels.begin(), out.pixels.begin() + settings.bmpy * kWidth, written));
    return out;
}

StereogramSettings With(short offset, short show_focaldots, short bmpy = kHeight) {
    return {kWidth, bmpy, offset, kDefaults.dot_density, show_focaldots};
}

// A canvas of grey levels that vary from pixel to pixel.
Canvas Noise(short width, short height) {
    Canvas canvas(width, height, 0);
    Random random;
    for (BYTE& g : canvas.pixels)
        g = BYTE(random.Draw());
    return canvas;
}

} // namespace

// The 16 dots are the generator's first values put through the dot rule. At density 2 a value is
// black below 16384: 346 is black, and the seventh, 17595, is the first white. At density -3 it is
// white up to 10922, so 10982 in third place is the first black.
TEST(Stereogram, FirstDotsOfRowZeroFollowTheDotRule) {
    constexpr BYTE B = kDotBlack, W = kDotWhite;
    const struct {
        short dot_density;
        BYTE dots[16];
    } cases[] = {
        {2, {B, B, B, B, B, B, W, B, W, W, B, B, B, W, W, B}},
        {-3, {W, W, B, W, B, W, B, W, B, B, W, B, W, B, B, W}},
    };
    for (const auto& c : cases) {
        StereogramSettings settings = kDefaults;
        settings.dot_density = c.dot_density;
        const Output out = Generate(Canvas(kWidth, kHeight, 0), settings);
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(out.at(x, 0), c.dots[x]) << "density " << c.dot_density << " x " << x;
    }
}

// A dot repeats the one at the offset less the shift to its left. White has shift 32, so offset
// 100 gives a period of 68 and offset 57 one of 25. Focal squares are off, as they would break the
// repeats.
TEST(Stereogram, RowsRepeatAtTheLinkDistanceOfTheirDepth) {
    const struct {
        BYTE g;
        short offset, period;
    } cases[] = {{0, 100, 100}, {0, 57, 57}, {255, 100, 68}, {255, 57, 25}};
    for (const auto& c : cases) {
        const Output out = Generate(Canvas(kWidth, kHeight, c.g), With(c.offset, 0));
        int mismatches = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = c.offset; x < kWidth; ++x)
                mismatches += out.at(x, y) != out.at(x - c.period, y);
        EXPECT_EQ(mismatches, 0) << "g " << int(c.g) << " offset " << c.offset;
    }
}

TEST(Stereogram, FocalSquaresAreBlackOverTheDotsAndNothingElseChanges) {
    // Each square starts 3 columns left of a point half the offset away from the middle, 320. For
    // 100 that is 320 - 50 - 3 = 267 and 320 + 50 - 3 = 367; for 25 the half rounds down to 12,
    // giving 305 and 329.
    const struct { short offset, left, right; } cases[] = {{100, 267, 367}, {25, 305, 329}};
    const Canvas canvas = Noise(kWidth, kHeight);
    for (const auto& c : cases) {
        // Both runs share the canvas and the generator's start. If the squares were painted before
        // the linking was done, their black would spread to dots further right and be counted
        // here.
        const Output dots = Generate(canvas, With(c.offset, 0));
        const Output squares = Generate(canvas, With(c.offset, 1));
        int mismatches = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool inSquare = y < 10 && ((x >= c.left && x < c.left + 6) ||
                                                 (x >= c.right && x < c.right + 6));
                mismatches += squares.at(x, y) != (inSquare ? kDotBlack : dots.at(x, y));
            }
        EXPECT_EQ(mismatches, 0) << "offset " << c.offset;
    }
}

// With a dot distance of 32 or less, white links a dot to one at or right of it, which still
// holds the row above's dot, or black where no row has written yet.
TEST(Stereogram, ShortDotDistanceOverWhiteCopiesTheRowAbove) {
    // Row 1 alone is black, so it gets ordinary repeating dots between two white rows. Row 0 has
    // nothing above it to copy, and row 2 copies row 1.
    Canvas canvas(kWidth, 3, 255);
    for (int x = 0; x < kWidth; ++x)
        canvas.at(x, 1) = 0;
    for (const short offset : {10, 20, 32}) {
        const Output out = Generate(canvas, With(offset, 0, 3));
        // A row's dots run on for one offset past the picture's width, so sources up to there hold
        // the row above and those beyond still hold black.
        const int written = kWidth + offset;
        for (int x = offset; x < kWidth; ++x) {
            EXPECT_EQ(out.at(x, 0), kDotBlack) << "offset " << offset << " x " << x;
            const int source = x + 32 - offset;
            // With offset 10, x of 620 has its source at 642, below 650. Row 1 repeats every 10
            // dots, so that source equals column 642 % 10 = 2, which can be read from the output
            // though 642 cannot. At x of 639 the source is 661, which no row has written, so black
            // is expected.
            const BYTE above = source < written ? out.at(source % offset, 1) : kDotBlack;
            EXPECT_EQ(out.at(x, 2), above) << "offset " << offset << " x " << x;
        }
    }
}

// The edit window shows black around a small depth picture; the stereogram must not raise it.
TEST(Stereogram, PointsOutsideASmallCanvasAreTheBackground) {
    // The same noise is copied into the corner of a full-size black canvas, so the two pictures
    // differ only in whether the surroundings are really there.
    const Canvas small = Noise(300, 200);
    Canvas full(kWidth, kHeight, 0);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            full.at(x, y) = small.pixels[y * small.width + x];
    EXPECT_EQ(Generate(small, kDefaults).pixels, Generate(full, kDefaults).pixels);
}

// Offset 100 over 480 rows takes 48000 draws and 37 over 15 takes 555. Neither the width nor the
// focal squares, which are on here, may add to that.
TEST(Stereogram, DrawsOneValuePerRandomStripColumn) {
    const struct { short offset, bmpy; } cases[] = {{100, 480}, {37, 15}};
    for (const auto& c : cases) {
        Random random, expected;
        Output out;
        ASSERT_TRUE(Synthesise(With(c.offset, 1, c.bmpy), random,
                               Canvas(kWidth, kHeight, 0).reader(), out.writer()));
        for (int i = 0; i < c.offset * c.bmpy; ++i)
            expected.Draw();
        EXPECT_TRUE(random == expected) << "offset " << c.offset;
    }
}

TEST(Stereogram, ReportsProgressBeforeEachRow) {
    std::string events;
    Random random;
    const BOOL ran = MakeStereogram(
        With(100, 1, 3), random, Canvas(kWidth, kHeight, 0).reader(),
        [&](short y, short, const BYTE*) { events += "row " + std::to_string(y) + ";"; },
        [&](short y, short rows) {
            // Progress carries the row about to be made and the number of rows, so the last report
            // is 2/3 and there is none at 3/3.
            events += std::to_string(y) + "/" + std::to_string(rows) + ";";
        },
        [] { ADD_FAILURE() << "asked to quit"; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(events, "0/3;row 0;1/3;row 1;2/3;row 2;");
}

class StereogramMemory : public testing::Test {
  protected:
    // The heap size outlasts a test, so it is put back here, which also happens when an assertion
    // ends the test early.
    void TearDown() override { platform::seam::SetLocalHeapSize(platform::seam::kLocalHeapSize); }
};

TEST_F(StereogramMemory, TooLittleLocalMemoryAsksToQuitAndWritesNothing) {
    const int blocksBefore = platform::seam::LocalBlocksInUse();
    // One byte less than the two rows need, so the allocation must fail.
    platform::seam::SetLocalHeapSize(1919);
    Random random;
    // The reader, the writer and the progress call all add to calls, so 0 at the end shows that
    // the memory is obtained before any of them is used.
    int quits = 0, calls = 0;
    const BOOL ran = MakeStereogram(
        kDefaults, random,
        [&](short, short, BYTE* room) {
            ++calls;
            return DepthRow{room};
        },
        [&](short, short, const BYTE*) { ++calls; }, [&](short, short) { ++calls; },
        [&] { ++quits; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(calls, 0);
    // A failed run must leave the generator as new, so that a later one still gives the usual
    // picture.
    EXPECT_TRUE(random == Random());
    // Holds also if one row was allocated before the other failed: it has to be given back.
    EXPECT_EQ(platform::seam::LocalBlocksInUse(), blocksBefore);
}

TEST_F(StereogramMemory, TheTwoRowsFitInExactlyTheirSizeAndAreGivenBack) {
    const int blocksBefore = platform::seam::LocalBlocksInUse();
    // With the test above, this fixes the need at exactly 1920 bytes.
    platform::seam::SetLocalHeapSize(1920);
    Random random;
    Output out;
    EXPECT_TRUE(Synthesise(kDefaults, random, Canvas(kWidth, kHeight, 0).reader(), out.writer()));
    EXPECT_EQ(platform::seam::LocalBlocksInUse(), blocksBefore);
}

// Over a raised box the far-eyed picture repeats sooner than over the background, by the box's
// shift; the cross-eyed one repeats later by as much, all its links 32 columns nearer.
TEST(Stereogram, CrossEyedTurnsTheShiftsOverAndKeepsTheDrawsAndSquares) {
    constexpr BYTE kBoxGrey = 128; // shift 16
    Canvas canvas(kWidth, kHeight, 0);
    for (int y = 100; y < 300; ++y)
        for (int x = 200; x < 400; ++x)
            canvas.at(x, y) = kBoxGrey;
    // Far-eyed links are 100 - 0 = 100 over the background and 100 - 16 = 84 over the box.
    // Cross-eyed ones take 32 less the shift: 100 - 32 = 68 and 100 - 16 = 84. Shift 16 is half of
    // 32, so the box comes out the same for both.
    const struct {
        short eyes;
        int background, box;
    } cases[] = {{kFarEyed, 100, 84}, {kCrossEyed, 68, 84}};
    std::vector<Output> outputs;
    for (const auto& c : cases) {
        StereogramSettings settings = kDefaults;
        settings.FarorX = c.eyes;
        outputs.push_back(Generate(canvas, settings));
        const Output& out = outputs.back();
        int mismatches = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 100; x < kWidth; ++x) {
                if (y < 10) continue; // the focal squares
                // The depth that sets a dot's link is read one offset to its left, so the box's
                // columns 200 to 399 govern dots 300 to 499.
                const bool overBox = y >= 100 && y < 300 && x - 100 >= 200 && x - 100 < 400;
                mismatches += out.at(x, y) != out.at(x - (overBox ? c.box : c.background), y);
            }
        EXPECT_EQ(mismatches, 0) << "eyes " << c.eyes;
    }
    EXPECT_EQ(outputs[0].pixels, Generate(canvas, kDefaults).pixels) << "far-eyed by default";
    // The random strip and the focal squares are the same dots in both.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The squares for offset 100, in the same columns for both ways of looking.
            const bool inSquare = y < 10 && ((x >= 267 && x < 273) || (x >= 367 && x < 373));
            if (x < 100 || inSquare) {
                ASSERT_EQ(outputs[0].at(x, y), outputs[1].at(x, y)) << x << "," << y;
            }
        }
}

// The last columns of a width that is not a whole number of bytes or vectors are linked and
// stored like the rest: over black every dot repeats the one a dot distance to its left, up to
// the last, and bits past the width keep what they held.
TEST(Stereogram, AnOddWidthIsLinkedAndStoredToItsLastColumn) {
    constexpr short kOddWidth = 637;
    constexpr BYTE kOldBits = 0xA5;
    const Canvas black(kOddWidth, 8, 0);
    // Rows are padded to whole 32-bit units: (637 + 31) / 32 = 20 units, or 80 bytes. That is 640
    // bits, leaving 3 past the width.
    const std::size_t stride = (kOddWidth + 31) / 32 * 4;
    for (const short offset : {4, 10, 100}) {
        const StereogramSettings settings{kOddWidth, 8, offset, 2, 0};
        std::vector<BYTE> bits(stride * 8, kOldBits);
        Random random;
        ASSERT_TRUE(
            Synthesise(settings, random, black.reader(), Dib1DotWriter(bits.data(), kOddWidth, 8)));
        // The leftmost of eight pixels is the highest bit of its byte. Dots are compared only
        // within a row, so it does not matter which way up the rows are stored.
        const auto dot = [&](int x, int y) {
            return (bits[y * stride + x / 8] >> (7 - x % 8)) & 1;
        };
        int mismatches = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = offset; x < kOddWidth; ++x)
                mismatches += dot(x, y) != dot(x - offset, y);
            // Bits 637 to 639 share a byte with the last five dots, so storing that byte whole
            // would change them. They must still be the low three bits of 0xA5: 1, 0, 1.
            for (int x = kOddWidth; x < int(stride * 8); ++x)
                mismatches += dot(x, y) != ((kOldBits >> (7 - x % 8)) & 1);
        }
        EXPECT_EQ(mismatches, 0) << "offset " << offset;
    }
}
