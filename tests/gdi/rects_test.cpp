// The rectangle calls: a union ignores an empty rectangle, whatever its corners.
#include "platform/win16.h"
#include <gtest/gtest.h>

namespace {

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Corners left after merging an empty rectangle would show in want: {100, 100, 100, 200} has
// height but no width, and taking it in would stretch the result to 100, 200. With both empty the
// result is all zeros and FALSE.
TEST(Rects, UnionHoldsBothAndIgnoresAnEmptyOne) {
    struct Case {
        RECT a, b, want;
        BOOL result;
    } cases[] = {
        {{10, 10, 20, 20}, {15, 5, 30, 12}, {10, 5, 30, 20}, TRUE},
        {{-8, -4, 2, 3}, {40, 50, 41, 51}, {-8, -4, 41, 51}, TRUE},
        {{10, 10, 20, 20}, {100, 100, 100, 200}, {10, 10, 20, 20}, TRUE}, // no width
        {{300, 300, 290, 310}, {10, 10, 20, 20}, {10, 10, 20, 20}, TRUE}, // turned round
        {{5, 5, 5, 5}, {7, 9, 3, 9}, {0, 0, 0, 0}, FALSE},
    };
    for (const Case& c : cases) {
        // Starts as four distinct values, so a call that leaves it untouched fails even where
        // zeros are wanted.
        RECT got{1, 2, 3, 4};
        EXPECT_EQ(UnionRect(&got, &c.a, &c.b), c.result);
        EXPECT_TRUE(Same(got, c.want))
            << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
    RECT copy{};
    const RECT from{-3, 4, 5, 6};
    EXPECT_TRUE(CopyRect(&copy, &from));
    EXPECT_TRUE(Same(copy, from));
}

} // namespace
