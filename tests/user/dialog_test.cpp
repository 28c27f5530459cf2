/*
 * Opens dialogs from text templates and drives them with simulated keys and clicks, then checks
 * layout, focus, edit texts and the commands the dialog procedure received. A modal test hands
 * Open a list of steps. BoxProc runs one step per timer message inside the dialog's own loop, so
 * what a step reads comes after the input of the step before. The fixture and BoxProc share a
 * Script through a global pointer: steps go in, commands come out. Open adds a last step that ends
 * the dialog.
 */
#include "platform/kernel/resource.h"
#include "platform/user/dialog_units.h"
#include "platform/user/seam.h"
#include "platform/user/window.h"
#include "platform/win16.h"
#include "tests/support/recorder.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::seam::kAlt;
using platform::seam::Key;
using platform::seam::kShift;
using platform::seam::PumpUntilIdle;

// Names the timer when it is set; BoxProc answers every WM_TIMER without comparing the id.
constexpr UINT kStep = 77; // the steps' timer
constexpr WORD kTab = 0x09, kReturn = 0x0D, kEscape = 0x1B;

// A box with two edit fields, a check box, a default button (id 5, not IDOK)
// and no control of id 2, laid out past its own edges in places.
const char kBox[] = R"(caption "Box"
style WS_POPUP WS_CAPTION DS_MODALFRAME
font 8 "MS Sans Serif"
place 10 10 120 80
control 101 EDIT "" 5 5 40 12 WS_BORDER WS_TABSTOP
control 102 EDIT "start" 5 20 40 12 WS_BORDER WS_TABSTOP
control 103 BorCheck "Check" 5 35 50 10 BS_CHECKBOX WS_TABSTOP
control 5 BorBtn "Go" 60 50 30 14 BS_DEFPUSHBUTTON WS_TABSTOP
control -1 BorStatic "Label" 60 5 40 8 SS_LEFT
control 9 BorShade "" -4 -2 200 100 1
control 10 STATIC "Note" 60 20 40 8 SS_CENTER
)";

// A field as wide as the Options dialog's angle, behind a label that marks
// a letter, a check box and a second push button with their letters.
const char kKeys[] = R"(caption "Keys"
style WS_POPUP WS_CAPTION DS_MODALFRAME
font 8 "MS Sans Serif"
place 10 10 150 70
control -1 BorStatic "&Angle" 5 5 30 8 SS_LEFT
control 201 EDIT "" 40 5 16 12 WS_BORDER WS_TABSTOP
control 202 BorCheck "&Dots" 5 20 50 10 BS_CHECKBOX WS_TABSTOP
control 1 BorBtn "" 5 40 30 14 BS_DEFPUSHBUTTON WS_TABSTOP
control 203 BorBtn "&Help" 40 40 30 14 BS_PUSHBUTTON WS_TABSTOP
)";

// What the dialog procedure saw, and the steps a test takes inside the
// dialog's own loop: each step runs from a timer message, once the input and
// paints of the step before have been handled.
struct Script {
    // Run in order, one per timer message; Open replaces the list and appends the closing step.
    std::vector<std::function<void(HWND)>> steps;
    std::vector<std::pair<UINT, WORD>> commands; // (id, notification code)
    // The answer to WM_INITDIALOG: TRUE lets the dialog choose the focus, FALSE keeps the focus
    // that onInit set.
    BOOL initAnswer = TRUE;
    // Runs before the timer is started, so before the first step.
    std::function<void(HWND)> onInit;
    // Index of the next step. Open does not reset it, so a second Open in one test needs a fresh
    // Script first; with the old index past the new list no step would run, not even the one that
    // ends the dialog.
    std::size_t next = 0;
};
// BoxProc is a plain function and gets no pointer to the fixture, so it finds the script here.
// SetUp points it at the running test's state.
Script* run = nullptr;

BOOL BoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        if (run->onInit) run->onInit(h);
        // The shortest useful period: the timer only serves to bring the next step round through
        // the message loop.
        SetTimer(h, kStep, 1, nullptr);
        return run->initAnswer;
    case WM_COMMAND:
        // In Win16 the control's id comes in wParam and the notification code in the high word of
        // lParam.
        run->commands.emplace_back(wParam, HIWORD(lParam));
        return TRUE;
    case WM_TIMER:
        // The index moves on before the step's body runs, so a step that handles messages itself
        // cannot start itself again. Ticks after the last step do nothing.
        if (run->next < run->steps.size()) run->steps[run->next++](h);
        return TRUE;
    default:
        return FALSE;
    }
}

class Dialogs : public testing::Test {
  protected:
    // The templates name Bor classes, so BWCCRegister comes before any box is opened. The owner's
    // first messages are pumped before the script is attached.
    void SetUp() override {
        BWCCRegister(0);
        // The size leaves out the zero that ends the string literal.
        platform::AddResource(ResourceType::Dialog, "BOX", {kBox, sizeof kBox - 1});
        platform::AddResource(ResourceType::Dialog, "KEYS", {kKeys, sizeof kKeys - 1});
        owner = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400);
        PumpUntilIdle();
        run = &state;
    }
    // Returns what DialogBox returns: 7 when the added last step ended the box, a value that is no
    // control's id in either template. Commands are not cleared, so they add up over several
    // calls.
    int Open(std::vector<std::function<void(HWND)>> steps, LPCSTR name = "BOX") {
        state.steps = std::move(steps);
        state.steps.push_back([](HWND h) { EndDialog(h, 7); });
        return DialogBox(0, name, owner, reinterpret_cast<FARPROC>(BoxProc));
    }
    // Keeps the order and repeats of the clicks and drops the edit fields' notifications, which
    // land in the same list.
    std::vector<UINT> Clicked() const {
        std::vector<UINT> ids;
        for (const auto& [id, code] : state.commands)
            if (code == BN_CLICKED) ids.push_back(id);
        return ids;
    }
    // Keeps the notification codes, so a test can check the order in which one control reported.
    std::vector<std::pair<UINT, WORD>> CommandsOf(UINT id) const {
        std::vector<std::pair<UINT, WORD>> found;
        for (const auto& c : state.commands)
            if (c.first == id) found.push_back(c);
        return found;
    }

    Recorder r;
    HWND owner = 0;
    // BoxProc's pointer leads to this member, so assigning a new Script resets the run without
    // setting the pointer again.
    Script state;
};

// The modal call needs -1 for failure, as 0 may be a result given to EndDialog; the modeless call
// returns a null handle.
TEST_F(Dialogs, AMissingTemplateGivesMinusOneAndNoWindow) {
    EXPECT_EQ(DialogBox(0, "NO_SUCH_BOX", owner, reinterpret_cast<FARPROC>(BoxProc)), -1);
    EXPECT_EQ(CreateDialog(0, "NO_SUCH_BOX", owner, reinterpret_cast<FARPROC>(BoxProc)), 0);
}

TEST_F(Dialogs, ControlsSitWhereTheirDialogUnitsPutThem) {
    // Measured from the font the template names, so the expected pixels follow whatever font the
    // machine provides.
    const auto units =
        platform::user::MeasureBaseUnits(platform::user::DialogFont(8, "MS Sans Serif"));
    RECT edit{}, shade{}, client{};
    EXPECT_EQ(Open({[&](HWND h) {
                  // Window rectangles are in screen coordinates; both corners are brought into the
                  // box's client area, where the template's positions count from.
                  const auto inDialog = [h](HWND item) {
                      RECT r;
                      GetWindowRect(item, &r);
                      POINT a{r.left, r.top}, b{r.right, r.bottom};
                      ScreenToClient(h, &a);
                      ScreenToClient(h, &b);
                      return RECT{short(a.x), short(a.y), short(b.x), short(b.y)};
                  };
                  edit = inDialog(GetDlgItem(h, 102));
                  shade = inDialog(GetDlgItem(h, 9));
                  GetClientRect(h, &client);
              }}),
              7);
    const RECT want = platform::user::DialogUnitsToPixels(units, 5, 20, 40, 12);
    EXPECT_EQ(edit.left, want.left);
    EXPECT_EQ(edit.top, want.top);
    EXPECT_EQ(edit.right, want.right);
    EXPECT_EQ(edit.bottom, want.bottom);
    // The template's size is that of the client area, without caption and frame. With base units
    // of 6 by 13 pixels, 120 by 80 units would make 180 by 130 pixels.
    const RECT box = platform::user::DialogUnitsToPixels(units, 0, 0, 120, 80);
    EXPECT_EQ(client.right, box.right);
    EXPECT_EQ(client.bottom, box.bottom);
    // The frame starts left of and above the box and ends past it: kept as
    // asked, and clipped by the box.
    EXPECT_LT(shade.left, 0);
    EXPECT_LT(shade.top, 0);
    EXPECT_GT(shade.right, client.right);
}

TEST_F(Dialogs, InitDialogFocusesTheFirstTabStopUnlessItSetTheFocusItself) {
    HWND focused = 0, second = 0;
    Open({[&](HWND h) { focused = GetFocus(), second = GetDlgItem(h, 101); }});
    EXPECT_EQ(focused, second);

    // Also sets the step index back to 0. The first box left it at 2, and the second list holds
    // just two steps.
    state = Script{};
    state.initAnswer = FALSE;
    state.onInit = [](HWND h) { SetFocus(GetDlgItem(h, 103)); };
    HWND check = 0;
    Open({[&](HWND h) { focused = GetFocus(), check = GetDlgItem(h, 103); }});
    EXPECT_EQ(focused, check);
}

// The tab stops are 101, 102, 103 and 5, in template order; the statics and the shade are passed
// over. Four Tabs come back to 101, then two Shift+Tabs go to 5 and 103.
TEST_F(Dialogs, TabAndShiftTabWalkTheTabStopsRoundTheBox) {
    std::vector<int> ids;
    const auto note = [&ids](HWND) {
        // The cast shows an id such as the label's -1 as a negative number.
        ids.push_back(static_cast<short>(platform::user::Lookup(GetFocus())->id));
    };
    const auto tab = [](unsigned modifiers) {
        return [modifiers](HWND h) { Key(h, kTab, modifiers); };
    };
    Open({note, tab(0), note, tab(0), note, tab(0), note, tab(0), note, tab(kShift), note,
          tab(kShift), note});
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 103, 5, 101, 5, 103}));
}

// BoxProc answers IDCANCEL without ending the box, so it is still open for the close request after
// Escape. Enter sends the default button's own id, 5, and no IDOK.
TEST_F(Dialogs, EnterPressesTheDefaultButtonAndEscapeOrClosingCancelsWithoutAnId2) {
    Open({[](HWND h) { Key(h, kReturn); }, [](HWND h) { Key(h, kEscape); },
          [](HWND h) { platform::seam::RequestClose(h); }});
    EXPECT_EQ(CommandsOf(5), (std::vector<std::pair<UINT, WORD>>{{5, BN_CLICKED}}));
    EXPECT_EQ(CommandsOf(IDCANCEL).size(), 2u) << "Escape, then the window manager's close";
    EXPECT_TRUE(CommandsOf(IDOK).empty());
}

// Typing goes to the field the keyboard moved to, and replaces the text the
// field showed, as the dialog's own start and Tab select it whole.
TEST_F(Dialogs, TypingAfterTabReplacesTheTextOfTheFieldItReached) {
    // Set before the dialog selects the first field's text, so the "2" replaces all of "1.000".
    state.onInit = [](HWND h) { SetDlgItemText(h, 101, "1.000"); };
    char first[16] = {}, second[16] = {}, again[16] = {};
    Open({[](HWND h) { Key(h, '2'); }, [](HWND h) { Key(h, kTab); }, [](HWND h) { Key(h, '7'); },
          [&](HWND h) {
              GetDlgItemText(h, 101, first, sizeof first);
              GetDlgItemText(h, 102, second, sizeof second);
              // Leaves 102 for the check box; Shift+Tab then comes back and selects the "7", which
              // the "9" replaces.
              Key(h, kTab);
          },
          [](HWND h) { Key(h, kTab, kShift); }, [](HWND h) { Key(h, '9'); },
          [&](HWND h) { GetDlgItemText(h, 102, again, sizeof again); }});
    EXPECT_STREQ(first, "2");
    EXPECT_STREQ(second, "7");
    EXPECT_STREQ(again, "9");
}

TEST_F(Dialogs, EnterPressesTheFocusedPushButtonElseTheDefaultOne) {
    // Enter on the check box presses the default button, as a check box is no push button. The
    // last Enter shows that the default is id 1 again once the focus has left button 203.
    const auto enter = [](HWND h) { Key(h, kReturn); };
    const auto tab = [](HWND h) { Key(h, kTab); };
    // From the field, the check box, OK, the second button, the field again.
    Open({enter, tab, enter, tab, enter, tab, enter, tab, enter}, "KEYS");
    EXPECT_EQ(Clicked(), (std::vector<UINT>{IDOK, IDOK, IDOK, 203, IDOK}));
}

// "12" is typed, Alt+Z finds no control, and Alt+D clicks the check box and focuses it. Alt+A
// names a label, which cannot take the focus, so the field after it does, with its text selected:
// "3" replaces "12". Alt+H clicks 203 and leaves the focus in the field.
TEST_F(Dialogs, AltWithALetterGoesToItsControlAndTypesNothing) {
    char text[16] = {};
    UINT afterCheck = 0, afterHelp = 0;
    const auto focusId = [] { return platform::user::Lookup(GetFocus())->id; };
    const auto alt = [](WORD letter) { return [letter](HWND h) { Key(h, letter, kAlt); }; };
    Open({[](HWND h) { Key(h, '1'); }, [](HWND h) { Key(h, '2'); }, alt('Z'), alt('D'),
          [&](HWND) { afterCheck = focusId(); }, alt('A'), [](HWND h) { Key(h, '3'); }, alt('H'),
          [&](HWND h) {
              afterHelp = focusId();
              GetDlgItemText(h, 201, text, sizeof text);
          }},
         "KEYS");
    EXPECT_STREQ(text, "3") << "the label's letter selects its field; no letter is typed";
    EXPECT_EQ(Clicked(), (std::vector<UINT>{202, 203}));
    EXPECT_EQ(afterCheck, 202u);
    EXPECT_EQ(afterHelp, 201u) << "a push button is pressed in place";
}

// The Options dialog's fields are 16 units wide: three digits fit, a
// fourth does not.
TEST_F(Dialogs, ANarrowFieldHoldsWhatItsTemplateMadeRoomFor) {
    const struct {
        const char* typed;
        const char* held;
    } cases[] = {{"120", "120"}, {"1200", "120"}, {"45", "45"}};
    std::vector<std::function<void(HWND)>> steps;
    std::vector<std::string> held;
    for (const auto& c : cases) {
        // One box serves all the cases, so each starts by emptying the field.
        steps.push_back([](HWND h) { SetDlgItemText(h, 201, ""); });
        // The step runs later, inside Open; the copied pointer is still good then, as it points
        // into a string literal.
        for (const char* k = c.typed; *k; ++k)
            steps.push_back([k](HWND h) { Key(h, static_cast<WORD>(*k)); });
        steps.push_back([&held](HWND h) {
            char text[16] = {};
            GetDlgItemText(h, 201, text, sizeof text);
            held.emplace_back(text);
        });
    }
    Open(steps, "KEYS");
    // Stops here if a reading step did not run, before the loop pairs results with cases by index.
    ASSERT_EQ(held.size(), std::size(cases));
    for (std::size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(held[i], cases[i].held) << cases[i].typed;
}

// Field 101 reports the focus it gets at the start, one change per key, and the loss of focus when
// the button is clicked. Field 102 never has the focus, yet setting its text reports one change.
TEST_F(Dialogs, EditsNotifyEachChangeAndTheFocusButtonsEachClick) {
    Open({[](HWND h) { Key(h, 'A'); }, [](HWND h) { Key(h, 'B'); },
          [](HWND h) { SetDlgItemText(h, 102, "set"); },
          [](HWND h) {
              RECT r;
              GetClientRect(GetDlgItem(h, 5), &r);
              platform::seam::Click(GetDlgItem(h, 5), r.right / 2, r.bottom / 2);
          }});
    const auto first = CommandsOf(101), second = CommandsOf(102), button = CommandsOf(5);
    EXPECT_EQ(first,
              (std::vector<std::pair<UINT, WORD>>{
                  {101, EN_SETFOCUS}, {101, EN_CHANGE}, {101, EN_CHANGE}, {101, EN_KILLFOCUS}}));
    EXPECT_EQ(second, (std::vector<std::pair<UINT, WORD>>{{102, EN_CHANGE}}));
    EXPECT_EQ(button, (std::vector<std::pair<UINT, WORD>>{{5, BN_CLICKED}}));
}

TEST_F(Dialogs, ItemCallsReadAndWriteTextsNumbersAndChecks) {
    // A result of 0 is ambiguous, so each case also gives the translated flag. "-45" fails when
    // read as unsigned, "12x" for its trailing letter, and "70000" because it exceeds the 65535 a
    // 16-bit UINT holds.
    struct IntCase {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    } ints[] = {{"40", FALSE, 40, TRUE},        {"", FALSE, 0, FALSE},     {"abc", FALSE, 0, FALSE},
                {"-45", TRUE, UINT(-45), TRUE}, {"-45", FALSE, 0, FALSE},  {"12x", TRUE, 0, FALSE},
                {" 7 ", FALSE, 7, TRUE},        {"70000", FALSE, 0, FALSE}};
    Open({[&](HWND h) {
        // Room for seven characters and the ending zero, so "a long text" comes back as "a long ".
        char text[8];
        SetDlgItemText(h, 101, "a long text");
        EXPECT_EQ(GetDlgItemText(h, 101, text, sizeof text), 7);
        EXPECT_STREQ(text, "a long ");
        for (const IntCase& c : ints) {
            SetDlgItemText(h, 102, c.text);
            // Neither TRUE nor FALSE, so the check below fails if the call leaves it unwritten.
            BOOL translated = 2;
            EXPECT_EQ(GetDlgItemInt(h, 102, &translated, c.isSigned), c.value) << c.text;
            EXPECT_EQ(translated, c.translated) << c.text;
        }
        SetDlgItemInt(h, 102, UINT(-3), TRUE);
        GetDlgItemText(h, 102, text, sizeof text);
        EXPECT_STREQ(text, "-3");
        EXPECT_EQ(IsDlgButtonChecked(h, 103), 0u);
        CheckDlgButton(h, 103, 1);
        EXPECT_EQ(IsDlgButtonChecked(h, 103), 1u);
        EXPECT_EQ(GetDlgItem(h, 4242), 0);
    }});
}

TEST_F(Dialogs, APlainCheckBoxReportsAClickAndLeavesItsMarkToTheProgram) {
    // 9 is no check state; it would show that a step did not run.
    UINT before = 9, after = 9;
    Open({[&](HWND h) {
              before = IsDlgButtonChecked(h, 103);
              RECT r;
              GetClientRect(GetDlgItem(h, 103), &r);
              platform::seam::Click(GetDlgItem(h, 103), 4, r.bottom / 2);
          },
          [&](HWND h) { after = IsDlgButtonChecked(h, 103); }});
    EXPECT_EQ(before, 0u);
    EXPECT_EQ(after, 0u);
    EXPECT_EQ(CommandsOf(103), (std::vector<std::pair<UINT, WORD>>{{103, BN_CLICKED}}));
}

// The count that fits depends on the font, so only bounds are checked. The keys are sent without
// Shift, hence the lower-case letters.
TEST_F(Dialogs, TypingStopsAtTheEditFieldsRightEdge) {
    char text[64] = {};
    std::vector<std::function<void(HWND)>> steps;
    for (int i = 0; i < 40; ++i)
        steps.push_back([](HWND h) { Key(h, 'W'); });
    steps.push_back([&](HWND h) { GetDlgItemText(h, 101, text, sizeof text); });
    Open(steps);
    const std::size_t typed = std::string(text).size();
    EXPECT_GT(typed, 2u);
    EXPECT_LT(typed, 40u);
    EXPECT_EQ(std::string(text), std::string(typed, 'w'));
}

TEST_F(Dialogs, TheOwnerGoesOnPaintingWhileTheDialogIsOpen) {
    bool painted = false;
    Open({[&](HWND) {
              // Cleared in the step that invalidates the owner, so a paint found in the next step
              // was delivered by the dialog's own loop.
              r.clear();
              InvalidateRect(owner, nullptr, TRUE);
          },
          [&](HWND) { painted = !r.only(WM_PAINT).empty(); }});
    EXPECT_TRUE(painted);
}

TEST_F(Dialogs, AModelessDialogIsShownOnlyWhenItsTemplateIsVisible) {
    static const char kShown[] = "style WS_POPUP WS_VISIBLE\nplace 0 0 50 50\n";
    platform::AddResource(ResourceType::Dialog, "SHOWN", {kShown, sizeof kShown - 1});
    // With no steps a timer tick does nothing, and no closing step is queued; the test destroys
    // both boxes itself.
    state.steps.clear();
    const HWND hidden = CreateDialog(0, "BOX", owner, reinterpret_cast<FARPROC>(BoxProc));
    const HWND shown = CreateDialog(0, "SHOWN", owner, reinterpret_cast<FARPROC>(BoxProc));
    ASSERT_NE(hidden, 0);
    ASSERT_NE(shown, 0);
    EXPECT_FALSE(platform::user::Lookup(hidden)->style & WS_VISIBLE);
    EXPECT_TRUE(platform::user::Lookup(shown)->style & WS_VISIBLE);
    DestroyWindow(hidden);
    DestroyWindow(shown);
}

TEST_F(Dialogs, AStaticTextShowsTheDialogsFaceAndFont) {
    std::uint32_t corner = 0;
    LRESULT font = 0;
    Open({[&](HWND h) {
        // Paints the control at once, so that its surface can be read in the same step.
        UpdateWindow(GetDlgItem(h, 10));
        // The corner pixel lies clear of the centred text and shows the background.
        corner = platform::seam::ReadSurface(GetDlgItem(h, 10)).at(0, 0);
        font = SendDlgItemMessage(h, 10, WM_GETFONT, 0, 0);
    }});
    EXPECT_EQ(corner, 0xC0C0C0u);
    EXPECT_NE(font, 0) << "the template's font, not the system font";
}

} // namespace
