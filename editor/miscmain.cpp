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
    // Entry 0 has no flag to write, so the loop starts at toolOval; with type 0 nothing matches
    // and each flag goes back to SRCCOPY.
    for (int t = toolOval; t <= toolCross; ++t)
        *kTools[t].hit = t == type ? SRCINVERT : SRCCOPY;
    StatusText(MainWnd->hWnd, kTools[type].prompt);
    InvalidateRect(MainWnd->hWnd, &ButtonRect, TRUE);
}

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
