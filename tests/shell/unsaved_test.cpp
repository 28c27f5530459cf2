// Unsaved work: what sets and clears the marks, and the question that "Exit",
// the close button, "New" and "Open..." ask before they throw work away.
#include "common/globals.h"
#include "editor/miscmain.h"
#include "resources/menu.h"
#include "tests/shell/drawing.h"
#include <string>

namespace {

using platform::seam::AnswerNextFileDialog;
using platform::seam::AnswerNextMessageBox;
using platform::seam::CancelNextFileDialog;
using platform::seam::FileDialogsShown;
using platform::seam::MessageBoxesShown;
using test::Program;

constexpr WPARAM kNew = 118, kOpen = 101, kSave = 103, kSaveStereogram = 113, kExit = 105,
                 kMake = 109;
constexpr const char* kDepthQuestion = "Save changes to the depth picture?";
constexpr const char* kStereogramQuestion = "Save changes to the stereogram?";
// 77 in each of the three colour bytes, 0x4D4D4D: the grey that RGB(77, 77, 77) gives when read
// back.
constexpr std::uint32_t kDrawn = 77 * 0x010101u;

// The texts of the message boxes shown so far in this run, in order. Comparing the whole list also
// proves that no further box came up.
std::vector<std::string> Questions() {
    std::vector<std::string> texts;
    for (const auto& box : MessageBoxesShown())
        texts.push_back(box.text);
    return texts;
}

// "New" still asks its own question, "Open..." goes straight to the file dialog, and "Exit" ends
// the program without adding to the one box counted.
TEST_F(Program, NothingUnsavedIsNotAskedAbout) {
    AnswerNextMessageBox(IDCANCEL);
    Command(kNew);
    EXPECT_EQ(Questions(), std::vector<std::string>{"This will erase any previous bitmap!"});
    CancelNextFileDialog();
    Command(kOpen);
    EXPECT_EQ(FileDialogsShown().size(), 1u);
    Command(kExit);
    EXPECT_EQ(MessageBoxesShown().size(), 1u);
    EXPECT_EQ(MainWnd, nullptr);
}

TEST_F(Program, ChangesAreMarkedUntilSavedOrOpened) {
    test::TempDir dir;
    AnswerNextMessageBox(IDOK);
    Command(kNew);
    EXPECT_EQ(depthChanged, 0);
    depthChanged = 1;
    CancelNextFileDialog();
    Command(kSave);
    EXPECT_EQ(depthChanged, 1); // nothing was saved
    AnswerNextFileDialog(dir.File("depth.bmp"));
    Command(kSave);
    EXPECT_EQ(depthChanged, 0);

    // The file saved just above is opened here, so the order of these steps matters. The mark is
    // set again first, to show that opening clears it and not the save before.
    depthChanged = 1;
    AnswerNextMessageBox(IDNO);
    AnswerNextFileDialog(dir.File("depth.bmp"));
    Command(kOpen);
    EXPECT_EQ(depthChanged, 0);

    EXPECT_EQ(stereoChanged, 0);
    // The synthesis marks only the stereogram; the depth picture it is made from stays unmarked.
    Command(kMake);
    EXPECT_EQ(stereoChanged, 1);
    EXPECT_EQ(depthChanged, 0);
    AnswerNextFileDialog(dir.File("rds.bmp"));
    Command(kSaveStereogram);
    EXPECT_EQ(stereoChanged, 0);
}

// The first "New" asks about the unsaved picture in place of its own question, and No lets it go
// ahead. With the mark gone, the second asks its own, and "Exit" then asks nothing.
TEST_F(Program, NewLeavesNothingToAskAbout) {
    depthChanged = 1;
    AnswerNextMessageBox(IDNO);
    Command(kNew);
    AnswerNextMessageBox(IDCANCEL);
    Command(kNew); // its own question again, not the one about unsaved work
    Command(kExit);
    EXPECT_EQ(Questions(),
              (std::vector<std::string>{kDepthQuestion, "This will erase any previous bitmap!"}));
    EXPECT_EQ(MainWnd, nullptr);
}

// Every way of writing the depth canvas, drawn as the user draws it; `clean`
// starts from an unmarked canvas just before the last step, so that the step
// itself must mark it.
struct Way {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // A plain function pointer: the lambdas in the table can't capture anything and work through
    // the fixture they are given.
    void (*draw)(test::Drawing&);
};

void Clean() {
    depthChanged = 0;
}

const Way kWays[] = {
    {"Oval",
     [](test::Drawing& d) {
         PressButton(toolOval);
         d.Gesture({{200, 150}, {260, 190}});
     }},
    {"Box",
     [](test::Drawing& d) {
         PressButton(toolBox);
         d.Gesture({{200, 150}, {260, 190}});
     }},
    {"PolygonSide",
     [](test::Drawing& d) {
         // One side of a polygon left open must set the mark by itself, before there is a shape to
         // fill.
         PressButton(toolPoly);
         d.Gesture({{100, 100}, {200, 100}});
     }},
    {"PolygonLevels",
     [](test::Drawing& d) {
         PressButton(toolPoly);
         d.Gesture({{100, 100}, {300, 100}});
         d.Gesture({{300, 100}, {200, 300}});
         // The third side ends at (100, 101), one pixel from the start at (100, 100), which is
         // near enough to close the triangle. The click after Clean() falls inside it.
         d.Gesture({{200, 300}, {100, 101}});
         Clean();
         d.Gesture({{200, 160}}); // the centre
     }},
    {"Text",
     [](test::Drawing& d) {
         // Must live until the click below has opened the text box, which it fills with the text
         // and closes with OK.
         const test::TextBoxAnswers answers("Kavelo", true);
         PressButton(toolText);
         d.Gesture({{300, 200}}); // the click that asks for the text
         Clean();
         d.Gesture({{300, 200}, {320, 220}});
     }},
    {"PastePlaced",
     [](test::Drawing& d) {
         // A picture of two pixels, one red and one green. The mark is cleared after the paste
         // command, so it is the drag that has to set it.
         platform::seam::PutPictureOnClipboard({2, 1, {0xFF0000, 0x00FF00}}, "PNG");
         PressButton(toolCross);
         d.Command(IDM_PASTE);
         Clean();
         d.Gesture({{200, 150}, {220, 170}});
     }},
    {"Cut",
     [](test::Drawing& d) {
         // The box from (75, 75) to (90, 90) lies within the part cut out, (50, 50) to (100, 100),
         // so the cut has something other than black to remove.
         PressButton(toolBox); // a black part cut out changes nothing
         d.Gesture({{75, 75}, {90, 90}});
         PressButton(toolCross);
         d.Gesture({{50, 50}, {100, 100}});
         Clean();
         d.Command(IDM_CUT);
     }},
};

class Drawn : public test::Drawing, public testing::WithParamInterface<Way> {};

TEST_P(Drawn, IsAskedAboutBeforeItGoes) {
    // Were the mark already set, the check after drawing would prove nothing.
    ASSERT_EQ(depthChanged, 0);
    GetParam().draw(*this);
    EXPECT_EQ(depthChanged, 1);
    // Cancel keeps the program open, so the one question and the surviving window can be checked.
    AnswerNextMessageBox(IDCANCEL);
    Command(kExit);
    EXPECT_EQ(Questions(), std::vector<std::string>{kDepthQuestion});
    EXPECT_NE(MainWnd, nullptr);
}

INSTANTIATE_TEST_SUITE_P(EachWay, Drawn, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<Way>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Program, AnOpenThatFailsKeepsTheMark) {
    test::TempDir dir;
    const std::string path = dir.File("notes.bmp");
    test::WriteFile(path, "no picture");
    depthChanged = 1;
    // Answers are used in the order queued: No to the question about unsaved work, then OK to the
    // message about the file. Saying No must not clear the mark at once, as the old picture is
    // still there when the open fails.
    AnswerNextMessageBox(IDNO);
    AnswerNextMessageBox(IDOK); // the file is told to hold no picture
    AnswerNextFileDialog(path);
    Command(kOpen);
    EXPECT_EQ(depthChanged, 1);
}

// The four ways of throwing the depth picture away, each answered each way.
enum class Action { Exit, Close, New, Open };
struct Case {
    Action action;
    int answer;
};
std::string Name(const testing::TestParamInfo<Case>& info) {
    // Indexed by the value of the Action, so the names must keep the order of the enum.
    // Action::New with IDNO gives "NewNo".
    const char* actions[] = {"Exit", "Close", "New", "Open"};
    const char* answer = info.param.answer == IDYES  ? "Yes"
                         : info.param.answer == IDNO ? "No"
                                                     : "Cancel";
    return std::string(actions[static_cast<int>(info.param.action)]) + answer;
}

class UnsavedDepthPicture : public Program, public testing::WithParamInterface<Case> {};

// Runs each action with each answer. Cancel must leave everything as it was and ends the test
// early; after Yes and No the action itself must have happened, and Yes must have saved the
// picture first.
TEST_P(UnsavedDepthPicture, IsAskedAboutFirst) {
    const auto [action, answer] = GetParam();
    // Kept for the owner check below, which also runs after the main window has gone.
    const HWND main = Main();
    test::TempDir dir;
    const std::string saved = dir.File("saved.bmp");
    test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(77, 77, 77));
    // Set by hand, as FillBitmap writes to the bitmap without going through the program's drawing.
    depthChanged = 1;
    AnswerNextMessageBox(answer);
    // The save dialog comes before the open dialog, so its answer is queued first.
    if (answer == IDYES) AnswerNextFileDialog(saved);
    if (action == Action::Open) CancelNextFileDialog();
    if (action == Action::Close) {
        SendMessage(Main(), WM_CLOSE, 0, 0); // what the window's close button sends
        Pump();
    } else {
        Command(action == Action::Exit ? kExit : action == Action::New ? kNew : kOpen);
    }

    ASSERT_EQ(MessageBoxesShown().size(), 1u); // "New" asks this instead of its own question
    const auto& box = MessageBoxesShown().front();
    EXPECT_EQ(box.text, kDepthQuestion);
    EXPECT_EQ(box.caption, "Kavelo");
    EXPECT_EQ(box.owner, main);
    EXPECT_EQ(box.style, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
    if (answer == IDYES) {
        ASSERT_FALSE(FileDialogsShown().empty());
        EXPECT_EQ(FileDialogsShown().front().title, "Save Image");
        // An 8-bit .bmp of 640 by 480: 54 bytes of headers, 256 colours of 4 bytes and 307200
        // pixels make 308278.
        EXPECT_EQ(test::ReadFile(saved).size(), 308278u);
    }
    if (answer == IDCANCEL) {
        EXPECT_TRUE(FileDialogsShown().empty());
        ASSERT_NE(MainWnd, nullptr);
        EXPECT_EQ(depthChanged, 1);
        EXPECT_EQ(test::ReadBitmap(bmptmp).at(320, 240), kDrawn);
        return;
    }
    switch (action) {
    case Action::Exit:
    case Action::Close:
        EXPECT_EQ(MainWnd, nullptr);
        break;
    case Action::New:
        EXPECT_EQ(test::ReadBitmap(bmptmp).at(320, 240), test::kBlack);
        EXPECT_EQ(depthChanged, 0) << "a black canvas is nothing to lose";
        break;
    case Action::Open:
        // The last dialog, since after Yes "Save Image" stands before it in the list.
        EXPECT_EQ(FileDialogsShown().back().title, "Open Image");
        break;
    }
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (Action action : {Action::Exit, Action::Close, Action::New, Action::Open})
        for (int answer : {IDCANCEL, IDNO, IDYES})
            cases.push_back({action, answer});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(EachAnswer, UnsavedDepthPicture, testing::ValuesIn(AllCases()), Name);

// Yes followed by a cancelled file dialog has saved nothing, so "Exit" must give up and leave the
// mark set.
TEST_F(Program, YesWithASaveThatDoesNotHappenKeepsTheWork) {
    depthChanged = 1;
    AnswerNextMessageBox(IDYES);
    CancelNextFileDialog();
    Command(kExit);
    ASSERT_NE(MainWnd, nullptr);
    EXPECT_EQ(depthChanged, 1);
}

TEST_F(Program, ExitAsksAboutTheStereogramAfterTheDepthPicture) {
    test::TempDir dir;
    Command(kMake);
    depthChanged = 1;
    // No to the first question throws nothing away yet: the Cancel that follows stops the exit as
    // a whole.
    AnswerNextMessageBox(IDNO);
    AnswerNextMessageBox(IDCANCEL);
    Command(kExit);
    EXPECT_EQ(Questions(), (std::vector<std::string>{kDepthQuestion, kStereogramQuestion}));
    ASSERT_NE(MainWnd, nullptr);

    const std::string saved = dir.File("rds.bmp");
    // The second "Exit" asks both questions again. Had the first No cleared the depth mark, this
    // No would answer the stereogram's question and no file would be written.
    AnswerNextMessageBox(IDNO);
    AnswerNextMessageBox(IDYES);
    AnswerNextFileDialog(saved);
    Command(kExit);
    EXPECT_EQ(FileDialogsShown().back().title, "Save RDS");
    // One bit per pixel: 54 bytes of headers, 2 colours of 4 bytes and 480 rows of 640 / 8 = 80
    // bytes make 38462.
    EXPECT_EQ(test::ReadFile(saved).size(), 38462u);
    EXPECT_EQ(MainWnd, nullptr);
}

} // namespace
