#include "editor/miscmain.h"

#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/child.h"
#include "editor/gestures.h"
#include <array>
#include <cstdio>

namespace {

struct Tool {
    DWORD* hit;
    const char* prompt;
};

// Indexed by tool number; checktype tests them in this order.
const std::array<Tool, 6> kTools = {{
    {nullptr, ""},
    {&hitoval, "Drag mouse to create an oval"},
    {&hitbox, "Drag mouse to create a box"},
    {&hitpoly, "Drag mouse to create sides of a closed polygon"},
    {&hittext, "Click mouse on drawing window to get a text entry box"},
    {&hitcross, "Drag mouse to create Cut/Copy Box"},
}};

// Marks `type` (0 for none) as the current tool and repaints the palette.
void Select(int type) {
    for (int t = toolOval; t <= toolCross; ++t)
        *kTools[t].hit = t == type ? SRCINVERT : SRCCOPY;
    StatusText(MainWnd->hWnd, kTools[type].prompt);
    InvalidateRect(MainWnd->hWnd, &ButtonRect, TRUE);
}

struct CommDlgErrorText {
    DWORD code;
    const char* text;
};

const CommDlgErrorText kCommDlgErrors[] = {
    {CDERR_STRUCTSIZE, "Invalid structure size"},
    {CDERR_INITIALIZATION, "Unable to initialize dialog box"},
    {CDERR_NOTEMPLATE, "Template was not supplied"},
    {CDERR_NOHINSTANCE, "Instance variable not supplied"},
    {CDERR_LOADSTRFAILURE, "Unable to load string"},
    {CDERR_FINDRESFAILURE, "Resource Not Found"},
    {CDERR_LOADRESFAILURE, "Resource loading failed"},
    {CDERR_LOCKRESFAILURE, "Unable to lock resource"},
    {CDERR_MEMALLOCFAILURE, "Unable to allocate memory"},
    {CDERR_MEMLOCKFAILURE, "Unable to lock memory"},
    {CDERR_NOHOOK, "Pointer to hook not supplied"},
    {CFERR_NOFONTS, "No fonts found"},
    {CFERR_MAXLESSTHANMIN, "Max size less than min size"},
    {FNERR_SUBCLASSFAILURE, "Could not subclass list box"},
    {FNERR_INVALIDFILENAME, "Invalid file name"},
    {FNERR_BUFFERTOOSMALL, "File name buffer too small"},
};

} // namespace

int checktype() {
    for (int t = toolOval; t <= toolCross; ++t)
        if (*kTools[t].hit == SRCINVERT) return t;
    return toolNone;
}

void PressButton(int type) {
    int current = checktype();
    if (type == toolNone) {
        if (current != toolNone) {
            EndToolWork(ChldWnd->hWnd);
            Select(toolNone);
        }
    } else if (type >= toolOval && type <= toolCross && current != type) {
        EndToolWork(ChldWnd->hWnd);
        // Leaving the cut/copy box for a drawing tool takes its outline away.
        if (current == toolCross && type != toolCross) {
            InvalidateRect(ChldWnd->hWnd, &CutRect, FALSE);
            CutRect = RECT{};
        }
        Select(type);
    }
    if (firsttime == VIEW_STEREO && checktype() != toolNone) {
        firsttime = VIEW_DEPTH;
        InvalidateRect(ChldWnd->hWnd, nullptr, TRUE);
    }
}

void FindCommDlgErr() {
    DWORD code = CommDlgExtendedError();
    for (const CommDlgErrorText& error : kCommDlgErrors) {
        if (error.code == code) {
            MessageBox(MainWnd->hWnd, error.text, "Error", MB_ICONHAND);
            return;
        }
    }
}

void cwCenter(HWND hWnd, short dy) {
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const short halfWidth = static_cast<short>(GetDeviceCaps(screen, HORZRES) / 2);
    const short halfHeight = static_cast<short>(GetDeviceCaps(screen, VERTRES) / 2);
    DeleteDC(screen);
    RECT r;
    GetWindowRect(hWnd, &r);
    const short w = static_cast<short>(r.right - r.left), h = static_cast<short>(r.bottom - r.top);
    const short x = static_cast<short>(halfWidth - w / 2);
    short y = static_cast<short>(halfHeight - h / 2);
    if (dy != 0) y = static_cast<short>(y + dy);
    MoveWindow(hWnd, x, y, w, h, FALSE);
}
