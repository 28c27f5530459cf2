/*
 * Checks how a message box's style becomes buttons, an icon and a returned button id, first by the
 * layout rules alone, then through a recording driver and through real calls. MessageBox returns
 * only once its box has ended, so an answer is queued before the call or given from a message
 * handled while the box is open. An answer the box has no button for turns into its escape button.
 * The boxes shown are kept in a list that outlives a single test, so tests that count them clear
 * it first.
 */
#include "platform/user/message_box_rules.h"
#include "platform/user/seam.h"
#include "platform/win16.h"
#include "tests/support/recorder.h"
#include "tests/support/recording_driver.h"
#include <gtest/gtest.h>

using platform::seam::AnswerNextMessageBox;
using platform::seam::MessageBoxesShown;

namespace {

// The answer is the button fed to the box and expected is what the call returns; they differ when
// the style does not offer that button.
struct BoxCase {
    const char* name;
    UINT style;
    int answer;
    int expected;
};

class MessageBoxes : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxes, ReturnTheButtonPressed) {
    const BoxCase& c = GetParam();
    platform::seam::ForgetShownDialogs();
    AnswerNextMessageBox(c.answer);
    EXPECT_EQ(MessageBox(0, "Text", "Caption", c.style), c.expected);
    // A queued answer serves one box, so the second call needs its own.
    AnswerNextMessageBox(c.answer);
    EXPECT_EQ(BWCCMessageBox(0, "Text", "Caption", c.style), c.expected);
    // Both functions record into the same list, so entry 1 is the BWCCMessageBox call, with its
    // style bits unchanged.
    ASSERT_EQ(MessageBoxesShown().size(), 2u);
    EXPECT_EQ(MessageBoxesShown()[1].style, c.style);
}

// The case names become part of the test names, so each must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxes,
    testing::Values(BoxCase{"StopOk", MB_ICONHAND, IDOK, IDOK},
                    BoxCase{"OkCancelOk", MB_OKCANCEL | MB_ICONSTOP, IDOK, IDOK},
                    BoxCase{"OkCancelCancel", MB_OKCANCEL | MB_ICONSTOP, IDCANCEL, IDCANCEL},
                    BoxCase{"YesNoNo", MB_YESNO, IDNO, IDNO},
                    // A button the box does not offer closes it as Escape would.
                    BoxCase{"OkAloneEscape", MB_OK, IDCANCEL, IDOK},
                    BoxCase{"RetryCancelEscape", MB_RETRYCANCEL, IDYES, IDCANCEL},
                    BoxCase{"YesNoEscape", MB_YESNO, IDOK, IDNO}),
    [](const auto& info) { return std::string(info.param.name); });

// What the core asks the driver to show for each style: its buttons in order, the one Enter and
// the one Escape press, its icon.
TEST(MessageBox, LayoutOfEveryStyle) {
    using platform::user::BoxIcon;
    // The default button is an index into the buttons, while escape is a button id. A default
    // beyond the last button falls back to the first: MB_YESNO with MB_DEFBUTTON3 asks for index 2
    // of two buttons and gets 0. Without a Cancel button, Escape gives Abort, No or the lone OK.
    // The last row sets every type and icon bit, which matches no known style, and gets a plain OK
    // box with no icon.
    const struct {
        UINT style;
        std::vector<int> buttons;
        std::size_t defaultButton;
        int escape;
        BoxIcon icon;
    } cases[] = {
        {MB_OK, {IDOK}, 0, IDOK, BoxIcon::None},
        {MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2,
         {IDOK, IDCANCEL},
         1,
         IDCANCEL,
         BoxIcon::Question},
        {MB_ABORTRETRYIGNORE | MB_ICONHAND | MB_DEFBUTTON3,
         {IDABORT, IDRETRY, IDIGNORE},
         2,
         IDABORT,
         BoxIcon::Stop},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION,
         {IDYES, IDNO, IDCANCEL},
         0,
         IDCANCEL,
         BoxIcon::Exclamation},
        {MB_YESNO | MB_ICONASTERISK | MB_DEFBUTTON3, {IDYES, IDNO}, 0, IDNO, BoxIcon::Information},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, {IDRETRY, IDCANCEL}, 1, IDCANCEL, BoxIcon::None},
        {0x000F | 0x00F0, {IDOK}, 0, IDOK, BoxIcon::None},
    };
    for (const auto& c : cases) {
        const platform::user::BoxLayout layout = platform::user::MessageBoxLayout(c.style);
        EXPECT_EQ(layout.buttons, c.buttons) << std::hex << c.style;
        EXPECT_EQ(layout.defaultButton, c.defaultButton) << std::hex << c.style;
        EXPECT_EQ(layout.escape, c.escape) << std::hex << c.style;
        EXPECT_EQ(layout.icon, c.icon) << std::hex << c.style;
    }
}

// The driver is handed the core's layout and draws it; the box's answer is the core's too.
TEST(MessageBox, TheDriverGetsTheLayoutAndEscapeAnswers) {
    RecordingDriver recording(QSize(640, 480));
    // No answer is queued for this first box, so it ends with the escape button of a yes/no box,
    // IDNO.
    EXPECT_EQ(MessageBox(0, "Replace it?", "Save", MB_YESNO | MB_ICONQUESTION), IDNO);
    AnswerNextMessageBox(IDYES);
    EXPECT_EQ(MessageBox(0, "Replace it?", "Save", MB_YESNO | MB_ICONQUESTION), IDYES);
    // Retry is not among OK and Cancel, so the result is IDCANCEL, although the driver is still
    // handed the box.
    AnswerNextMessageBox(IDRETRY);
    EXPECT_EQ(MessageBox(0, "Out of paper", nullptr, MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    ASSERT_EQ(recording.boxes.size(), 3u);
    const platform::user::MessageBoxRequest& first = recording.boxes[0];
    EXPECT_EQ(first.text, "Replace it?");
    EXPECT_EQ(first.caption, "Save");
    EXPECT_EQ(first.layout.buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(first.layout.icon, platform::user::BoxIcon::Question);
    EXPECT_EQ(recording.boxes[2].caption, "Error");
    EXPECT_EQ(recording.boxes[2].layout.defaultButton, 1u);
}

// An empty caption stays empty; only a null one is replaced by "Error".
TEST(MessageBox, KeepsTextAndAnEmptyCaption) {
    Recorder r;
    HWND owner = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    platform::seam::ForgetShownDialogs();
    AnswerNextMessageBox(IDOK);
    MessageBox(owner, "Couldn't allocate memory!", "", MB_ICONHAND);
    AnswerNextMessageBox(IDOK);
    MessageBox(0, "no caption given", nullptr, MB_OK);
    ASSERT_EQ(MessageBoxesShown().size(), 2u);
    EXPECT_EQ(MessageBoxesShown()[0].text, "Couldn't allocate memory!");
    EXPECT_EQ(MessageBoxesShown()[0].caption, "");
    EXPECT_EQ(MessageBoxesShown()[0].owner, owner);
    EXPECT_EQ(MessageBoxesShown()[1].caption, "Error");
}

// Destroying the owner while its box is open takes the box with it; the
// call returns as if the box had been cancelled.
TEST(MessageBox, DestroyingTheOwnerEndsTheBox) {
    Recorder r;
    HWND owner = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    r.destroyOn(WM_USER);
    // The message is posted, not sent, so it waits in the queue until the box's own loop hands it
    // out. Sending it would destroy the owner before the box opens.
    PostMessage(owner, WM_USER, 0, 0);
    EXPECT_EQ(MessageBox(owner, "text", "caption", MB_OKCANCEL), IDCANCEL);
    EXPECT_FALSE(IsWindow(owner));
    // False here means no box is left open to take an answer.
    EXPECT_FALSE(platform::seam::AnswerOpenMessageBox(IDOK));
}

// Paints and timers go on while a box is open: the box below is answered only
// once the owner's timer has fired and its paint has run.
TEST(MessageBox, NestedLoopKeepsPaintingAndTimers) {
    Recorder r;
    HWND owner = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    // The paints from creating the window are run and forgotten first, so a WM_PAINT seen later
    // must come from the box's loop.
    platform::seam::PumpUntilIdle();
    r.clear();
    SetTimer(owner, 7, 5, nullptr);
    InvalidateRect(owner, nullptr, FALSE);
    // No answer is queued, so the box can end only through this timer message; if the nested loop
    // held timers back, the call would not return. The timer is killed first so that it does not
    // go on firing after its one use.
    r.answer = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_TIMER) {
            KillTimer(owner, 7);
            platform::seam::AnswerOpenMessageBox(IDOK);
        }
        return std::nullopt;
    };
    EXPECT_EQ(MessageBox(owner, "wait", "", MB_OK), IDOK);
    EXPECT_FALSE(r.only(WM_PAINT).empty());
    EXPECT_FALSE(r.only(WM_TIMER).empty());
}

} // namespace
