// The message loop: which input closes the intro box, and what the loop returns.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "tests/shell/program.h"
#include <vector>

namespace {

using test::Program;

constexpr UINT kStopLoop = WM_USER + 1;

std::vector<UINT> endIntroSeen;

// Stands in for the main window as the loop's addressee, so that the loop's
// own WM_ENDINTRO messages can be counted.
LRESULT CountEndIntro(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ENDINTRO) endIntroSeen.push_back(static_cast<UINT>(wParam | lParam));
    if (msg == kStopLoop) PostQuitMessage(static_cast<int>(wParam));
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

HWND MakeCounter() {
    static const BOOL registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = CountEndIntro;
        wc.hInstance = platform::kInstanceFirst;
        wc.lpszClassName = "EndIntroCounter";
        return RegisterClass(&wc);
    }();
    EXPECT_TRUE(registered);
    return CreateWindow("EndIntroCounter", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0,
                        platform::kInstanceFirst, nullptr);
}

TEST_F(Program, TheIntroClosesOnPressesKeysAndTimersInAnyWindow) {
    const HWND counter = MakeCounter();
    ASSERT_NE(counter, 0);
    const HWND main = MainWnd->hWnd;
    MainWnd->hWnd = counter;
    hIntroDlg = counter; // an intro box is open
    const struct {
        UINT msg;
        bool closes;
    } cases[] = {
        {WM_NCLBUTTONDOWN, true}, {WM_NCRBUTTONDOWN, true}, {WM_KEYDOWN, true},
        {WM_SYSKEYDOWN, true},    {WM_TIMER, true},         {WM_LBUTTONDOWN, true},
        {WM_RBUTTONDOWN, true},   {WM_MOUSEMOVE, false},    {WM_LBUTTONUP, false},
        {WM_RBUTTONUP, false},    {WM_KEYUP, false},        {WM_CHAR, false},
    };
    for (const auto& c : cases) {
        endIntroSeen.clear();
        PostMessage(hWndProgress, c.msg, 0, 0); // any window of the program
        PostMessage(counter, kStopLoop, c.msg, 0);
        // The loop returns the quit message's parameter.
        EXPECT_EQ(Main::MessageLoop(), static_cast<int>(c.msg));
        EXPECT_EQ(endIntroSeen, std::vector<UINT>(c.closes ? 1 : 0, 0)) << c.msg;
    }
    MainWnd->hWnd = main;
    hIntroDlg = 0;
    DestroyWindow(counter);
}

} // namespace
