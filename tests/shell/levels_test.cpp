// The height levels: the geometry of ovals, boxes and polygons, and what
// their commits leave in the depth canvas.
#include "common/globals.h"
#include "editor/miscmain.h"
#include "editor/paint.h"
#include "tests/shell/drawing.h"
#include <cmath>
#include <set>

namespace {

using test::Drawing;
using test::Grey;

// The expected numbers follow from half the width and half the height, with fractions dropped. For
// (100, 100, 300, 200) the halves are 100 and 50: the radius is sqrt(12500) = 111.8, so 111; the
// angle is atan(50 / 100); the colour step is (50 - 10) / 5 = 8; and the radius step is 111 / 5 =
// 22. A radius smaller than the step count would give a radius step of 0, and 1 is expected
// instead.
TEST(Levels, InitdrawAndItsLevelRectangles) {
    struct Case {
        RECT r;
        short ary, ary1, step;
        OBJINFO want;
    } cases[] = {
        {{100, 100, 300, 200}, 50, 10, 5, {111, 200, 150, 8, 22, std::atan(0.5f)}},
        {{100, 100, 114, 114}, 50, 10, 5, {9, 107, 107, 8, 1, std::atan(1.0f)}},
        {{100, 100, 300, 200}, 10, 50, 5, {111, 200, 150, -8, 22, std::atan(0.5f)}},
        {{10, 10, 16, 14}, 50, 10, 5, {3, 13, 12, 8, 1, std::atan(4.0f / 6)}}, // step 1
        {{0, 0, 44, 44}, 255, 0, 32, {31, 22, 22, 7, 1, std::atan(1.0f)}},     // step 1
        {{40, 40, 40, 40}, 50, 10, 5, {0, 40, 40, 8, 1, 1.5707964f}},          // no size
        {{-50, 20, -30, 20}, 50, 10, 5, {10, -40, 20, 8, 2, 0.0f}},            // no height
        {{30, 20, 30, 60}, 50, 10, 5, {20, 30, 40, 8, 4, 1.5707964f}},         // no width
    };
    for (const Case& c : cases) {
        // initdraw takes only the rectangle as an argument; the two heights and the number of
        // levels reach it through these globals, so they must be set before the call.
        ary = c.ary, ary1 = c.ary1, step = c.step;
        const OBJINFO o = initdraw(c.r);
        EXPECT_EQ(o.radius, c.want.radius) << c.r.left << "," << c.r.top;
        EXPECT_EQ(o.centerx, c.want.centerx) << c.r.left << "," << c.r.top;
        EXPECT_EQ(o.centery, c.want.centery) << c.r.left << "," << c.r.top;
        EXPECT_EQ(o.colorstep, c.want.colorstep) << c.r.left << "," << c.r.top;
        EXPECT_EQ(o.radiusstep, c.want.radiusstep) << c.r.left << "," << c.r.top;
        EXPECT_FLOAT_EQ(o.theta, c.want.theta) << c.r.left << "," << c.r.top;
    }
    // Set again so that the level rectangles do not depend on which case of the table ran last.
    ary = 50, ary1 = 10, step = 5;
    const OBJINFO o = initdraw({100, 100, 300, 200});
    // Each level keeps the angle of the whole shape and only shortens the radius. Radius 89
    // reaches 89 * cos = 79.6 across and 89 * sin = 39.8 down, cut to 79 and 39, which gives 121
    // to 279 and 111 to 189. Radius 0 falls together into the centre.
    struct Level {
        short rad;
        RECT want;
    } levels[] = {{111, {101, 101, 299, 199}}, {89, {121, 111, 279, 189}},
                  {67, {141, 121, 259, 179}},  {45, {160, 130, 240, 170}},
                  {23, {180, 140, 220, 160}},  {0, {200, 150, 200, 150}}};
    for (const Level& l : levels) {
        test::ExpectRect(findradius(o, l.rad), l.want, std::to_string(l.rad));
    }
}

// The first angle lies in -90 to 90 and gives the value, while the second only tells the right
// half from the left. The last case shows this with a pair that does not agree: -10 with 100 gives
// -180 + 10 = -170, not -100.
TEST(Levels, RealAngleIsTheDirectionOfTheVertex) {
    struct Case {
        float a, b;
        double want;
    } cases[] = {
        {-45, 135, -135}, {45, 135, 135}, {-45, 45, -45}, {30, 60, 30},
        {0, 180, 180},    {-90, 90, -90}, {0, 0, 0},      {-10, 100, -170},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(find_real_angle(c.a, c.b), c.want) << c.a << "," << c.b;
}

TEST(Levels, PolygonLevelsScaleAndTurnAboutTheCentre) {
    // CreatePoints reads its polygon from globals: the number of levels, the centre in oldx and
    // oldy, and the pnum vertices in last. Level 3 of 3 is therefore full size.
    step = 3;
    oldx = 100, oldy = 200;
    pnum = 4;
    last[0] = {140, 200}; // east, 40 away
    last[1] = {69, 187};  // west and up
    last[2] = {100, 200}; // the centre itself
    last[3] = {104, 277}; // south
    struct Case {
        short level, turn;
        POINT want[4];
    } cases[] = {
        // the polygon itself
        {3, 0, {{140, 200}, {69, 187}, {100, 200}, {104, 277}}},
        // 2/3 and 15 degrees clockwise on the screen: east moves down
        {2, 15, {{125, 206}, {82, 186}, {100, 200}, {89, 250}}},
        {1, 30, {{111, 206}, {93, 191}, {100, 200}, {88, 222}}},
        {2, 0, {{126, 200}, {79, 191}, {100, 200}, {102, 251}}},
        {3, -100, {{93, 160}, {92, 232}, {100, 200}, {175, 182}}},
    };
    // East at level 2 turned by 15 lies 40 * 2 / 3 = 26.67 from the centre, so 25.76 across and
    // 6.90 down, which becomes (125, 206). Fractions go after the centre is added: west at level 2
    // without a turn is 100 - 20.67 = 79.33, hence 79 and not 80. The vertex on the centre has no
    // direction and must stay where it is at every level.
    for (const Case& c : cases) {
        POINT got[4];
        CreatePoints(got, c.level, c.turn);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(got[k].x, c.want[k].x) << c.level << "/" << c.turn << " vertex " << k;
            EXPECT_EQ(got[k].y, c.want[k].y) << c.level << "/" << c.turn << " vertex " << k;
        }
    }
}

TEST(Levels, GreysPastEitherEndAreClamped) {
    EXPECT_EQ(LevelGrey(256), 255);
    EXPECT_EQ(LevelGrey(-13), 0);
    EXPECT_EQ(LevelGrey(0), 0);
    EXPECT_EQ(LevelGrey(137), 137);
}

} // namespace

namespace {

// Greys along a row (or column) of the canvas: runs of [from, to] in one grey.
struct Run {
    int from, to, grey;
};

enum class Along { Row, Column };

// Pixels between two runs are not checked, so the runs must adjoin where a whole line matters. A
// failed ASSERT leaves only this helper: the first wrong pixel ends this line, and the calling
// test goes on to its next one.
void ExpectLine(Along along, int at, std::initializer_list<Run> runs, const char* what) {
    const test::Pixels canvas = test::ReadBitmap(bmptmp);
    for (const Run& r : runs)
        for (int i = r.from; i <= r.to; ++i) {
            const int x = along == Along::Row ? i : at, y = along == Along::Row ? at : i;
            ASSERT_EQ(Grey(canvas.at(x, y)), r.grey) << what << ": " << x << "," << y;
        }
}

// The commit of a drag from the centre (200, 150) to (300, 200): the
// rectangle (100, 100, 300, 200), five levels of radius 111, 89, 67, 45, 23.
void DrawFromTheCentre(Drawing& d, int tool) {
    // The caller sets the heights first, since the greys of the levels come from them.
    PressButton(tool);
    d.Gesture({{200, 150}, {260, 180}, {300, 200}});
}

TEST_F(Drawing, OvalAndBoxLevelsFallByTheColourStep) {
    struct Case {
        const char* what;
        int tool;
        short ary, ary1;
        int grey[5]; // outermost first
    } cases[] = {
        {"oval", toolOval, 50, 10, {51, 43, 35, 27, 19}},
        {"box", toolBox, 50, 10, {51, 43, 35, 27, 19}},
        {"rising oval", toolOval, 10, 50, {11, 19, 27, 35, 43}},
        {"oval at the top level", toolOval, 255, 10, {255, 207, 158, 109, 60}},
    };
    // The canvas is blackened for each case because the oval and the box expect the same greys
    // along these lines; a box that drew nothing would otherwise pass on the oval's pixels.
    for (const Case& c : cases) {
        test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(0, 0, 0));
        ary = c.ary, ary1 = c.ary1;
        DrawFromTheCentre(*this, c.tool);
        const int* g = c.grey;
        // The outermost grey is one above the first height, and each level inwards subtracts the
        // colour step: 51, 43, 35, 27, 19. With 255 and 10 the step is 49, so the outermost 256 is
        // clamped to 255 while the next is 256 - 49 = 207. The right and bottom edges of a level's
        // rectangle are not painted: the outer one ends at 299, and its last pixel is 298.
        ExpectLine(Along::Row, 150,
                   {{95, 100, 0},
                    {101, 120, g[0]},
                    {121, 140, g[1]},
                    {141, 159, g[2]},
                    {160, 179, g[3]},
                    {180, 219, g[4]},
                    {220, 239, g[3]},
                    {240, 258, g[2]},
                    {259, 278, g[1]},
                    {279, 298, g[0]},
                    {299, 305, 0}},
                   c.what);
        ExpectLine(Along::Column, 200,
                   {{95, 100, 0},
                    {101, 110, g[0]},
                    {111, 120, g[1]},
                    {121, 129, g[2]},
                    {130, 139, g[3]},
                    {140, 159, g[4]},
                    {160, 169, g[3]},
                    {170, 178, g[2]},
                    {179, 188, g[1]},
                    {189, 198, g[0]},
                    {199, 205, 0}},
                   c.what);
    }
}

TEST_F(Drawing, ASmallBoxDrawsOneLevelPerPixelOfRadiusAndClampsItsGreys) {
    ary = 100, ary1 = 10; // a colour step of 18: 101, 83, 65, 47, 29, 11, then below 0
    PressButton(toolBox);
    Gesture({{107, 107}, {114, 114}}); // radius 9: nine levels, the last of no size
    // Levels are painted from the outside in, and the later one covers the earlier. Radius 7 and 6
    // both reach 4 pixels (4.95 and 4.24), so 65 is hidden by 47; radius 4 and 3 both reach 2
    // (2.83 and 2.12), so 11 is hidden by the clamped 0.
    ExpectLine(Along::Row, 107,
               {{100, 100, 0},
                {101, 101, 101},
                {102, 102, 83},
                {103, 103, 47}, // radius 6 has the rectangle of radius 7
                {104, 104, 29},
                {105, 108, 0}, // radius 3 and 2 at -7 and -25, not wrapped round
                {109, 109, 29},
                {110, 110, 47},
                {111, 111, 83},
                {112, 112, 101},
                {113, 113, 0}},
               "box of radius 9");
}

TEST_F(Drawing, AShapeLandsInTheCanvasWhereTheScrolledViewShowsIt) {
    SetClientSize(500, 400); // a smaller view, which scrolls
    relx = 100, rely = 50;
    // Lets the view repaint at its new scroll position before the drag begins.
    InvalidateRect(Edit(), nullptr, FALSE);
    Pump();
    PressButton(toolOval);
    // radius 25, five times its step of 5: the innermost level holds the centre
    Gesture({{60, 60}, {80, 75}});
    const test::Pixels p = test::ReadBitmap(bmptmp);
    // The press at (60, 60) in the view plus the scroll of (100, 50) is (160, 110) in the canvas.
    // The second check is the same point without the scroll, which lies outside the shape and must
    // stay black.
    EXPECT_EQ(Grey(p.at(160, 110)), 19);
    EXPECT_EQ(Grey(p.at(60, 60)), 0);
}

TEST_F(Drawing, AShapeWithoutWidthOrHeightDrawsNothing) {
    // A grey background rather than black, so that a stray black fill would show as well.
    test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(90, 90, 90));
    const test::Pixels before = test::ReadBitmap(bmptmp);
    struct Case {
        int tool;
        POINT to;
    } cases[] = {{toolOval, {200, 150}},
                 {toolBox, {200, 150}}, // press and release
                 {toolOval, {200, 190}},
                 {toolBox, {240, 150}}};
    for (const Case& c : cases) {
        PressButton(c.tool);
        Gesture({{200, 150}, c.to});
        EXPECT_EQ(object, 0);
        // The whole canvas is compared, so a single changed pixel anywhere fails. The snapshot can
        // serve all four cases because none of them may leave a mark.
        EXPECT_EQ(test::ReadBitmap(bmptmp).rgb, before.rgb) << c.to.x << "," << c.to.y;
    }
}

} // namespace
