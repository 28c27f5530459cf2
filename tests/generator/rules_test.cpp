/*
 * Pins down the small rules a stereogram is built from: the random sequence, the choice of black
 * or white for a random value, and the shift for a grey level. Each is held against listed numbers
 * or against a slower calculation done in the test. A change to one of them changes the dots of a
 * picture.
 */
#include "generator/depth_shift.h"
#include "generator/dot_rule.h"
#include "generator/random.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

TEST(Random, FirstValuesFromTheStartState) {
    const short expected[] = {346,   130,   10982, 1090,  11656, 7117,  17595, 6415,
                              22948, 31126, 9004,  14558, 3571,  22879, 18492, 1360};
    Random random;
    for (const short value : expected)
        EXPECT_EQ(random.Draw(), value);
}

TEST(Random, DrawingManyGivesTheSameSequenceAsDrawingOneAtATime) {
    Random many, one;
    // Both generators run on through all the counts, so an error in one batch also upsets the
    // next. A count of 0 must call nothing and draw nothing.
    for (const int count : {0, 1, 3, 4, 5, 7, 8, 9, 100}) {
        std::vector<short> values;
        many.Draw(count, [&](int i, short value) {
            // Values must arrive in drawing order with indexes counted from 0.
            EXPECT_EQ(i, int(values.size()));
            values.push_back(value);
        });
        std::vector<short> expected;
        for (int i = 0; i < count; ++i)
            expected.push_back(one.Draw());
        EXPECT_EQ(values, expected) << "count " << count;
        EXPECT_TRUE(many == one) << "count " << count;
    }
}

// t = (r * d) / 32768 in 32-bit arithmetic; t of 0 gives black for a positive density and
// white for a negative one.
TEST(DotRule, MatchesTheDivisionForEveryValue) {
    for (short density = -10; density <= 10; ++density) {
        if (density == 0) continue;
        const DotRule rule(density);
        const LONG d = density < 0 ? -density : density;
        int mismatches = 0;
        for (LONG r = 0; r <= 32767; ++r) {
            const bool tIsZero = (r * d) / 32768 == 0;
            // For density 3, r of 10922 gives 32766 / 32768 = 0 and so black, while 10923 gives
            // 32769 / 32768 = 1 and so white. Density -3 splits at the same place with the colours
            // exchanged.
            const BYTE expected = tIsZero == (density > 0) ? kDotBlack : kDotWhite;
            mismatches += rule(short(r)) != expected;
        }
        EXPECT_EQ(mismatches, 0) << "density " << density;
    }
}

TEST(DepthShift, ShiftPerDepthSample) {
    // The pairs fit g * 32 / 255 rounded down: 7 gives 224 / 255 = 0, 8 gives 256 / 255 = 1 and
    // 254 gives 31. A plain g / 8 would give 31 for 255 as well, not 32.
    const std::pair<int, int> cases[] = {{0, 0},    {7, 0},    {8, 1},   {128, 16},
                                         {200, 25}, {254, 31}, {255, 32}};
    for (const auto& [g, s] : cases)
        EXPECT_EQ(DepthShift(BYTE(g)), s) << "g " << g;
}
