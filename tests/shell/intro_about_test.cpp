// The intro box, the About box and the text box.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/child.h"
#include "editor/textbox.h"
#include "resources/menu.h"
#include "shell/centre.h"
#include "shell/dialog_errors.h"
#include "shell/intro.h"
#include "tests/shell/program.h"
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::seam::Key;
using test::OpenDialog;
using test::Program;
using test::Script;

constexpr WORD kReturn = 0x0D, kEscape = 0x1B;

// Collects the child windows' texts in the order ChildWindows gives them. Children without a text
// are skipped, and the buffer cuts a text at 63 characters.
std::vector<std::string> Texts(HWND dialog) {
    std::vector<std::string> texts;
    for (HWND child : platform::seam::ChildWindows(dialog)) {
        char text[64];
        if (GetWindowText(child, text, sizeof text) > 0) texts.push_back(text);
    }
    return texts;
}

RECT Outer(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return r;
}

// Each half is rounded down on its own, to match the arithmetic the centring tests expect.
POINT ScreenHalves() {
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const POINT half{static_cast<short>(GetDeviceCaps(screen, HORZRES) / 2),
                     static_cast<short>(GetDeviceCaps(screen, VERTRES) / 2)};
    DeleteDC(screen);
    return half;
}

// Runs the program's own loop until the intro box has gone.
void LoopUntilTheIntroCloses() {
    // A timer without a window gets its id from SetTimer, and KillTimer needs that id. The quit
    // message is what makes MessageLoop return once the handle is zero.
    const UINT watch = SetTimer(0, 0, 1, [](HWND, UINT, UINT, DWORD) {
        if (hIntroDlg == 0) PostQuitMessage(0);
    });
    Main::MessageLoop();
    // hIntroDlg is still zero here, so a further tick would post another quit into a later loop.
    KillTimer(0, watch);
}

TEST_F(Program, TheIntroBoxIs400By200CentredAndRaisedBy50) {
    ASSERT_NE(hIntroDlg, 0);
    const RECT r = Outer(hIntroDlg);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 200);
    const POINT half = ScreenHalves();
    EXPECT_EQ(r.left, half.x - 200);
    EXPECT_EQ(r.top, half.y - 100 - 50);
}

// The halves are 200 for 401 and 100 for 201. On a screen 1024 wide the left edge is 512 - 200 =
// 312, where halving the difference, (1024 - 401) / 2, would give 311.
TEST_F(Program, CentringHalvesEachOddSizeBeforeSubtracting) {
    MoveWindow(hIntroDlg, 3, 4, 401, 201, FALSE);
    cwCenter(hIntroDlg, -50);
    const POINT half = ScreenHalves();
    const RECT r = Outer(hIntroDlg);
    EXPECT_EQ(r.left, half.x - 200);
    EXPECT_EQ(r.top, half.y - 100 - 50);
    EXPECT_EQ(r.right - r.left, 401);
}

TEST_F(Program, TheIntroClosesOnItsFirstKeyPressOrTimer) {
    // The key goes to the main window and the click to the edit window; neither is sent to the
    // intro box itself.
    const std::function<void()> inputs[] = {
        [this] { Key(Main(), 'A'); }, [this] { platform::seam::Click(Edit(), 5, 5); },
        [] {}, // nothing: the 20-second timer, shortened
    };
    for (const auto& input : inputs) {
        EndIntro();
        // Shortening has to be in force before ShowIntro sets its timer, and is put back to 1
        // right after, before the watch timer of the loop is set.
        platform::seam::ShortenTimers(1000);
        ShowIntro();
        platform::seam::ShortenTimers(1);
        ASSERT_NE(hIntroDlg, 0);
        input();
        LoopUntilTheIntroCloses();
        EXPECT_EQ(hIntroDlg, 0);
        EXPECT_EQ(introprc, nullptr);
    }
}

TEST_F(Program, TheAboutBoxShowsItsTextsAndClosesOnlyOnEnter) {
    HWND about = 0;
    std::string caption;
    std::vector<std::string> texts;
    bool openAfterEscape = false;
    // DialogBox returns when the box has closed, so the steps that read and end it must be queued
    // first. What they see is stored and checked afterwards. The Escape and the Enter are separate
    // steps so that the second can tell whether the box outlived the first.
    Script({[&] {
                about = OpenDialog();
                char text[64];
                GetWindowText(about, text, sizeof text);
                caption = text;
                texts = Texts(about);
                Key(about, kEscape);
            },
            [&] {
                openAfterEscape = IsWindow(about);
                Key(about, kReturn);
            }});
    EXPECT_EQ(DialogBox(Main::hInstance, "ABOUT", Main(), reinterpret_cast<FARPROC>(ABOUTBOX)), 1);
    EXPECT_EQ(caption, "About Kavelo v.9c");
    EXPECT_EQ(texts, (std::vector<std::string>{"Kavelo will make Random", "Dot Stereograms from",
                                               "Pictures Designed in the", "Edit window",
                                               "NOTE: A 640*480*256 video",
                                               "driver is HIGHLY recomended"}));
    EXPECT_TRUE(openAfterEscape);
    EXPECT_FALSE(IsWindow(about));
}

TEST_F(Program, TheAboutCommandRunsTheBoxModally) {
    // Set from inside the step, this proves that the box was open while Command was still running.
    bool shown = false;
    Script({[&] {
        shown = OpenDialog() != 0;
        Key(OpenDialog(), kReturn);
    }});
    Command(IDM_ABOUT);
    EXPECT_TRUE(shown);
    EXPECT_EQ(OpenDialog(), 0);
}

// TextString follows each change of the field, so Cancel leaves "h" behind, while the result tells
// OK from Cancel. Of 100 characters put into the field, 79 are kept.
TEST_F(Program, TheTextBoxKeepsTextStringFollowingItsField) {
    struct Case {
        std::vector<std::function<void(HWND)>> typing;
        WORD ending;
        int result;
        std::string text;
    };
    const std::string tooLong(100, 'x');
    const Case cases[] = {
        {{[](HWND d) { Key(d, 'H'); }, [](HWND d) { Key(d, 'I'); }}, kReturn, 1, "hi"},
        {{[](HWND d) { Key(d, 'H'); }}, kEscape, 0, "h"}, // Cancel keeps the last text
        {{}, kReturn, 1, ""},                             // OK with an empty field
        {{[&](HWND d) { SetDlgItemText(d, 101, tooLong.c_str()); }},
         kReturn,
         1,
         std::string(79, 'x')},
    };
    for (const Case& c : cases) {
        // The old text must not survive: OK with nothing typed has to give an empty string.
        std::strcpy(TextString, "old");
        std::vector<std::function<void()>> s;
        for (const auto& type : c.typing)
            s.push_back([&type] { type(OpenDialog()); });
        // The ending key comes last because it closes the box that the typing steps look up.
        s.push_back([&c] { Key(OpenDialog(), c.ending); });
        Script(s);
        EXPECT_EQ(
            DialogBox(Main::hInstance, "TextBox", Edit(), reinterpret_cast<FARPROC>(TEXTBOXPROC)),
            c.result);
        EXPECT_EQ(std::string(TextString), c.text);
    }
}

} // namespace

namespace {

// GetOpenFileName returns FALSE for a failure and for a cancel alike, so FindCommDlgErr has to
// tell them apart by the error left by the last dialog. It takes no record, and must therefore
// follow the call directly.
TEST_F(Program, AFailedFileDialogShowsItsErrorAndACancelNothing) {
    char tiny[4] = "";
    OPENFILENAME bad{};
    bad.lStructSize = 3;
    OPENFILENAME small{};
    small.lStructSize = kOpenFileNameSize16;
    small.hwndOwner = Main();
    small.lpstrFile = tiny;
    small.nMaxFile = sizeof tiny;
    // The copy still points at the same four-byte buffer, but a cancel returns no name that would
    // have to fit into it.
    OPENFILENAME cancelled = small;
    const struct {
        OPENFILENAME* record;
        bool answer, cancel;
        const char* text; // nullptr: no box
    } cases[] = {
        {&bad, false, false, "Invalid structure size"},
        {&small, true, false, "File name buffer too small"},
        {&cancelled, false, true, nullptr},
    };
    for (const auto& c : cases) {
        // Forgetting the earlier boxes makes the count below that of this case alone.
        platform::seam::ForgetShownDialogs();
        if (c.answer) platform::seam::AnswerNextFileDialog("/tmp/a-name-longer-than-four.bmp");
        if (c.cancel) platform::seam::CancelNextFileDialog();
        EXPECT_FALSE(GetOpenFileName(c.record));
        // The answer is queued before the call that opens the box, and just for the cases that
        // expect one.
        if (c.text) platform::seam::AnswerNextMessageBox(IDOK);
        FindCommDlgErr();
        const auto& boxes = platform::seam::MessageBoxesShown();
        ASSERT_EQ(boxes.size(), c.text ? 1u : 0u);
        if (!c.text) continue;
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].caption, "Error");
        EXPECT_EQ(boxes[0].style, UINT(MB_ICONHAND));
        // The first record names no owner, yet its error box belongs to the main window too.
        EXPECT_EQ(boxes[0].owner, Main());
    }
}

} // namespace
