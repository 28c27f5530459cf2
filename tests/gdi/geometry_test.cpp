// The window system's geometry: right and bottom edges outside, one-pixel
// pens inside the figure, alternate polygon fill.
#include "canvas.h"
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

// Draws with a red one-pixel pen and a blue brush.
struct Figure : Canvas {
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH brush = CreateSolidBrush(kBlue);
    HGDIOBJ oldPen, oldBrush;
    Figure() : Canvas(40, 40), oldPen(SelectObject(dc, pen)), oldBrush(SelectObject(dc, brush)) {}
    ~Figure() {
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
};

TEST(Geometry, RectangleOutlineIsTheOuterRingOfItsBox) {
    Figure f;
    Rectangle(f.dc, 10, 10, 20, 15);
    for (int y = 8; y < 17; ++y) {
        for (int x = 8; x < 22; ++x) {
            const bool inside = x >= 10 && x <= 19 && y >= 10 && y <= 14;
            const bool ring = inside && (x == 10 || x == 19 || y == 10 || y == 14);
            const COLORREF want = ring ? kRed : inside ? kBlue : kWhite;
            EXPECT_EQ(f.At(x, y), want) << "at " << x << "," << y;
        }
    }
}

TEST(Geometry, FiguresWithoutPenOrBrush) {
    Figure f;
    SelectObject(f.dc, GetStockObject(NULL_BRUSH));
    Rectangle(f.dc, 10, 10, 20, 15);
    EXPECT_EQ(f.At(10, 10), kRed);
    EXPECT_EQ(f.At(15, 12), kWhite) << "a hollow brush leaves the inside";
    SelectObject(f.dc, f.brush);
    const HPEN none = CreatePen(PS_NULL, 1, 0);
    SelectObject(f.dc, none);
    Rectangle(f.dc, 25, 25, 30, 30);
    EXPECT_EQ(f.At(25, 25), kBlue);
    EXPECT_EQ(f.At(28, 28), kBlue);
    EXPECT_EQ(f.At(29, 28), kWhite) << "without a pen the fill is a pixel smaller";
    EXPECT_EQ(f.At(28, 29), kWhite);
    SelectObject(f.dc, f.pen);
    DeleteObject(none);
}

TEST(Geometry, EllipseFitsItsBox) {
    struct Case {
        int left, top, right, bottom;
    };
    for (const Case c :
         {Case{5, 5, 35, 25}, Case{0, 0, 40, 40}, Case{10, 3, 13, 37}, Case{7, 9, 8, 10}}) {
        Figure f;
        Ellipse(f.dc, c.left, c.top, c.right, c.bottom);
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (f.At(x, y) != kWhite) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        EXPECT_EQ(minX, c.left);
        EXPECT_EQ(maxX, c.right - 1);
        EXPECT_EQ(minY, c.top);
        EXPECT_EQ(maxY, c.bottom - 1);
    }
}

TEST(Geometry, EllipseOutlineIsOnePixelInsideAndClosed) {
    Figure f;
    Ellipse(f.dc, 5, 5, 35, 25);
    // every outline pixel touches the outside; every fill pixel does not
    auto outside = [&](int x, int y) { return f.At(x, y) == kWhite; };
    int outline = 0;
    for (int y = 5; y < 25; ++y) {
        for (int x = 5; x < 35; ++x) {
            const bool edge =
                outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1);
            if (f.At(x, y) == kRed) {
                ++outline;
                EXPECT_TRUE(edge) << x << "," << y;
            }
            if (f.At(x, y) == kBlue) {
                EXPECT_FALSE(edge) << x << "," << y;
            }
        }
    }
    EXPECT_GT(outline, 60);
    EXPECT_EQ(f.At(20, 15), kBlue);
}

TEST(Geometry, SelfCrossingStarLeavesItsCentreEmpty) {
    Figure f;
    SelectObject(f.dc, GetStockObject(NULL_PEN));
    const POINT star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    Polygon(f.dc, star, 5);
    EXPECT_EQ(f.At(20, 21), kWhite) << "the centre is crossed twice";
    EXPECT_EQ(f.At(20, 8), kBlue) << "a point of the star";
    EXPECT_EQ(f.At(5, 15), kBlue);
}

TEST(Geometry, PolygonOutlineRunsThroughItsVertices) {
    Figure f;
    const POINT square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    Polygon(f.dc, square, 4);
    for (const POINT p : square)
        EXPECT_EQ(f.At(p.x, p.y), kRed);
    EXPECT_EQ(f.At(15, 20), kRed);
    EXPECT_EQ(f.At(15, 15), kBlue);
    EXPECT_EQ(f.At(21, 15), kWhite);
    EXPECT_EQ(Polygon(f.dc, square, 1), FALSE);
}

TEST(Geometry, LineLeavesOutItsLastPixel) {
    Figure f;
    MoveTo(f.dc, 2, 2);
    LineTo(f.dc, 12, 2);
    LineTo(f.dc, 12, 8);
    EXPECT_EQ(f.At(2, 2), kRed);
    EXPECT_EQ(f.At(11, 2), kRed);
    EXPECT_EQ(f.At(12, 2), kRed) << "drawn as the start of the second line";
    EXPECT_EQ(f.At(12, 7), kRed);
    EXPECT_EQ(f.At(12, 8), kWhite);
    EXPECT_EQ(MoveTo(f.dc, 0, 0), MAKELONG(12, 8));
}

TEST(Geometry, DashedPenLeavesGapsInTheBackgroundColour) {
    Figure f;
    const HPEN dash = CreatePen(PS_DASH, 1, kRed);
    SelectObject(f.dc, dash);
    SetBkColor(f.dc, kBlue);
    MoveTo(f.dc, 0, 1);
    LineTo(f.dc, 40, 1);
    SetBkMode(f.dc, TRANSPARENT);
    MoveTo(f.dc, 0, 3);
    LineTo(f.dc, 40, 3);
    int red = 0, blue = 0, white = 0;
    for (int x = 0; x < 40; ++x) {
        red += f.At(x, 1) == kRed;
        blue += f.At(x, 1) == kBlue;
        white += f.At(x, 3) == kWhite;
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
    EXPECT_EQ(red + blue, 40);
    EXPECT_EQ(white, blue) << "transparent gaps leave the destination";
    SelectObject(f.dc, f.pen);
    DeleteObject(dash);
}

TEST(Geometry, AnisotropicMappingScalesLogicalUnits) {
    Figure f;
    EXPECT_EQ(SetMapMode(f.dc, MM_ANISOTROPIC), MM_TEXT);
    SetWindowExt(f.dc, 450, 312);
    SetViewportExt(f.dc, 30, 26);
    POINT corners[] = {{0, 0}, {450, 312}, {225, 156}, {-15, 12}};
    LPtoDP(f.dc, corners, 4);
    EXPECT_EQ(corners[1].x, 30);
    EXPECT_EQ(corners[1].y, 26);
    EXPECT_EQ(corners[2].x, 15);
    EXPECT_EQ(corners[2].y, 13);
    EXPECT_EQ(corners[3].x, -1);
    EXPECT_EQ(corners[3].y, 1);
    Rectangle(f.dc, 15, 12, 150, 120); // device (1, 1) to (10, 10)
    SetPixel(f.dc, 300, 156, kBlue);   // device (20, 13): one pixel
    EXPECT_EQ(SetMapMode(f.dc, MM_TEXT), MM_ANISOTROPIC);
    EXPECT_EQ(f.At(1, 1), kRed);
    EXPECT_EQ(f.At(9, 9), kRed);
    EXPECT_EQ(f.At(10, 10), kWhite);
    EXPECT_EQ(f.At(20, 13), kBlue);
    EXPECT_EQ(f.At(21, 13), kWhite);
    EXPECT_EQ(SetMapMode(f.dc, 4 /* MM_LOENGLISH */), 0) << "only pixels and anisotropic";
}

TEST(Geometry, FiguresFarLargerThanTheBitmapDrawOnlyWhatShows) {
    Figure f;
    SetMapMode(f.dc, MM_ANISOTROPIC);
    SetWindowExt(f.dc, 1, 1);
    SetViewportExt(f.dc, 30000, 30000);
    Ellipse(f.dc, -1000, -1000, 1000, 1000); // 60 million pixels across
    Rectangle(f.dc, -1000, -1000, 1000, 1000);
    const POINT wedge[] = {{-1000, -1000}, {1000, -1000}, {-1000, 1000}};
    Polygon(f.dc, wedge, 3);
    const Canvas source(4, 4);
    StretchBlt(f.dc, -1000, -1000, 2000, 2000, source.dc, 0, 0, 4, 4, SRCINVERT);
    SetMapMode(f.dc, MM_TEXT);
    EXPECT_EQ(f.At(20, 20), kWhite ^ kBlue) << "filled, then inverted by white";
    EXPECT_EQ(f.At(39, 39), kWhite ^ kBlue);
    EXPECT_EQ(f.At(0, 0), kWhite ^ kRed) << "the wedge's long side";
}

} // namespace
