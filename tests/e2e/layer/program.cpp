// A window with a menu that reports its presses and commands on stdout, for
// run.sh to check: "ready X Y" (the client origin on the screen) after the
// first paint and "at X Y" each time the window system has changed its frame
// since (a window manager frames it after it is shown), "down X Y FLAGS" for each
// WM_LBUTTONDOWN, "command ID".
#include "platform/win16.h"
#include <cstdio>

namespace {

const MENUENTRY kMenu[] = {
    {MF_POPUP, 0, "File"}, {MF_STRING, 201, "First"},       {MF_STRING, 202, "Second"},
    {MF_END, 0, nullptr},  {MF_POPUP | MF_HELP, 0, "Help"}, {MF_STRING, 301, "About"},
    {MF_END, 0, nullptr},
};

bool announced = false;

void Announce(HWND h, const char* word) {
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    std::printf("%s %d %d\n", word, origin.x, origin.y);
    std::fflush(stdout);
}

LRESULT Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        EndPaint(h, &ps);
        if (!announced) Announce(h, "ready");
        announced = true;
        return 0;
    }
    case WM_WINDOWPOSCHANGING:
        if (announced) Announce(h, "at");
        return DefWindowProc(h, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
        std::printf("down %d %d %u\n", static_cast<short>(LOWORD(lParam)),
                    static_cast<short>(HIWORD(lParam)), wParam);
        std::fflush(stdout);
        return 0;
    case WM_COMMAND:
        std::printf("command %u\n", wParam);
        std::fflush(stdout);
        if (wParam == 202) DestroyWindow(h);
        return 0;
    case WM_TIMER:
        DestroyWindow(h);
        return 0; // nobody came: give up
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

} // namespace

int WINMAIN(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    platform::AddResource(ResourceType::Menu, "E2E_MENU", {kMenu, sizeof kMenu});
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = "E2E_MENU";
    wc.lpszClassName = "E2E";
    if (!RegisterClass(&wc)) return 2;
    HWND h = CreateWindow("E2E", "Layer end-to-end", WS_OVERLAPPEDWINDOW, 40, 40, 400, 300, 0, 0,
                          instance, nullptr);
    if (!h) return 2;
    ShowWindow(h, show);
    SetActiveWindow(h);
    SetTimer(h, 1, 30000, nullptr);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return m.wParam;
}
