// The "Edit" menu: the cut/copy box to the desktop's clipboard and back.
#include "common/globals.h"
#include "editor/miscmain.h"
#include "images/clipboard_bitmap.h"
#include "resources/menu.h"
#include "tests/shell/program.h"

namespace {

using platform::seam::ClipboardPicture;
using platform::seam::PutOnClipboard;
using platform::seam::PutPictureOnClipboard;
using platform::seam::Surface;
using test::Program;

// Squares of 8 x 8 pixels, each a grey of its own (as far as 256 go).
void Checker(HBITMAP canvas) {
    for (short y = 0; y < 480; y += 8)
        for (short x = 0; x < 640; x += 8) {
            // The square at (8, 8) gets 7 + 13 = 20. Neighbours differ by 7 across and 13 down
            // (modulo 256), so a copy taken one square off shows up.
            const BYTE grey = static_cast<BYTE>((x / 8 * 7 + y / 8 * 13) % 256);
            test::FillBitmap(canvas, {x, y, static_cast<short>(x + 8), static_cast<short>(y + 8)},
                             RGB(grey, grey, grey));
        }
}

// The pixels of a bitmap's `area`, as another program would see them.
Surface Part(const test::Pixels& bitmap, RECT area) {
    // Right and bottom edges are left out: {10, 20, 110, 70} gives 100 x 50 pixels, stored row by
    // row from the top.
    Surface part{area.right - area.left, area.bottom - area.top, {}};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            part.pixels.push_back(bitmap.at(x, y));
    return part;
}

bool Same(const Surface& a, const Surface& b) {
    // The sizes count too, since a 2 x 3 and a 3 x 2 picture can hold the same list of pixels.
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

class Clipboard : public Program {
  protected:
    void SetUp() override {
        Program::SetUp();
        Checker(bmptmp);
        depthChanged = 0;
        PutOnClipboard("", "");
    }
    void TearDown() override {
        // Let go here rather than in the test that holds it, so that the next test finds the
        // clipboard free even after a failed assertion.
        platform::seam::HoldClipboardElsewhere(false);
        Program::TearDown();
    }
};

TEST_F(Clipboard, CopyAndCutTakeTheCanvasUnderTheBoxInTheScrolledView) {
    struct Case {
        bool cut;
        int tool;
        short relx, rely;
    };
    const RECT box{10, 20, 110, 70};
    // Both tools and both commands appear with and without a scrolled view, though not in every
    // combination.
    for (const Case c : {Case{false, toolCross, 0, 0}, Case{false, toolNone, 100, 50},
                         Case{true, toolCross, 100, 50}, Case{true, toolNone, 0, 0}}) {
        // An earlier case may have cut a hole in the canvas and raised depthChanged, so each case
        // starts afresh.
        Checker(bmptmp);
        depthChanged = 0;
        PressButton(c.tool);
        relx = c.relx;
        rely = c.rely;
        CutRect = box;
        const test::Pixels before = test::ReadBitmap(bmptmp);
        // The box is in window coordinates and the canvas is scrolled beneath it: at 100, 50 the
        // box {10, 20, 110, 70} covers {110, 70, 210, 120} of the canvas.
        const RECT under{
            static_cast<short>(box.left + c.relx), static_cast<short>(box.top + c.rely),
            static_cast<short>(box.right + c.relx), static_cast<short>(box.bottom + c.rely)};
        Command(c.cut ? IDM_CUT : IDM_COPY);

        const std::string name = std::string(c.cut ? "cut" : "copy") + " at " +
                                 std::to_string(c.relx) + ", " + std::to_string(c.rely);
        EXPECT_TRUE(Same(ClipboardPicture("image/png"), Part(before, under))) << name;
        EXPECT_TRUE(Same(ClipboardPicture("image/bmp"), Part(before, under))) << name;
        EXPECT_EQ(CutRect.right - CutRect.left, 0) << name << ": the box goes";
        const test::Pixels after = test::ReadBitmap(bmptmp);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool inside =
                    x >= under.left && x < under.right && y >= under.top && y < under.bottom;
                // An assertion rather than an expectation: the first wrong pixel ends the test
                // instead of reporting up to 307200 of them.
                ASSERT_EQ(after.at(x, y), c.cut && inside ? test::kBlack : before.at(x, y))
                    << name << " at " << x << ", " << y;
            }
        EXPECT_EQ(depthChanged, c.cut ? 1 : 0) << name;
    }
}

TEST_F(Clipboard, WithoutABoxCopyAndCutDoNothing) {
    // No grey, so it cannot be mistaken for a piece of the checkered canvas.
    const Surface elsewhere{3, 2, std::vector<std::uint32_t>(6, 0x123456)};
    for (WPARAM command : {IDM_COPY, IDM_CUT}) {
        PutPictureOnClipboard(elsewhere, "PNG");
        PressButton(toolCross);
        const test::Pixels before = test::ReadBitmap(bmptmp);
        Command(command);
        EXPECT_TRUE(Same(ClipboardPicture("image/png"), elsewhere))
            << "the clipboard keeps what it had";
        EXPECT_EQ(test::ReadBitmap(bmptmp).rgb, before.rgb);
        EXPECT_EQ(depthChanged, 0);
    }
}

TEST_F(Clipboard, ARefusedCopyOrCutSaysSoAndLosesNothing) {
    platform::seam::HoldClipboardElsewhere(true);
    for (WPARAM command : {IDM_COPY, IDM_CUT}) {
        PressButton(toolCross);
        CutRect = RECT{10, 20, 110, 70};
        const test::Pixels before = test::ReadBitmap(bmptmp);
        Command(command);
        // The two texts differ only in the case of one letter, which EXPECT_STREQ heeds.
        EXPECT_STREQ(StatusString, command == IDM_CUT ? "NO Clipboard shit" : "No Clipboard shit");
        // A cut has to reach the clipboard before it blackens the canvas, or a refusal would lose
        // the picture.
        EXPECT_EQ(test::ReadBitmap(bmptmp).rgb, before.rgb) << "the canvas stays as it was";
        EXPECT_EQ(CutRect.right - CutRect.left, 0) << "the box goes all the same";
        EXPECT_EQ(depthChanged, 0);
    }
}

// The picture comes as the heights it will have: each pixel the grey of its
// colour, (blue + red + green) / 3, as a colour table's entry becomes on
// "Open...", so that what is shown is what is saved and made.
TEST_F(Clipboard, PasteTakesAnyPictureAsGreysForTheCutCopyBoxToPlace) {
    Surface picture{30, 20, {}};
    for (std::uint32_t y = 0; y < 20; ++y)
        for (std::uint32_t x = 0; x < 30; ++x)
            picture.pixels.push_back((x * 8) << 16 | (255 - y * 10) << 8 | (x + y) * 4);
    PutPictureOnClipboard(picture, "PNG");

    // The picture is already on the clipboard, so only the tool can be the reason that nothing is
    // pasted.
    PressButton(toolOval);
    Command(IDM_PASTE);
    EXPECT_EQ(bmptxt, 0) << "only the cut/copy box tool pastes";
    EXPECT_EQ(pastebmp, 0);

    PressButton(toolCross);
    // Values the paste must replace: the size goes to markx and marky, and the position returns to
    // 0, 0.
    markx = marky = 7;
    edgex = edgey = 9;
    Command(IDM_PASTE);
    ASSERT_NE(bmptxt, 0);
    const test::Pixels pasted = test::ReadBitmap(bmptxt);
    ASSERT_EQ(pasted.width, 30);
    ASSERT_EQ(pasted.height, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const std::uint32_t c = picture.at(x, y);
            // At (3, 2) the channels are 24, 235 and 20, which make 279 / 3 = 93, or 0x5D5D5D as a
            // pixel.
            const std::uint32_t grey = ((c >> 16) + (c >> 8 & 0xFF) + (c & 0xFF)) / 3;
            ASSERT_EQ(pasted.at(x, y), grey * 0x010101u) << x << ", " << y;
        }
    EXPECT_EQ(markx, 30);
    EXPECT_EQ(marky, 20);
    EXPECT_EQ(edgex, 0);
    EXPECT_EQ(edgey, 0);
    EXPECT_EQ(pastebmp, 1);
    EXPECT_STREQ(StatusString, "Press mouse button and drag to move pasted item");
    EXPECT_EQ(depthChanged, 0) << "the canvas changes when the item is placed";

    // The handle is kept because the next paste sets bmptxt to 0; GetObject then returns 0 for it
    // if the bitmap was deleted.
    const HBITMAP first = bmptxt;
    PutOnClipboard("", "");
    Command(IDM_PASTE);
    EXPECT_EQ(bmptxt, 0) << "nothing on the clipboard clears the floating image";
    EXPECT_EQ(pastebmp, 0) << "and the paste that waited";
    BITMAP info{};
    EXPECT_EQ(GetObject(first, sizeof info, &info), 0) << "its image is released";
}

TEST_F(Clipboard, ACopiedBoxPastesBackAsItWas) {
    PressButton(toolCross);
    CutRect = RECT{200, 100, 264, 148};
    // Read before the cut, which blackens these pixels.
    const Surface copied = Part(test::ReadBitmap(bmptmp), CutRect);
    Command(IDM_CUT);
    Command(IDM_PASTE);
    ASSERT_NE(bmptxt, 0);
    // The pasted bitmap holds the box alone, 264 - 200 by 148 - 100 pixels from its own corner.
    // The match can be exact because the checker is grey already: (g + g + g) / 3 is g.
    EXPECT_TRUE(Same(Part(test::ReadBitmap(bmptxt), RECT{0, 0, 64, 48}), copied));
}

TEST_F(Clipboard, ACopyThatCannotBeMadeIsReportedInTheStatusLine) {
    // Other text goes in first, so that "nobitmap" can only come from the call below.
    StatusText(Main(), "");
    // The left edge lies beyond the right, a width of -20, so no bitmap can be made.
    EXPECT_EQ(CreateClipboardBitmap(Edit(), bmptmp, RECT{30, 10, 10, 30}), 0);
    EXPECT_STREQ(StatusString, "nobitmap");
}

} // namespace
