// The window system's geometry: right and bottom edges outside, one-pixel
// pens inside the figure, alternate polygon fill.
#include "canvas.h"
#include "platform/gdi/surface.h"
#include <QImage>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Draws figures with red outlines and blue fills on white, then reads single pixels back and tells
// outline, inside and outside apart by colour. Figure keeps the pen and brush selected for the
// length of a test; Enclose floods the picture from its border to find fill outside the outline
// and gaps within it, and Turned supplies slanted polygons for that check. One test draws instead
// on a clipped QImage surface and collects the bounds it reports; the last two work under a scaled
// mapping mode.
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

// Draws with a red one-pixel pen and a blue brush.
struct Figure : Canvas {
    // Declared before oldPen and oldBrush, so both exist when the constructor selects them; the
    // Canvas base is built earlier still and supplies dc.
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH brush = CreateSolidBrush(kBlue);
    HGDIOBJ oldPen, oldBrush;
    explicit Figure(int size = 40)
        : Canvas(size, size), oldPen(SelectObject(dc, pen)), oldBrush(SelectObject(dc, brush)) {}
    // The old objects go back first, since a selected pen or brush must not be deleted. Canvas's
    // destructor runs after this body, so dc is still valid here.
    ~Figure() {
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
};

TEST(Geometry, RectangleOutlineIsTheOuterRingOfItsBox) {
    struct Case {
        int left, top, right, bottom;
    } cases[] = {{10, 10, 20, 15}, {10, 30, 20, 45}}; // past the bottom: filled to the last row
    for (const Case& c : cases) {
        Figure f;
        Rectangle(f.dc, c.left, c.top, c.right, c.bottom);
        // Looks two pixels beyond the box but stops at row 39. The second box ends at 45, so its
        // bottom line, row 44, is off the bitmap and row 39 shows fill between the side lines.
        for (int y = c.top - 2; y < std::min(c.bottom + 2, 40); ++y) {
            for (int x = c.left - 2; x < c.right + 2; ++x) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                const bool ring =
                    inside && (x == c.left || x == c.right - 1 || y == c.top || y == c.bottom - 1);
                const COLORREF want = ring ? kRed : inside ? kBlue : kWhite;
                EXPECT_EQ(f.At(x, y), want) << "at " << x << "," << y << " of " << c.bottom;
            }
        }
    }
}

TEST(Geometry, RingCutByAClipOfTwoPartsLightsItsPixelsInsideThemAndReportsTheirBounds) {
    struct Case {
        int left, top, right, bottom;
    } cases[] = {{2, 2, 18, 9}, {0, 0, 20, 10}, {4, 3, 5, 8}, {3, 5, 15, 6}, {6, 6, 7, 7}};
    // Two parts with a gap: columns 0 to 6 in rows 0 to 9, and columns 12 to 19 in rows 2 to 6.
    // The boxes include one a pixel wide, one a pixel high and a single pixel at (6, 6), where
    // opposite edges of the ring coincide.
    const QRegion clip = QRegion(0, 0, 7, 10) + QRegion(12, 2, 8, 5);
    for (const int style : {PS_SOLID, PS_DASH}) {
        for (const Case& c : cases) {
            QImage surface(20, 10, QImage::Format_RGB32);
            surface.fill(Qt::white);
            QRect reported;
            const HDC dc = platform::gdi::CreateSurfaceDC(&surface, clip,
                                                          [&](const QRect& r) { reported |= r; });
            const HPEN pen = CreatePen(style, 1, kRed);
            SelectObject(dc, pen);
            SelectObject(dc, GetStockObject(NULL_BRUSH));
            Rectangle(dc, c.left, c.top, c.right, c.bottom);
            QRect lit;
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 20; ++x) {
                    const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                    const bool ring = inside && (x == c.left || x == c.right - 1 || y == c.top ||
                                                 y == c.bottom - 1);
                    const bool red = surface.pixel(x, y) == qRgb(255, 0, 0);
                    if (red) lit |= QRect(x, y, 1, 1);
                    // the dashes' gaps leave some of the ring white
                    const bool shown = ring && clip.contains(QPoint(x, y));
                    EXPECT_TRUE(style == PS_SOLID ? red == shown : !red || shown)
                        << "at " << x << "," << y << " of " << c.left << "," << c.top;
                }
            }
            // For the box (2, 2, 18, 9) the red pixels span (2, 2) to (17, 8), and the report must
            // be exactly that. Dashes are exempt because their gaps are white on white and do not
            // count as lit.
            EXPECT_TRUE(style != PS_SOLID || reported == lit) << c.left << "," << c.top;
            SelectObject(dc, GetStockObject(BLACK_PEN));
            DeleteObject(pen);
            platform::gdi::DeleteSurfaceDC(dc);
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
    // The last two are three pixels wide and a single pixel; with right and bottom outside, the
    // first must span x 5 to 34 and y 5 to 24.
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
    // Guards against an empty picture, in which the loop above finds nothing to object to.
    EXPECT_GT(outline, 60);
    EXPECT_EQ(f.At(20, 15), kBlue);
}

// What a figure drawn with a red pen and a blue brush leaves on a white
// square of `size`: the pixels that the outline encloses are those that no
// 4-connected path of non-red pixels joins to the border. A blue pixel
// outside them has spilled past the outline; an enclosed white pixel is a
// seam between fill and outline. Either shows as noise when fill and pen
// have the same grey, as every level of a shape has.
struct Enclosure {
    int spilled = 0, seams = 0;
};

// Floods from the border through anything not red, so blue that can be reached counts as spilled.
// The size passed must be the figure's own side.
Enclosure Enclose(const Figure& f, int size) {
    std::vector<char> outside(static_cast<std::size_t>(size * size), 0);
    std::vector<POINT> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= size || y >= size) return;
        // Marked on being queued, so a pixel enters the list once at most, though corners are
        // visited twice. The elements are char because a vector of bool could not give out this
        // reference.
        char& seen = outside[static_cast<std::size_t>(y * size + x)];
        if (seen || f.At(x, y) == kRed) return;
        seen = 1;
        todo.push_back({static_cast<short>(x), static_cast<short>(y)});
    };
    for (int i = 0; i < size; ++i)
        visit(i, 0), visit(i, size - 1), visit(0, i), visit(size - 1, i);
    while (!todo.empty()) {
        const POINT p = todo.back();
        todo.pop_back();
        visit(p.x + 1, p.y), visit(p.x - 1, p.y), visit(p.x, p.y + 1), visit(p.x, p.y - 1);
    }
    Enclosure e;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool out = outside[static_cast<std::size_t>(y * size + x)];
            e.spilled += out && f.At(x, y) == kBlue;
            e.seams += !out && f.At(x, y) == kWhite;
        }
    return e;
}

// The vertices of `shape` turned by `degrees` about (cx, cy), truncated as
// the polygon tool's levels are.
std::vector<POINT> Turned(const std::vector<POINT>& shape, double degrees, int cx, int cy) {
    const double t = degrees * 3.141592653589793 / 180.0;
    std::vector<POINT> out;
    for (const POINT p : shape) {
        // With y running down, a positive angle turns clockwise on the screen. (15, 15) turned 15
        // degrees about (32, 32) comes to (19.98, 11.18) and is cut to (19, 11), which makes the
        // edges slightly uneven.
        const double dx = p.x - cx, dy = p.y - cy;
        out.push_back({static_cast<short>(cx + dx * std::cos(t) - dy * std::sin(t)),
                       static_cast<short>(cy + dx * std::sin(t) + dy * std::cos(t))});
    }
    return out;
}

TEST(Geometry, PolygonFillNeverLeavesItsOutlineNorLeavesASeam) {
    const std::vector<POINT> square = {{15, 15}, {50, 15}, {50, 50}, {15, 50}};
    const std::vector<POINT> arrow = {{5, 30},  {30, 5},  {55, 30}, {40, 30},
                                      {40, 55}, {20, 55}, {20, 30}};
    std::vector<POINT> star;
    // Radii alternate 27 and 12 at steps of a seventh of a half turn, giving seven points.
    for (int k = 0; k < 14; ++k) {
        const double r = k % 2 ? 12 : 27, t = k * 3.141592653589793 / 7;
        star.push_back(
            {static_cast<short>(32 + r * std::cos(t)), static_cast<short>(32 + r * std::sin(t))});
    }
    struct Case {
        const char* name;
        std::vector<POINT> points;
    };
    const Case cases[] = {
        {"diamond", {{10, 0}, {20, 10}, {10, 20}, {0, 10}}},
        {"shallow triangle", {{2, 5}, {60, 18}, {20, 40}}},
        {"steep sliver", {{30, 1}, {34, 62}, {28, 40}}},
        {"square", square},
        {"square turned 15", Turned(square, 15, 32, 32)},
        {"square turned 30", Turned(square, 30, 32, 32)},
        {"square turned -40", Turned(square, -40, 32, 32)},
        {"arrow", arrow},
        {"arrow turned 75", Turned(arrow, 75, 30, 30)},
        {"star", star},
        {"star turned 10", Turned(star, 10, 32, 32)},
    };
    for (const Case& c : cases) {
        Figure f(64);
        Polygon(f.dc, c.points.data(), static_cast<int>(c.points.size()));
        const Enclosure e = Enclose(f, 64);
        EXPECT_EQ(e.spilled, 0) << c.name;
        EXPECT_EQ(e.seams, 0) << c.name;
    }
}

TEST(Geometry, EllipseFillNeverLeavesItsOutlineNorLeavesASeam) {
    // The thin boxes leave hardly any inside: 3 by 2 has no room for fill at all, and 3 wide at
    // most one column.
    const RECT boxes[] = {{3, 4, 60, 30},   {10, 2, 17, 62}, {0, 0, 64, 64}, {5, 5, 8, 40},
                          {20, 20, 23, 22}, {1, 30, 63, 33}, {7, 9, 50, 51}};
    for (const RECT b : boxes) {
        Figure f(64);
        Ellipse(f.dc, b.left, b.top, b.right, b.bottom);
        const Enclosure e = Enclose(f, 64);
        EXPECT_EQ(e.spilled, 0) << b.left << "," << b.top << "," << b.right << "," << b.bottom;
        EXPECT_EQ(e.seams, 0) << b.left << "," << b.top << "," << b.right << "," << b.bottom;
    }
}

TEST(Geometry, SelfCrossingStarLeavesItsCentreEmpty) {
    Figure f;
    SelectObject(f.dc, GetStockObject(NULL_PEN));
    const POINT star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    Polygon(f.dc, star, 5);
    // On row 21 two edges lie to the right of x 20, at about 26 and 29: an even count, so outside.
    // On row 8 one edge does, near 22, so the tip fills.
    EXPECT_EQ(f.At(20, 21), kWhite) << "the centre is crossed twice";
    EXPECT_EQ(f.At(20, 8), kBlue) << "a point of the star";
    EXPECT_EQ(f.At(5, 15), kBlue);
}

TEST(Geometry, PolygonOutlineRunsThroughItsVertices) {
    Figure f;
    // Unlike Rectangle's right and bottom, these coordinates are drawn on: the square covers 10 to
    // 20 inclusive, so 20 is outline and 21 is the first column outside.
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
    // MoveTo returns the position it leaves, x in the low word: LineTo has moved on to (12, 8)
    // although that pixel stays undrawn.
    EXPECT_EQ(MoveTo(f.dc, 0, 0), MAKELONG(12, 8));
}

TEST(Geometry, DashedPenLeavesGapsInTheBackgroundColour) {
    Figure f;
    const HPEN dash = CreatePen(PS_DASH, 1, kRed);
    SelectObject(f.dc, dash);
    SetBkColor(f.dc, kBlue);
    MoveTo(f.dc, 0, 1);
    LineTo(f.dc, 40, 1);
    // MoveTo starts the second line, and its dashes, at x 0 again, so the gaps of both lines can
    // be compared by count.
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

// A dashed outline is one pattern, 18 pixels on and 6 off, running on round
// the figure from its start: the top-left corner of a box, the leftmost
// point of an ellipse, both clockwise on the screen.
TEST(Geometry, DashesRunOnRoundBoxesAndEllipses) {
    constexpr int kCentreX = 20, kCentreY = 16;
    // Where a pixel of the ring lies along it: from the box's top-left
    // corner, or by its direction from the centre.
    auto alongBox = [](int x, int y) {
        // The first and last column and row of the box drawn below. One round is 2 * (31 + 19) =
        // 100 pixels; (35, 10) lies at 31 + 4 = 35. Testing the top edge first gives both top
        // corners to it, so no pixel gets two places.
        constexpr int l = 4, t = 6, r = 35, b = 25;
        if (y == t) return double(x - l);
        if (x == r) return double(r - l + y - t);
        if (y == b) return double(r - l + b - t + r - x);
        return double(2 * (r - l) + b - t + b - y);
    };
    auto alongEllipse = [](int x, int y) {
        // Half a pixel is added to measure from pixel centres. Just above the leftmost point the
        // angle is near -pi, just below it near pi, and with y down it grows clockwise, so sorting
        // starts where the dashes start.
        return std::atan2(y + 0.5 - kCentreY, x + 0.5 - kCentreX);
    };
    struct Case {
        const char* what;
        BOOL (*draw)(HDC, int, int, int, int);
        double (*along)(int, int);
    } cases[] = {{"box", Rectangle, +alongBox}, {"ellipse", Ellipse, +alongEllipse}};
    for (const Case& c : cases) {
        Figure f;
        const HPEN dash = CreatePen(PS_DASH, 1, kRed);
        SelectObject(f.dc, dash);
        SelectObject(f.dc, GetStockObject(NULL_BRUSH));
        SetBkColor(f.dc, kBlue);
        c.draw(f.dc, 4, 6, 36, 26);
        std::vector<std::pair<double, COLORREF>> ring;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (f.At(x, y) != kWhite) ring.emplace_back(c.along(x, y), f.At(x, y));
        std::stable_sort(ring.begin(), ring.end(),
                         [](const auto& p, const auto& q) { return p.first < q.first; });
        ASSERT_GT(ring.size(), 60u) << c.what;
        // Pixels 0 to 17 are red, 18 to 23 blue, and 24 is red again; the box's 100 pixels end
        // four into a fifth dash.
        for (std::size_t k = 0; k < ring.size(); ++k)
            ASSERT_EQ(ring[k].second, k % 24 < 18 ? kRed : kBlue) << c.what << ", pixel " << k;
        SelectObject(f.dc, f.pen);
        SelectObject(f.dc, f.brush);
        DeleteObject(dash);
    }
}

TEST(Geometry, AnisotropicMappingScalesLogicalUnits) {
    Figure f;
    EXPECT_EQ(SetMapMode(f.dc, MM_ANISOTROPIC), MM_TEXT);
    // The mode comes first because the extents have no effect in MM_TEXT. They give 30 / 450 = 1 /
    // 15 pixel per unit across and 26 / 312 = 1 / 12 down, so (225, 156) becomes (15, 13).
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
    // Back to pixels before reading, as At goes through GetPixel, which takes logical coordinates.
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
    // One unit is 30000 pixels, so 1000 units is 30 million: far past 16 bits, and its square past
    // 32.
    SetViewportExt(f.dc, 30000, 30000);
    Ellipse(f.dc, -1000, -1000, 1000, 1000); // 60 million pixels across
    Rectangle(f.dc, -1000, -1000, 1000, 1000);
    // The long side lies on x + y = 0 and so passes through pixel (0, 0); the pixels checked
    // further in are outside the wedge and keep the rectangle's blue.
    const POINT wedge[] = {{-1000, -1000}, {1000, -1000}, {-1000, 1000}};
    Polygon(f.dc, wedge, 3);
    const Canvas source(4, 4);
    // The white source makes SRCINVERT flip each colour bit: blue turns yellow, red turns cyan.
    StretchBlt(f.dc, -1000, -1000, 2000, 2000, source.dc, 0, 0, 4, 4, SRCINVERT);
    SetMapMode(f.dc, MM_TEXT);
    EXPECT_EQ(f.At(20, 20), kWhite ^ kBlue) << "filled, then inverted by white";
    EXPECT_EQ(f.At(39, 39), kWhite ^ kBlue);
    EXPECT_EQ(f.At(0, 0), kWhite ^ kRed) << "the wedge's long side";
}

} // namespace
