// The depth canvas's history: "Undo" and "Redo" put back what each change
// held, the bounds drop the oldest steps, a new change ends what could be
// redone, and the mark of unsaved work follows the steps.
#include "common/globals.h"
#include "editor/history.h"
#include "editor/miscmain.h"
#include "resources/menu.h"
#include "tests/shell/drawing.h"

namespace {

using platform::seam::AnswerNextFileDialog;
using platform::seam::AnswerNextMessageBox;
using test::Drawing;
using test::Pixels;
using test::ReadBitmap;

bool Same(const Pixels& a, const Pixels& b) {
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

class History : public Drawing {
  protected:
    void Oval(short x, short y) {
        PressButton(toolOval);
        Gesture({{x, y}, {static_cast<short>(x + 40), static_cast<short>(y + 30)}});
    }
    // How many steps "Undo" can take back, taking them all.
    int UndoAll() {
        int count = 0;
        for (; CanUndoDepthStep(); ++count)
            Command(IDM_UNDO);
        return count;
    }
};

TEST_F(History, UndoAndRedoPutBackEachShapesCanvas) {
    std::vector<Pixels> states{ReadBitmap(bmptmp)};
    for (short x : {100, 250, 400}) {
        Oval(x, 200);
        states.push_back(ReadBitmap(bmptmp));
    }
    ASSERT_FALSE(Same(states[2], states[3]));
    Command(IDM_UNDO);
    Command(IDM_UNDO);
    EXPECT_TRUE(Same(ReadBitmap(bmptmp), states[1]));
    Command(IDM_REDO);
    EXPECT_TRUE(Same(ReadBitmap(bmptmp), states[2]));
    Command(IDM_REDO);
    Command(IDM_REDO); // nothing more to redo
    EXPECT_TRUE(Same(ReadBitmap(bmptmp), states[3]));
    EXPECT_EQ(UndoAll(), 3);
    EXPECT_TRUE(Same(ReadBitmap(bmptmp), states[0]));
}

TEST_F(History, ANewChangeEndsWhatCouldBeRedone) {
    Oval(100, 200);
    const Pixels one = ReadBitmap(bmptmp);
    Oval(250, 200);
    Command(IDM_UNDO);
    ASSERT_TRUE(CanRedoDepthStep());
    Oval(400, 100);
    EXPECT_FALSE(CanRedoDepthStep());
    const Pixels now = ReadBitmap(bmptmp);
    Command(IDM_REDO);
    EXPECT_TRUE(Same(ReadBitmap(bmptmp), now));
    Command(IDM_UNDO);
    EXPECT_TRUE(Same(ReadBitmap(bmptmp), one));
}

// The sides a polygon fixes in the canvas and its levels are one step.
TEST_F(History, APolygonUndoesAsOneStep) {
    Oval(400, 300);
    const Pixels before = ReadBitmap(bmptmp);
    PressButton(toolPoly);
    Gesture({{100, 100}, {300, 100}});
    Gesture({{300, 100}, {200, 300}});
    Gesture({{200, 300}, {100, 101}});
    Gesture({{200, 160}}); // the centre
    ASSERT_FALSE(Same(ReadBitmap(bmptmp), before));
    Command(IDM_UNDO);
    EXPECT_TRUE(Same(ReadBitmap(bmptmp), before));
    // An open polygon that a command ended keeps its sides as a step of their
    // own, which the next shape does not join.
    Command(IDM_REDO);
    const Pixels polygon = ReadBitmap(bmptmp);
    PressButton(toolPoly);
    Gesture({{50, 400}, {150, 400}});
    Command(IDM_COPY);
    Oval(500, 50);
    Command(IDM_UNDO);
    Command(IDM_UNDO);
    EXPECT_TRUE(Same(ReadBitmap(bmptmp), polygon));
}

TEST_F(History, OpenNewAndCutAreStepsAndBringTheDepthPictureBack) {
    test::TempDir dir;
    const std::string path = dir.File("small.bmp");
    test::WriteFile(path, test::Bmp8(4, 2, {{9, 9, 9, 0}}, std::vector<BYTE>(8, 0)));
    Oval(100, 100);
    const Pixels drawn = ReadBitmap(bmptmp);
    AnswerNextMessageBox(IDNO);
    AnswerNextFileDialog(path);
    Command(IDM_OPEN);
    ASSERT_EQ(ReadBitmap(bmptmp).width, 4);
    const Pixels opened = ReadBitmap(bmptmp);
    Command(IDM_MAKERDS);
    ASSERT_EQ(firsttime, VIEW_STEREO);
    Command(IDM_UNDO);
    EXPECT_EQ(firsttime, VIEW_DEPTH);
    EXPECT_TRUE(Same(ReadBitmap(bmptmp), drawn));
    Command(IDM_REDO);
    EXPECT_TRUE(Same(ReadBitmap(bmptmp), opened));
    Command(IDM_UNDO);

    AnswerNextMessageBox(IDNO);
    Command(IDM_NEW);
    PressButton(toolCross);
    Command(IDM_UNDO);
    EXPECT_TRUE(Same(ReadBitmap(bmptmp), drawn));
    Gesture({{90, 90}, {130, 120}});
    Command(IDM_CUT);
    ASSERT_FALSE(Same(ReadBitmap(bmptmp), drawn));
    Command(IDM_UNDO);
    EXPECT_TRUE(Same(ReadBitmap(bmptmp), drawn));
}

TEST_F(History, TheMarkFollowsBackToTheSavedState) {
    test::TempDir dir;
    Oval(100, 100);
    AnswerNextFileDialog(dir.File("depth.bmp"));
    Command(IDM_SAVE);
    ASSERT_EQ(depthChanged, 0);
    Oval(250, 100);
    Oval(400, 100);
    EXPECT_EQ(depthChanged, 1);
    Command(IDM_UNDO);
    EXPECT_EQ(depthChanged, 1);
    Command(IDM_UNDO);
    EXPECT_EQ(depthChanged, 0);
    Command(IDM_UNDO); // before the save
    EXPECT_EQ(depthChanged, 1);
    Command(IDM_REDO);
    EXPECT_EQ(depthChanged, 0);
    Command(IDM_REDO);
    EXPECT_EQ(depthChanged, 1);
    // The saved state could only be redone to: once that is gone, it is
    // never reached again.
    Command(IDM_UNDO);
    Command(IDM_UNDO);
    Oval(300, 300);
    Command(IDM_UNDO);
    EXPECT_EQ(depthChanged, 1);
}

// The bounds, on the canvas alone: each step changes a pixel of its own, or
// the whole canvas.
class HistoryBounds : public testing::Test {
  protected:
    void SetUp() override {
        ClearDepthHistory();
        bmptmp = CreateBitmap(640, 480, 1, 8, nullptr);
        test::FillBitmap(bmptmp, RECT{0, 0, 640, 480}, RGB(0, 0, 0));
    }
    void TearDown() override {
        ClearDepthHistory();
        DeleteObject(bmptmp);
        bmptmp = 0;
        depthChanged = 0;
    }
    static void Fill(RECT area, int grey) {
        BeginDepthStep(area);
        test::FillBitmap(bmptmp, area, RGB(grey, grey, grey));
        EndDepthStep();
    }
    static int Undone() {
        int count = 0;
        for (; CanUndoDepthStep(); ++count)
            UndoDepthStep();
        return count;
    }
};

TEST_F(HistoryBounds, TheOldestStepsGoFirst) {
    const int steps = static_cast<int>(kMostSteps) + 5;
    for (short x = 0; x < steps; ++x)
        Fill(RECT{x, 0, static_cast<short>(x + 1), 1}, 255);
    EXPECT_EQ(Undone(), static_cast<int>(kMostSteps));
    const Pixels canvas = ReadBitmap(bmptmp);
    for (int x = 0; x < steps; ++x)
        EXPECT_EQ(canvas.at(x, 0), x < 5 ? test::kWhite : test::kBlack) << x;
    EXPECT_LT(DepthHistoryBytes(), 2000u * kMostSteps) << "each step keeps its own pixels";
}

TEST_F(HistoryBounds, PixelsBeyondTheirBoundDropTheOldestSteps) {
    const RECT all{0, 0, 640, 480};
    const std::size_t step = 2u * 640 * 480 * sizeof(DWORD);
    const int kept = static_cast<int>(kMostBytes / step), steps = kept + 4;
    for (int k = 1; k <= steps; ++k)
        Fill(all, k);
    EXPECT_LE(DepthHistoryBytes(), kMostBytes);
    EXPECT_EQ(Undone(), kept);
    EXPECT_EQ(ReadBitmap(bmptmp).at(320, 240), (steps - kept) * 0x010101u);
}

TEST_F(HistoryBounds, AChangeOfNoPixelIsNoStep) {
    Fill(RECT{10, 10, 20, 20}, 0);
    EXPECT_FALSE(CanUndoDepthStep());
    EXPECT_EQ(depthChanged, 0);
}

} // namespace
