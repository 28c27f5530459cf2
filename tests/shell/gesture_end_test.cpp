// What ends a gesture: a command that a key brings in the middle of a drag, a
// tool chosen, the stereogram's view. Nothing of the old gesture may reach the
// next press; what was finished is kept. And the view does not scroll under
// an open polygon.
#include "common/globals.h"
#include "editor/miscmain.h"
#include "resources/menu.h"
#include "tests/shell/drawing.h"

namespace {

using platform::seam::AnswerNextMessageBox;
using platform::seam::CancelNextFileDialog;
using platform::seam::kControl;
using platform::seam::MouseDown;
using platform::seam::MouseMove;
using platform::seam::MouseUp;
using test::Drawing;
using test::Grey;

constexpr WORD kF5 = 0x74;

bool AllBlack(HBITMAP bitmap) {
    for (std::uint32_t pixel : test::ReadBitmap(bitmap).rgb)
        if (pixel != test::kBlack) return false;
    return true;
}

int CountGrey(HBITMAP bitmap, int grey) {
    int count = 0;
    for (std::uint32_t pixel : test::ReadBitmap(bitmap).rgb)
        count += Grey(pixel) == grey;
    return count;
}

// A key that brings a command, and how the command's box or dialog is
// answered so that it changes nothing.
struct KeyCase {
    const char* name;
    WORD key;
    unsigned modifiers;
    void (*answer)();
};

const KeyCase kKeys[] = {
    {"MakeStereogram", 'M', kControl, [] {}},
    {"F5", kF5, 0, [] {}},
    {"New", 'N', kControl, [] { AnswerNextMessageBox(IDCANCEL); }},
    {"Open", 'O', kControl, [] { CancelNextFileDialog(); }},
    {"Save", 'S', kControl, [] { CancelNextFileDialog(); }},
};

class KeyDuringADrag : public Drawing,
                       public testing::WithParamInterface<std::tuple<KeyCase, int>> {};

TEST_P(KeyDuringADrag, LeavesNoGestureBehind) {
    const auto& [c, tool] = GetParam();
    PressButton(tool);
    MouseDown(Edit(), 200, 150);
    Pump();
    MouseMove(Edit(), 260, 190);
    Pump();
    c.answer();
    platform::seam::Key(Main(), c.key, c.modifiers);
    Pump();
    // the rest of the drag and its release draw nothing
    MouseMove(Edit(), 300, 220);
    Pump();
    MouseUp(Edit(), 300, 220);
    Pump();
    EXPECT_EQ(markx, 0);
    EXPECT_EQ(marky, 0);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_TRUE(AllBlack(bmptmp));
    EXPECT_EQ(depthChanged, 0);

    // A box starts where the next press is, not at the old anchor;
    // choosing it also brings the depth picture back from the stereogram.
    PressButton(toolBox);
    ASSERT_EQ(firsttime, VIEW_DEPTH);
    MouseDown(Edit(), 400, 300);
    Pump();
    MouseMove(Edit(), 420, 320);
    Pump();
    MouseUp(Edit(), 420, 320);
    Pump();
    test::ExpectRect(rectFill, {380, 280, 420, 320});
    EXPECT_EQ(Grey(test::ReadBitmap(bmptmp).at(400, 300)), 19);
    EXPECT_EQ(Grey(test::ReadBitmap(bmptmp).at(200, 150)), 0);
}

std::string KeyAndTool(const testing::TestParamInfo<std::tuple<KeyCase, int>>& info) {
    const char* tools[] = {"", "Oval", "Box", "", "", "CutBox"};
    return std::string(std::get<0>(info.param).name) + tools[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachKeyAndTool, KeyDuringADrag,
                         testing::Combine(testing::ValuesIn(kKeys),
                                          testing::Values(toolOval, toolBox, toolCross)),
                         KeyAndTool);

// A shape let go just before the key comes is waiting for its paint: it is
// drawn before the command runs, so Save writes it.
TEST_F(Drawing, AShapeLetGoBeforeTheCommandIsInTheCanvasTheCommandSees) {
    test::TempDir dir;
    PressButton(toolOval);
    Press(200, 150);
    Drag(260, 190);
    Release(260, 190); // no paint yet
    platform::seam::AnswerNextFileDialog(dir.File("depth.bmp"));
    Command(IDM_SAVE);
    const std::string file = test::ReadFile(dir.File("depth.bmp"));
    ASSERT_EQ(file.size(), 308278u);
    EXPECT_EQ(static_cast<BYTE>(file[1078 + (479 - 150) * 640 + 200]), 19);
    EXPECT_EQ(depthChanged, 0) << "saved with the oval in it";
}

class PastedItem : public Drawing {
  protected:
    void Paste() {
        test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(0, 0, 0));
        platform::seam::PutPictureOnClipboard({20, 10, std::vector<std::uint32_t>(200, 0x505050)},
                                              "PNG");
        PressButton(toolCross);
        Command(IDM_PASTE);
        ASSERT_EQ(pastebmp, 1);
    }
};

TEST_F(PastedItem, DraggedWhenAKeyComesWaitsForItsPressAgain) {
    Paste();
    MouseDown(Edit(), 100, 100);
    Pump();
    MouseMove(Edit(), 120, 110);
    Pump();
    CancelNextFileDialog();
    platform::seam::Key(Main(), 'S', kControl);
    Pump();
    MouseUp(Edit(), 120, 110);
    Pump();
    EXPECT_EQ(pastebmp, 1);
    EXPECT_TRUE(AllBlack(bmptmp));
    EXPECT_EQ(platform::seam::ReadSurface(Edit()).at(120, 110), test::kBlack) << "wiped";
    Gesture({{300, 200}, {310, 205}});
    EXPECT_EQ(pastebmp, 0);
    test::ExpectRect(rectFill, {300, 200, 320, 210});
    EXPECT_EQ(CountGrey(bmptmp, 0x50), 200);
}

TEST_F(PastedItem, GoesWhenAnotherToolIsChosen) {
    Paste();
    PressButton(toolOval);
    EXPECT_EQ(pastebmp, 0);
    EXPECT_EQ(bmptxt, 0);
    Gesture({{300, 200}, {330, 220}});
    test::ExpectRect(rectFill, {270, 180, 330, 220}); // about the press, not the item's size
    EXPECT_EQ(CountGrey(bmptmp, 0x50), 0);
}

// Its fixed sides stay in the canvas as the white lines they were drawn as.
TEST_F(Drawing, AnOpenPolygonEndsWithTheStereogramsView) {
    PressButton(toolPoly);
    Gesture({{100, 100}, {200, 100}});
    Command(IDM_MAKERDS);
    ASSERT_EQ(firsttime, VIEW_STEREO);
    EXPECT_EQ(pnum, 0);
    platform::seam::Click(Main(), 10, 310); // the oval
    Pump();
    EXPECT_EQ(firsttime, VIEW_DEPTH);
    EXPECT_EQ(checktype(), toolOval);
    EXPECT_EQ(Grey(test::ReadBitmap(bmptmp).at(150, 100)), 255);
    Gesture({{300, 300}, {320, 310}});
    test::ExpectRect(rectFill, {280, 290, 320, 310});
}

// The view does not move under an open polygon: its sides are already in
// the canvas where the view showed them, and its levels will be too. The
// polygon comes out as it does when no scroll is tried.
TEST_F(Drawing, TheViewStaysWhileAPolygonIsOpen) {
    SetClientSize(500, 400); // a smaller view, which scrolls
    PressButton(toolPoly);
    auto polygon = [this](bool tryScrolling) {
        auto scroll = [&](int bar, platform::seam::ScrollAction action) {
            if (!tryScrolling) return;
            platform::seam::Scroll(Edit(), bar, action);
            Pump();
        };
        Gesture({{100, 100}, {300, 100}});
        scroll(SB_VERT, platform::seam::ScrollAction::LineDown);
        Gesture({{300, 100}, {200, 300}});
        Gesture({{200, 300}, {100, 101}});
        ASSERT_EQ(drawcenter, 1);
        scroll(SB_VERT, platform::seam::ScrollAction::PageDown);
        scroll(SB_HORZ, platform::seam::ScrollAction::PageDown);
        Gesture({{200, 160}}); // the centre
    };
    polygon(false);
    const test::Pixels unscrolled = test::ReadBitmap(bmptmp);
    test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(0, 0, 0));
    polygon(true);
    EXPECT_EQ(rely, 0);
    EXPECT_EQ(relx, 0);
    EXPECT_EQ(GetScrollPos(Edit(), SB_VERT), 0);
    EXPECT_STREQ(StatusString, "Finish the polygon before scrolling");
    EXPECT_EQ(test::ReadBitmap(bmptmp).rgb, unscrolled.rgb);
    EXPECT_EQ(CountGrey(bmptmp, 255), 0) << "the levels cover every side";
    EXPECT_EQ(Grey(unscrolled.at(200, 160)), 19);
    platform::seam::Scroll(Edit(), SB_VERT, platform::seam::ScrollAction::PageDown);
    Pump();
    EXPECT_GT(rely, 0) << "filled, it lets the view go";
}

} // namespace
