// The rectangle functions: edges that count as inside, unordered corners.
#include "common/rect.h"
#include <array>
#include <gtest/gtest.h>

namespace {

// The right and bottom edges belong to the rectangle here, unlike in PtInRect: (37, 332) is a hit,
// and x = 38 and y = 333 are the first misses.
TEST(Rect, HitRectCountsAllFourEdgesAsInside) {
    const RECT oval{5, 300, 37, 332};
    struct Case {
        int x, y, hit;
    } cases[] = {{5, 300, 1}, {37, 332, 1}, {38, 332, 0}, {37, 333, 0}, {4, 310, 0}, {20, 299, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(HitRect(oval, c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(Rect, MakeRectKeepsTheCornersAsGivenUntilNormalized) {
    struct Case {
        int x, y, width, height;
        RECT made, normalized;
    } cases[] = {
        {10, 10, -4, 6, {10, 10, 6, 16}, {6, 10, 10, 16}},
        {10, 10, 4, -6, {10, 10, 14, 4}, {10, 4, 14, 10}},
        {3, 4, 0, 0, {3, 4, 3, 4}, {3, 4, 3, 4}},
    };
    // A width of -4 from x = 10 gives right = 6, less than left, and only NORMALIZERECT swaps the
    // pair to 6 and 10. Each axis is swapped by itself, and an empty rectangle stays as it was.
    for (const Case& c : cases) {
        RECT r;
        MakeRect(&r, c.x, c.y, c.width, c.height);
        EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
                  (std::array{c.made.left, c.made.top, c.made.right, c.made.bottom}));
        NORMALIZERECT(&r);
        EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
                  (std::array{c.normalized.left, c.normalized.top, c.normalized.right,
                              c.normalized.bottom}));
    }
}

} // namespace
