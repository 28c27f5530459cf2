// Previews and commits as pixels: what the edit window shows while a gesture
// goes on, and what the depth canvas holds once it ends.
#include "common/globals.h"
#include "editor/child.h"
#include "editor/gestures.h"
#include "editor/miscmain.h"
#include "platform/kernel/seam.h"
#include "tests/shell/drawing.h"
#include <cstring>
#include <set>

namespace {

using platform::seam::ReadSurface;
using platform::seam::Surface;
using test::Drawing;
using test::Grey;

// Upright stripes of greys, so that a wrong place or a stale pixel shows.
void StripeCanvas() {
    // Forty stripes, with greys from 60 to 177 in steps of 3. None of them is 51, the grey the
    // text tests expect, so text differs from whatever stripe it covers.
    for (short x = 0; x < 640; x += 16) {
        const BYTE grey = static_cast<BYTE>(60 + (x / 16) * 3);
        test::FillBitmap(bmptmp, {x, 0, static_cast<short>(x + 16), 480}, RGB(grey, grey, grey));
    }
    InvalidateRect(ChldWnd->hWnd, nullptr, FALSE);
    platform::seam::PumpUntilIdle();
}

// The window's pixels that differ from the canvas they show, as a box.
struct Differences {
    // The limits start out of reach on the wrong side, so the first differing pixel sets all four.
    // With no difference, count is 0 and the box means nothing.
    int count = 0, red = 0;
    int left = 9999, top = 9999, right = -1, bottom = -1; // inclusive
};

// Window pixel (x, y) shows canvas pixel (x + relx, y + rely), so the comparison holds for a
// scrolled view too.
Differences Compare(const Surface& window, const test::Pixels& canvas) {
    Differences d;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            if (window.at(x, y) == canvas.at(x + relx, y + rely)) continue;
            ++d.count;
            d.red += window.at(x, y) == 0xFF0000u;
            d.left = std::min(d.left, x), d.right = std::max(d.right, x);
            d.top = std::min(d.top, y), d.bottom = std::max(d.bottom, y);
        }
    return d;
}

// The outline, and nothing else, fills the box: each of its sides shows.
void ExpectOutlineFills(const Differences& d, int left, int top, int right, int bottom,
                        const std::string& what) {
    EXPECT_GT(d.red, 0) << what << ": a dashed red outline";
    // The box spans all differing pixels. A trace left outside the outline would widen it and fail
    // here.
    EXPECT_EQ(d.left, left) << what;
    EXPECT_EQ(d.top, top) << what;
    EXPECT_EQ(d.right, right) << what;
    EXPECT_EQ(d.bottom, bottom) << what;
}

// Ovals and boxes grow around the press point: from (200, 150) to (260, 190) is 60 and 40 each
// way, so 140..259 by 110..189 with the far edge left out. The cut box has the press point as its
// corner instead. It comes last because its outline must still be there at the end.
TEST_F(Drawing, OutlinesGrowFromTheCentreAndLeaveNoTrace) {
    StripeCanvas();
    const test::Pixels striped = test::ReadBitmap(bmptmp);
    for (int tool : {toolOval, toolBox, toolCross}) {
        // Read again for each tool, because the release of the tool before has drawn its shape
        // into the canvas.
        const test::Pixels canvas = test::ReadBitmap(bmptmp);
        const std::string what = tool == toolOval ? "oval" : tool == toolBox ? "box" : "cut box";
        PressButton(tool);
        Press(200, 150);
        Pump();
        Drag(260, 190);
        Pump();
        if (tool == toolCross)
            ExpectOutlineFills(Compare(ReadSurface(Edit()), canvas), 200, 150, 259, 189, what);
        else
            ExpectOutlineFills(Compare(ReadSurface(Edit()), canvas), 140, 110, 259, 189, what);
        // two moves before one paint: the first outline goes all the same
        Drag(205, 152);
        // The second move comes while the outline for the first is still unpainted.
        Drag(215, 158);
        Pump();
        if (tool == toolCross)
            ExpectOutlineFills(Compare(ReadSurface(Edit()), canvas), 200, 150, 214, 157, what);
        else
            ExpectOutlineFills(Compare(ReadSurface(Edit()), canvas), 185, 142, 214, 157, what);
        EXPECT_EQ(test::ReadBitmap(bmptmp).rgb, canvas.rgb) << what << ": a preview draws no depth";
        Release(215, 158);
        Pump();
    }
    // the cut box's outline stays on the window; the shapes are in the canvas
    const test::Pixels drawn = test::ReadBitmap(bmptmp);
    // The oval and the box were both centred here, so the stripe must be covered.
    EXPECT_NE(drawn.at(200, 150), striped.at(200, 150));
    ExpectOutlineFills(Compare(ReadSurface(Edit()), drawn), 200, 150, 214, 157, "cut box kept");
}

TEST_F(Drawing, PolygonSidesThenHatchThenLevelsAroundTheCentre) {
    test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(40, 40, 40));
    PressButton(toolPoly);
    // Counts the white pixels of the finished sides. The canvas is an even grey of 40, so nothing
    // else in it is white.
    auto whites = [] {
        int n = 0;
        for (std::uint32_t p : test::ReadBitmap(bmptmp).rgb)
            n += p == test::kWhite;
        return n;
    };
    Press(100, 100);
    Drag(300, 120);
    Pump();
    EXPECT_GT(Compare(ReadSurface(Edit()), test::ReadBitmap(bmptmp)).red, 0) << "the rubber band";
    EXPECT_EQ(whites(), 0) << "a side being dragged is not in the canvas";
    Release(300, 120);
    Pump();
    // The side runs 200 across and 20 down and takes one pixel for each step of the longer way, so
    // 200. Its end point (300, 120) is still background.
    EXPECT_EQ(whites(), 200) << "one pixel a step, the vertex left to the next side";
    EXPECT_EQ(test::ReadBitmap(bmptmp).at(100, 100), test::kWhite);
    EXPECT_EQ(test::ReadBitmap(bmptmp).at(300, 120), 0x282828u);
    Press(300, 120);
    Drag(200, 300);
    Release(200, 300);
    Pump();
    // The second side goes 100 across and 180 down, which adds 180 to the 200.
    EXPECT_EQ(whites(), 380);
    Press(200, 300);
    // One pixel off the first vertex is near enough to close the polygon, which now waits for a
    // click on its centre.
    Drag(101, 101);
    Release(101, 101);
    Pump();
    EXPECT_EQ(drawcenter, 1);
    EXPECT_EQ(whites(), 380) << "the closing side is not written";
    // hatched on the window only: cross lines every 8 pixels over white
    const Surface hatched = ReadSurface(Edit());
    EXPECT_EQ(hatched.at(100, 100), test::kBlack) << "the default pen";
    // The hatch lines lie on multiples of 8. As 200 is one, (200, 201) and (201, 200) are on a
    // line, while (201, 201) is between them.
    EXPECT_EQ(hatched.at(201, 201), test::kWhite);
    const int hatch = Grey(hatched.at(200, 201));
    EXPECT_NE(hatch, 40);
    EXPECT_EQ(Grey(hatched.at(201, 200)), hatch);
    // the centre click fills the levels around it, covering sides and hatch
    Press(200, 170);
    Pump();
    Release(200, 170);
    const test::Pixels filled = test::ReadBitmap(bmptmp);
    // Five levels, 8 apart, from 51 at the rim to 19 around the clicked point.
    EXPECT_EQ(Grey(filled.at(200, 170)), 19);
    EXPECT_EQ(Grey(filled.at(110, 102)), 51);
    // The 40 is the untouched background. White is not in the set, so a leftover of a side fails
    // the loop below.
    const std::set<int> allowed = {40, 51, 43, 35, 27, 19};
    for (std::uint32_t p : filled.rgb)
        ASSERT_TRUE(allowed.count(Grey(p))) << std::hex << p;
    // With no difference left, the hatch and the outline are gone from the window as well.
    EXPECT_EQ(Compare(ReadSurface(Edit()), filled).count, 0);
}

// With three levels, level i is the square shrunk to i/3 about the clicked point and turned by 15
// degrees for each level inward. The corners of the full square are 70.7 from the centre, so those
// of level 2 are 47 away and those of level 1 are 23.6.
TEST_F(Drawing, PolygonLevelsTurnAboutTheClickedCentre) {
    // Set before the centre is clicked, as that click draws the levels. They fall by 13 each.
    step = 3, angle = 15; // greys 51, 38, 25
    PressButton(toolPoly);
    Gesture({{200, 100}, {300, 100}});
    Gesture({{300, 100}, {300, 200}});
    Gesture({{300, 200}, {200, 200}});
    // Ends one pixel off the start, which closes the square.
    Gesture({{200, 200}, {201, 99}});
    Press(250, 150);
    Pump();
    const test::Pixels p = test::ReadBitmap(bmptmp);
    EXPECT_EQ(Grey(p.at(250, 150)), 25);
    // level 2 has its corner at -30 degrees, 47 from the centre: (290, 126)
    EXPECT_EQ(Grey(p.at(287, 128)), 38);
    EXPECT_EQ(Grey(p.at(283, 112)), 51) << "unturned it would lie here";
    // level 1 has its corner at -15 degrees, 23.6 away: (272, 143)
    EXPECT_EQ(Grey(p.at(270, 145)), 25);
    EXPECT_EQ(Grey(p.at(266, 133)), 38) << "unturned it would lie here";
    // Both ends are included: the square has to be covered up to its edges, with no gap and no
    // white side left.
    for (int y = 100; y <= 200; ++y)
        for (int x = 200; x <= 300; ++x)
            ASSERT_TRUE(Grey(p.at(x, y)) == 51 || Grey(p.at(x, y)) == 38 || Grey(p.at(x, y)) == 25)
                << x << "," << y;
    // One pixel beyond each side, the canvas is still black.
    for (const POINT outside : {POINT{199, 150}, POINT{301, 150}, POINT{250, 99}, POINT{250, 201}})
        EXPECT_EQ(Grey(p.at(outside.x, outside.y)), 0);
}

// A text typed into the "Text Box" dialog and accepted, after a click with
// the text tool: the text is pending.
struct PendingText {
    // The answers are set up in the initializer list, before the body clicks, because that click
    // opens the dialog they are for.
    PendingText(Drawing& d, const char* t) : answers(t, true) {
        PressButton(toolText);
        d.Press(50, 50);
        d.Release(50, 50);
    }
    // A member, so it lives as long as the pending text. The empty-text test needs it for a second
    // dialog.
    test::TextBoxAnswers answers;
};

// The pixels of a rectangle of the window or of the canvas.
std::vector<std::uint32_t> Area(const Surface& s, RECT r) {
    // Row by row, with the right and bottom edges left out. The overload below keeps the same
    // order, so the two results can be compared directly.
    std::vector<std::uint32_t> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            out.push_back(s.at(x, y));
    return out;
}
// Takes a rectangle in window coordinates; dx and dy, the scroll offsets, move it onto the canvas.
std::vector<std::uint32_t> Area(const test::Pixels& p, RECT r, int dx, int dy) {
    std::vector<std::uint32_t> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            out.push_back(p.at(x + dx, y + dy));
    return out;
}

RECT Centred(int x, int y) {
    // The right edge is the left one plus the full width, not x plus half of it, so an odd size
    // loses no pixel: with markx 41 and x 100 the text spans 80 to 121.
    return RECT{static_cast<short>(x - markx / 2), static_cast<short>(y - marky / 2),
                static_cast<short>(x - markx / 2 + markx),
                static_cast<short>(y - marky / 2 + marky)};
}

// drawtext goes from 1, text pending, to 2 while the pointer carries it, and back to 0 once it is
// placed. Until then the text is only on the window, and the canvas under it must reappear as it
// moves on.
TEST_F(Drawing, TextFollowsThePointerCarryingTheCanvasAndStaysWhereLastShown) {
    StripeCanvas();
    SetClientSize(500, 400); // a smaller view, which scrolls
    // The offsets are set directly, so the window has to be invalidated to show the scrolled view.
    relx = 30, rely = 20;
    InvalidateRect(Edit(), nullptr, FALSE);
    Pump();
    const test::Pixels canvas = test::ReadBitmap(bmptmp);
    const PendingText pending(*this, "Kavelo");
    ASSERT_EQ(drawtext, 1);
    Press(40, 100);
    Pump();
    ASSERT_EQ(relx, 30) << "the view stays scrolled";
    EXPECT_EQ(drawtext, 2);
    // The size comes from the paint, so it can be checked, and Centred used, only after the pump.
    ASSERT_GT(markx, 40);
    ASSERT_GT(marky, 10);
    // the text's ink where it is shown, and the canvas all round it
    auto inkAt = [&](int x, int y, const char* what) {
        const Surface s = ReadSurface(Edit());
        const RECT r = Centred(x, y);
        int ink = 0;
        for (int j = 0; j < s.height; ++j)
            for (int i = 0; i < s.width; ++i) {
                // Inside the text's rectangle a pixel is either canvas or ink of grey 51, and
                // outside it only canvas. That makes the text transparent and shows any trace at
                // an earlier place.
                const bool inside = i >= r.left && i < r.right && j >= r.top && j < r.bottom;
                const bool same = s.at(i, j) == canvas.at(i + relx, j + rely);
                if (inside && !same) {
                    EXPECT_EQ(Grey(s.at(i, j)), 51) << what << " " << i << "," << j;
                    ++ink;
                }
                if (!inside) {
                    EXPECT_TRUE(same) << what << " " << i << "," << j;
                }
            }
        return ink;
    };
    // before the paint measures it, the text's place is not known: it is
    // shown whole all the same
    const int first = inkAt(40, 100, "first");
    EXPECT_GT(first, 50);
    Drag(300, 200);
    Pump();
    // An equal amount of ink means that no part was lost or drawn twice on the way.
    EXPECT_EQ(inkAt(300, 200, "moved"), first);
    // Read before the release, to compare the canvas with what the user last saw.
    const std::vector<std::uint32_t> shown = Area(ReadSurface(Edit()), Centred(300, 200));
    const RECT placed = Centred(300, 200);
    Release(300, 200);
    Pump();
    EXPECT_EQ(drawtext, 0);
    EXPECT_EQ(bmptxt, 0);
    const test::Pixels after = test::ReadBitmap(bmptmp);
    EXPECT_EQ(Area(after, placed, relx, rely), shown) << "the canvas got what was shown";
    // Counted over the whole canvas, so that a stray write in the part scrolled out of view is
    // found too.
    int changed = 0;
    for (std::size_t i = 0; i < after.rgb.size(); ++i)
        changed += after.rgb[i] != canvas.rgb[i];
    int ink = 0;
    for (std::uint32_t p : shown)
        ink += Grey(p) == 51;
    EXPECT_EQ(changed, ink) << "nothing else changed";
    EXPECT_EQ(Compare(ReadSurface(Edit()), after).count, 0);
}

// An empty text still has to go through press, drag and release, and must leave neither a bitmap
// nor a changed pixel. Its state has to return to 0, or the last click would not open the dialog
// again.
TEST_F(Drawing, AnEmptyTextPlacesNothingAndTheNextClickAsksAgain) {
    test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(90, 90, 90));
    const test::Pixels before = test::ReadBitmap(bmptmp);
    const PendingText pending(*this, "");
    ASSERT_EQ(drawtext, 1);
    Press(100, 100);
    Pump();
    Drag(120, 110);
    Pump();
    Release(120, 110);
    Pump();
    EXPECT_EQ(drawtext, 0);
    EXPECT_EQ(bmptxt, 0);
    EXPECT_EQ(test::ReadBitmap(bmptmp).rgb, before.rgb);
    Press(200, 200);
    Release(200, 200);
    EXPECT_EQ(drawtext, 1) << "the text box again";
}

TEST_F(Drawing, AClickBeforeAnyPaintStillPlacesTheTextAtTheTopLevelInWhite) {
    ary = 255;
    const PendingText pending(*this, "W");
    Press(100, 100);
    // The release follows without a pump in between, so placing the text cannot rely on a size
    // left by a paint.
    Release(100, 100); // no paint has measured the text yet
    Pump();
    const test::Pixels p = test::ReadBitmap(bmptmp);
    int white = 0, left = 999, right = -1;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const int g = Grey(p.at(x, y));
            // On a black canvas the top level must come out as exactly 255, with no other grey at
            // the letter's edges.
            ASSERT_TRUE(g == 0 || g == 255) << x << "," << y;
            if (g == 255) ++white, left = std::min(left, x), right = std::max(right, x);
        }
    EXPECT_GT(white, 20);
    // The ink need not lie quite in the middle of its cell, hence the two pixels of tolerance.
    EXPECT_LE(std::abs((left + right) / 2 - 100), 2) << "centred on the click";
}

TEST_F(Drawing, APastedItemFollowsThePointerAndIsPlacedUnchanged) {
    StripeCanvas();
    SetClientSize(500, 400); // a smaller view, which scrolls
    relx = 8, rely = 4;
    InvalidateRect(Edit(), nullptr, FALSE);
    Pump();
    const test::Pixels canvas = test::ReadBitmap(bmptmp);
    // as "Paste from Clipboard" leaves it: the item, its size, no place yet
    bmptxt = CreateBitmap(20, 10, 1, 8, nullptr);
    // Two halves of different greys, so that a shifted or mirrored copy shows.
    test::FillBitmap(bmptxt, {0, 0, 10, 10}, RGB(7, 7, 7));
    test::FillBitmap(bmptxt, {10, 0, 20, 10}, RGB(250, 250, 250));
    PressButton(toolCross);
    // The item shares markx, marky and bmptxt with the text tool; pastebmp tells that a paste is
    // pending.
    pastebmp = 1, markx = 20, marky = 10, edgex = edgey = 0;
    Press(100, 100);
    Pump();
    Surface s = ReadSurface(Edit());
    // Centred on the pointer, the 20 by 10 item has its first pixel at (90, 95) and its last at
    // (109, 104).
    EXPECT_EQ(s.at(90, 95), 0x070707u);
    EXPECT_EQ(s.at(109, 104), 0xFAFAFAu);
    Drag(150, 120);
    Pump();
    s = ReadSurface(Edit());
    EXPECT_EQ(s.at(90, 95), canvas.at(90 + relx, 95 + rely)) << "restored";
    EXPECT_EQ(s.at(140, 115), 0x070707u);
    Release(150, 120);
    Pump();
    ASSERT_EQ(relx, 8) << "the view stays scrolled";
    EXPECT_EQ(pastebmp, 0);
    EXPECT_EQ(bmptxt, 0);
    const test::Pixels after = test::ReadBitmap(bmptmp);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // Back from canvas to window coordinates, in which the item was dropped: 150 - 10 =
            // 140 and 120 - 5 = 115.
            const int wx = x - relx, wy = y - rely;
            const bool item = wx >= 140 && wx < 160 && wy >= 115 && wy < 125;
            // The halves meet at 140 + 10 = 150, and everything around the item must be the old
            // canvas.
            const std::uint32_t want = !item ? canvas.at(x, y) : wx < 150 ? 0x070707u : 0xFAFAFAu;
            ASSERT_EQ(after.at(x, y), want) << x << "," << y;
        }
    EXPECT_EQ(Compare(ReadSurface(Edit()), after).count, 0);
}

} // namespace

namespace {

TEST_F(Drawing, APolygonWithoutRoomForItsPointsEndsTheProgramAndKeepsTheCanvas) {
    PressButton(toolPoly);
    Gesture({{100, 100}, {200, 100}});
    Gesture({{200, 100}, {150, 200}});
    Gesture({{150, 200}, {100, 101}});
    // Closes the triangle, so that the next press asks for the levels and with them for memory.
    ASSERT_EQ(drawcenter, 1);
    const test::Pixels before = test::ReadBitmap(bmptmp);
    platform::seam::SetLocalHeapSize(8); // too small for three points
    // Queued before the press, because the message box waits for its answer inside that call.
    platform::seam::AnswerNextMessageBox(IDOK);
    Press(150, 140);
    Pump();
    // Put back before the first ASSERT, which leaves the test on failure and would hand the tiny
    // heap on to later tests.
    platform::seam::SetLocalHeapSize(platform::seam::kLocalHeapSize);
    // ASSERT and not EXPECT, since the next line reads the first entry.
    ASSERT_EQ(platform::seam::MessageBoxesShown().size(), 1u);
    const platform::seam::ShownMessageBox& box = platform::seam::MessageBoxesShown()[0];
    EXPECT_EQ(box.text, "Out of Memory");
    EXPECT_EQ(box.caption, "");
    EXPECT_EQ(box.style & MB_ICONSTOP, MB_ICONSTOP);
    // The program asked to quit with exit code 1.
    EXPECT_EQ(platform::seam::TakeQuit(), 1);
    // The points are dropped, so no half-finished polygon remains.
    EXPECT_EQ(pnum, 0);
    EXPECT_EQ(test::ReadBitmap(bmptmp).rgb, before.rgb);
}

} // namespace
