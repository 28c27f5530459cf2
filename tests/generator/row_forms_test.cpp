#include "generator/dot_rule.h"
#include "generator/grey_views.h"
#include "generator/row_form.h"
#include "generator/stereogram.h"
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// A depth picture both as grey levels and as the 32-bit pixels they are the samples of.
struct Picture {
    short width, height;
    std::vector<BYTE> greys, pixels;
};

// Colours that change from pixel to pixel, every shift among their samples.
Picture Noise(short width, short height, DWORD seed) {
    const std::size_t count = std::size_t(width) * height;
    Picture picture{width, height, std::vector<BYTE>(count), std::vector<BYTE>(4 * count)};
    Random random(seed);
    for (std::size_t i = 0; i < count; ++i) {
        BYTE* bgrx = &picture.pixels[4 * i];
        for (int c = 0; c < 4; ++c)
            bgrx[c] = BYTE(random.Draw() >> 7);
        picture.greys[i] = BYTE((bgrx[0] + bgrx[1] + bgrx[2]) / 3);
    }
    return picture;
}

// A white box on the background, with an edge where the shift jumps by its whole range.
Picture Box(short width, short height) {
    const std::size_t count = std::size_t(width) * height;
    Picture picture{width, height, std::vector<BYTE>(count, 0), std::vector<BYTE>(4 * count, 0)};
    for (int y = 2; y < height - 2; ++y)
        for (int x = width / 4; x < width * 3 / 4; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            picture.greys[i] = 255;
            std::fill_n(&picture.pixels[4 * i], 3, BYTE(255));
        }
    return picture;
}

// The stereograms of the pictures in turn, one generator running on through them, and the
// generator's state after the last.
struct Result {
    std::vector<BYTE> dots;
    DWORD state;
    bool operator==(const Result&) const = default;
};

Result Make(const std::vector<Picture>& pictures, StereogramSettings settings,
            const RowForm& rowForm, int threads = 1, DepthRow::Form form = DepthRow::Form::Greys) {
    Result result;
    Random random;
    for (const Picture& picture : pictures) {
        settings.bmpx = picture.width;
        settings.bmpy = picture.height;
        std::vector<BYTE> out(std::size_t(picture.width) * picture.height);
        const auto pixelRows = [&picture](short y, short, BYTE*) {
            return DepthRow{&picture.pixels[std::size_t(4) * y * picture.width],
                            DepthRow::Form::Pixels32};
        };
        const DepthRowReader read = form == DepthRow::Form::Greys
                                        ? DepthRowReader(GreyDepthReader(
                                              picture.greys.data(), picture.width, picture.height))
                                        : DepthRowReader(pixelRows);
        MakeLargeStereogram(settings, random, read,
                            GreyDotWriter(out.data(), picture.width, picture.height), threads,
                            rowForm);
        result.dots.insert(result.dots.end(), out.begin(), out.end());
    }
    result.state = random.State();
    return result;
}

constexpr short kDensities[] = {-10, -9, -8, -7, -6, -5, -4, -3, 2, 3, 4, 5, 6, 7, 8, 9, 10};

} // namespace

// Offsets run past the dot distances the program offers, down to where sources lie right of the
// dot and up past a block of the step table; widths end in part vectors. Each form also takes
// the samples as 32-bit pixels.
TEST(RowForms, EveryFormMakesThePlainLoopsDots) {
    const std::vector<Picture> pictures = {Noise(203, 12, 7), Box(331, 11), Noise(77, 3, 9)};
    for (const RowForm* rowForm : UsableRowForms())
        for (const DepthRow::Form form : {DepthRow::Form::Greys, DepthRow::Form::Pixels32}) {
            if (rowForm == &PlainRowForm() && form == DepthRow::Form::Greys) continue;
            int mismatches = 0;
            for (short offset = 1; offset <= 260; ++offset)
                for (const short density : kDensities)
                    for (const bool focal : {false, true})
                        for (const short eyes : {kFarEyed, kCrossEyed}) {
                            const StereogramSettings settings{0, 0, offset, density, focal, eyes};
                            const bool same = Make(pictures, settings, *rowForm, 1, form) ==
                                              Make(pictures, settings, PlainRowForm());
                            EXPECT_TRUE(same) << rowForm->name
                                              << (form == DepthRow::Form::Greys ? "" : ", pixels")
                                              << ": offset " << offset << ", density " << density
                                              << ", focal dots " << focal << ", eyes " << eyes;
                            mismatches += !same;
                            if (mismatches > 5) return;
                        }
        }
}

TEST(RowForms, EveryFormPacksDotsAsThePlainLoop) {
    std::vector<BYTE> dots(200);
    Random random(3);
    for (BYTE& dot : dots)
        dot = random.Draw() & 1 ? kDotWhite : kDotBlack;
    for (const RowForm* rowForm : UsableRowForms())
        for (const int count : {0, 8, 24, 56, 64, 72, 200}) {
            std::vector<BYTE> bits(count / 8 + 1, 0x5A), plain = bits;
            rowForm->packDots(dots.data(), bits.data(), count);
            PlainRowForm().packDots(dots.data(), plain.data(), count);
            EXPECT_EQ(bits, plain) << rowForm->name << ": " << count << " dots";
        }
}

TEST(RowForms, EveryFormReadsGreysAsThePlainLoop) {
    std::vector<BYTE> pixels(4 * 203);
    Random random(5);
    for (BYTE& byte : pixels)
        byte = BYTE(random.Draw());
    // White and black among them: the largest sum and the least, where a division by 3 made by
    // multiplying would first go wrong.
    std::fill_n(pixels.begin() + 4 * 40, 4 * 3, BYTE{255});
    std::fill_n(pixels.begin() + 4 * 43, 4 * 2, BYTE{0});
    using Read = void (*RowForm::*)(const BYTE*, BYTE*, int);
    for (const Read read : {&RowForm::readGreys32, &RowForm::readGreys24})
        for (const RowForm* rowForm : UsableRowForms())
            for (const int count : {0, 1, 7, 8, 15, 16, 17, 64, 203}) {
                std::vector<BYTE> greys(count + 1, 0x5A), plain = greys;
                (rowForm->*read)(pixels.data(), greys.data(), count);
                (PlainRowForm().*read)(pixels.data(), plain.data(), count);
                EXPECT_EQ(greys, plain) << rowForm->name << ": " << count << " pixels of "
                                        << (read == &RowForm::readGreys32 ? 32 : 24) << " bits";
            }
}

// The plain loop's rows, each made a while late.
void LateRow(DWORD& state, DepthRow depth, BYTE* dot, int width, int offset, short density,
             bool crossEyed) {
    PlainRowForm().makeRow(state, depth, dot, width, offset, density, crossEyed);
    std::this_thread::sleep_for(std::chrono::microseconds(20));
}

// Timed side by side, a form that loses time loses, whichever comes first; the form for a width
// is one this processor runs, the same each time asked, and a vector form where there is one.
TEST(RowForms, TheFormForAWidthIsTheOneThatTimedFastest) {
    const RowForm& plain = PlainRowForm();
    const RowForm late{"late", LateRow, plain.packDots, plain.readGreys32, plain.readGreys24};
    for (const short width : {64, 4096}) {
        const RowForm* lateFirst[] = {&late, &plain};
        const RowForm* lateLast[] = {&plain, &late};
        EXPECT_EQ(&FastestOf(lateFirst, width), &plain) << width;
        EXPECT_EQ(&FastestOf(lateLast, width), &plain) << width;
    }
    const std::span<const RowForm* const> usable = UsableRowForms();
    for (const short width : {1, 640, 4096, 16384}) {
        const RowForm& chosen = FastestRowForm(width);
        EXPECT_NE(std::find(usable.begin(), usable.end(), &chosen), usable.end()) << width;
        EXPECT_EQ(&FastestRowForm(width), &chosen) << width;
        EXPECT_EQ(&chosen == &plain, usable.size() == 1) << width;
    }
}

// Bands start the generator at their own rows; they must give the rows of one thread, and
// leave the generator where one thread leaves it.
TEST(LargeStereogram, BandsOnThreadsMakeTheRowsOfOneThread) {
    const struct {
        short width, height, offset;
        int threads;
    } cases[] = {{500, 97, 100, 4}, {300, 40, 33, 7}, {300, 40, 32, 4}, {64, 3, 60, 8}};
    for (const auto& c : cases) {
        const std::vector<Picture> pictures = {Noise(c.width, c.height, 5), Box(c.width, c.height)};
        const StereogramSettings settings{0, 0, c.offset, 2, 1};
        EXPECT_TRUE(Make(pictures, settings, FastestRowForm(), c.threads) ==
                    Make(pictures, settings, PlainRowForm()))
            << c.width << " x " << c.height << ", offset " << c.offset << ", " << c.threads
            << " threads";
    }
}

TEST(LargeStereogram, GivesTheProgramsStereogramAtItsSize) {
    const Picture picture = Noise(640, 480, 11);
    const StereogramSettings settings{640, 480, 100, 2, 1};
    std::vector<BYTE> large(640 * 480), program(640 * 480);
    Random forLarge, forProgram;
    MakeLargeStereogram(settings, forLarge, GreyDepthReader(picture.greys.data(), 640, 480),
                        GreyDotWriter(large.data(), 640, 480), 4);
    ASSERT_TRUE(MakeStereogram(
        settings, forProgram, GreyDepthReader(picture.greys.data(), 640, 480),
        GreyDotWriter(program.data(), 640, 480), [](short, short) {}, [] {}));
    EXPECT_EQ(large, program);
    EXPECT_TRUE(forLarge == forProgram);
}

TEST(Random, SkippingGivesTheStateOfDrawing) {
    for (const unsigned long long count : {0ull, 1ull, 2ull, 3ull, 255ull, 256ull, 100003ull}) {
        Random skipped(12345), drawn(12345);
        skipped.Skip(count);
        for (unsigned long long i = 0; i < count; ++i)
            drawn.Draw();
        EXPECT_TRUE(skipped == drawn) << count;
    }
}
