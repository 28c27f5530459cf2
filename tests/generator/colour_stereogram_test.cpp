#include "generator/colour_stereogram.h"
#include "generator/dot_rule.h"
#include "generator/grey_views.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Depth {
    short width, height;
    std::vector<BYTE> greys;
    GreyDepthReader reader() const { return {greys.data(), width, height}; }
};

// Greys that vary from pixel to pixel, over the whole range of shifts.
Depth Noise(short width, short height) {
    Depth depth{width, height, std::vector<BYTE>(std::size_t(width) * height)};
    Random random(7);
    for (BYTE& g : depth.greys)
        g = BYTE(random.Draw() >> 7);
    return depth;
}

std::vector<BYTE> Colour(const StereogramSettings& settings, Random& random,
                         const ColourPicture* pattern, const Depth& depth, int threads) {
    std::vector<BYTE> rgb(std::size_t(3) * settings.bmpx * settings.bmpy, 0x7F);
    MakeColourStereogram(
        settings, random, pattern, depth.reader(),
        [&](short y, short count, const BYTE* row) {
            std::copy(row, row + 3 * count, rgb.begin() + std::ptrdiff_t(3) * settings.bmpx * y);
        },
        threads);
    return rgb;
}

unsigned At(const std::vector<BYTE>& rgb, std::size_t pixel) {
    return rgb[3 * pixel] | unsigned(rgb[3 * pixel + 1]) << 8 | unsigned(rgb[3 * pixel + 2]) << 16;
}

} // namespace

// Each strip dot of a pattern that names its own column and row (plus one, so that black is
// the entry no row has written) tells where every dot of the stereogram came from; taking the
// black-and-white dot from there must give the black-and-white stereogram, focal squares,
// rows that read the row above and cross-eyed shifts included.
TEST(ColourStereogram, LinksEveryDotAsTheBlackAndWhiteOne) {
    const Depth depth = Noise(300, 40);
    for (const StereogramSettings settings : {
             StereogramSettings{300, 40, 100, 2, 1, kFarEyed},
             StereogramSettings{300, 40, 37, -4, 0, kCrossEyed},
             StereogramSettings{300, 40, 10, 3, 1, kFarEyed},
             StereogramSettings{300, 40, 32, 2, 1, kCrossEyed},
         }) {
        const int offset = settings.offset;
        ColourPicture pattern{settings.offset, settings.bmpy, {}};
        for (int y = 0; y < settings.bmpy; ++y)
            for (int x = 0; x < offset; ++x) {
                const unsigned name = unsigned(y * offset + x + 1);
                pattern.rgb.insert(pattern.rgb.end(),
                                   {BYTE(name), BYTE(name >> 8), BYTE(name >> 16)});
            }
        Random unused;
        const std::vector<BYTE> named = Colour(settings, unused, &pattern, depth, 1);
        EXPECT_EQ(unused, Random()) << "a pattern draws no value";

        std::vector<BYTE> expected(std::size_t(settings.bmpx) * settings.bmpy);
        Random random;
        MakeLargeStereogram(settings, random, depth.reader(),
                            GreyDotWriter(expected.data(), settings.bmpx, settings.bmpy), 1,
                            PlainRowForm());
        // The black-and-white strips, as the same generator draws them.
        Random strips;
        const DotRule rule(settings.dot_density);
        std::vector<BYTE> strip(std::size_t(offset) * settings.bmpy);
        for (BYTE& dot : strip)
            dot = rule(strips.Draw());
        int wrong = 0;
        for (std::size_t pixel = 0; pixel < expected.size(); ++pixel) {
            const unsigned name = At(named, pixel);
            const BYTE dot = name == 0 ? kDotBlack : strip[name - 1];
            wrong += dot != expected[pixel];
        }
        EXPECT_EQ(wrong, 0) << "dot distance " << offset;
    }
}

TEST(ColourStereogram, RandomColoursComeFromTheGeneratorOnAnyNumberOfThreads) {
    const Depth depth = Noise(500, 61);
    const StereogramSettings settings{500, 61, 90, 2, 1, kFarEyed};
    Random one;
    const std::vector<BYTE> alone = Colour(settings, one, nullptr, depth, 1);
    Random moved;
    moved.Skip(std::size_t(90) * 61);
    EXPECT_EQ(one, moved) << "one value a strip dot, as the black-and-white dots";
    Random several;
    EXPECT_EQ(Colour(settings, several, nullptr, depth, 5), alone);

    // Row 10's strip, below the focal squares, is the generator's values in turn.
    Random values;
    values.Skip(90 * 10);
    for (int x = 0; x < 90; ++x) {
        BYTE colour[3];
        RandomDotColour(values.Draw(), colour);
        const std::size_t at = 3 * (std::size_t(500) * 10 + x);
        EXPECT_EQ((std::vector<BYTE>{alone[at], alone[at + 1], alone[at + 2]}),
                  (std::vector<BYTE>(colour, colour + 3)))
            << x;
    }
}

TEST(ColourStereogram, RandomDotColourSpansEachChannel) {
    const struct {
        short value;
        BYTE rgb[3];
    } cases[] = {{0, {0, 0, 0}},         {32767, {255, 255, 255}}, {31 << 10, {255, 0, 0}},
                 {31 << 5, {0, 255, 0}}, {31, {0, 0, 255}},        {1 << 10 | 16, {8, 0, 131}}};
    for (const auto& c : cases) {
        BYTE rgb[3];
        RandomDotColour(c.value, rgb);
        EXPECT_EQ(std::vector<BYTE>(rgb, rgb + 3), std::vector<BYTE>(c.rgb, c.rgb + 3)) << c.value;
    }
}
