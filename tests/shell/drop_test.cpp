// Files dropped on the main window and on the edit window.
#include "common/globals.h"
#include "editor/miscmain.h"
#include "platform/user/host.h"
#include "tests/shell/program.h"

namespace {

using platform::seam::AnswerNextMessageBox;
using platform::seam::MessageBoxesShown;
using test::Program;

class Dropped : public Program {
  protected:
    void SetUp() override {
        Program::SetUp();
        test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(33, 33, 33));
        depthChanged = 0;
        test::WriteFile(
            picture, test::Bmp8(4, 2, {{0, 0, 0, 0}, {30, 60, 91, 0}}, {0, 1, 1, 0, 1, 0, 0, 1}));
        test::WriteFile(notes, "no picture");
    }
    // Drops the files at a client point of the window, as the window system does.
    void DropOn(HWND window, short x, short y, const std::vector<std::string>& paths) {
        POINT p{x, y};
        ClientToScreen(window, &p);
        platform::user::OnFilesDropped(Main(), QPoint(p.x, p.y), paths);
        Pump();
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& box : MessageBoxesShown())
            texts.push_back(box.text);
        return texts;
    }
    bool Untouched() const { return test::ReadBitmap(bmptmp).at(5, 5) == 0x212121u; }

    test::TempDir dir;
    const std::string picture = dir.File("picture.bmp"), notes = dir.File("notes.txt");
};

// Beside the edit window, or on it with any tool but the cut/copy box, the
// first file opens as "Open..." would; the others are left.
TEST_F(Dropped, TheFirstFileOpens) {
    for (const bool onEdit : {false, true}) {
        test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(33, 33, 33));
        PressButton(toolOval);
        if (onEdit)
            DropOn(Edit(), 100, 100, {picture, notes});
        else
            DropOn(Main(), 20, 300, {picture, notes});
        EXPECT_TRUE(Messages().empty()) << onEdit;
        const test::Pixels canvas = test::ReadBitmap(bmptmp);
        ASSERT_EQ(canvas.width, 4) << onEdit;
        EXPECT_EQ(canvas.at(1, 0), 0x3C3C3Cu) << onEdit; // (30 + 60 + 91) / 3
        EXPECT_STREQ(szFileName, picture.c_str()) << onEdit;
        EXPECT_EQ(depthChanged, 0) << onEdit;
    }
}

TEST_F(Dropped, UnsavedWorkIsAskedAboutFirst) {
    depthChanged = 1;
    AnswerNextMessageBox(IDCANCEL);
    DropOn(Main(), 20, 300, {picture});
    EXPECT_EQ(Messages(), std::vector<std::string>{"Save changes to the depth picture?"});
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(depthChanged, 1);
}

// Whether it was to open or to be pasted, a file without a picture is told
// and changes nothing.
TEST_F(Dropped, AFileWithoutAPictureIsTold) {
    for (const int tool : {toolOval, toolCross}) {
        PressButton(tool);
        AnswerNextMessageBox(IDOK);
        DropOn(Edit(), 100, 100, {notes});
        EXPECT_EQ(Messages().back(), "Not a DIB file!") << tool;
        EXPECT_TRUE(Untouched()) << tool;
        EXPECT_EQ(pastebmp, 0) << tool;
    }
    EXPECT_EQ(Messages().size(), 2u);
}

// With the cut/copy box a picture dropped on the edit window floats centred
// on the drop point, as a paste waiting for its press; placed, it lands
// under that point of the scrolled view, as its greys.
TEST_F(Dropped, OnTheEditWindowWithTheCutCopyBoxAPicturePastesAtTheDropPoint) {
    SetClientSize(500, 400);
    SendMessage(Edit(), WM_HSCROLL, SB_THUMBPOSITION, 100);
    SendMessage(Edit(), WM_VSCROLL, SB_THUMBPOSITION, 50);
    Pump();
    ASSERT_EQ(relx, 100);
    ASSERT_EQ(rely, 50);
    PressButton(toolCross);
    DropOn(Edit(), 120, 80, {picture});
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(pastebmp, 1);
    EXPECT_EQ(markx, 4);
    EXPECT_EQ(marky, 2);
    EXPECT_EQ(edgex, 120);
    EXPECT_EQ(edgey, 80);
    EXPECT_EQ(depthChanged, 0);
    EXPECT_STRNE(szFileName, picture.c_str()) << "a paste opens no file";
    const platform::seam::Surface shown = platform::seam::ReadSurface(Edit());
    EXPECT_EQ(shown.at(118, 79), 0x000000u) << "it shows where it floats";
    EXPECT_EQ(shown.at(119, 79), 0x3C3C3Cu);

    platform::seam::Click(Edit(), 120, 80);
    Pump();
    const test::Pixels canvas = test::ReadBitmap(bmptmp);
    // The picture's top row is 0 1 1 0, its bottom row 1 0 0 1.
    EXPECT_EQ(canvas.at(100 + 117, 50 + 79), 0x212121u);
    EXPECT_EQ(canvas.at(100 + 118, 50 + 79), 0x000000u);
    EXPECT_EQ(canvas.at(100 + 119, 50 + 79), 0x3C3C3Cu);
    EXPECT_EQ(canvas.at(100 + 119, 50 + 80), 0x000000u);
    EXPECT_EQ(canvas.at(100 + 121, 50 + 80), 0x3C3C3Cu);
    EXPECT_EQ(canvas.at(100 + 122, 50 + 80), 0x212121u);
    EXPECT_EQ(canvas.at(100 + 119, 50 + 81), 0x212121u);
    EXPECT_EQ(depthChanged, 1);
}

} // namespace
