// The stereogram's commands of the "Options" menu. Both only set the edit
// window's view state: its next paint computes or shows the stereogram.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/child.h"
#include "editor/miscmain.h"
#include "shell/commands.h"

void ShowStereogram() {
    PressButton(toolNone);
    firsttime = VIEW_RESHOW;
    InvalidateRect(ChldWnd->hWnd, nullptr, FALSE);
}

void MakeStereogramCommand() {
    // The edit window releases the capture once the stereogram is shown.
    SetCapture(MainWnd->hWnd);
    SetCursor(LoadCursor(0, IDC_WAIT));
    firsttime = VIEW_GENERATE;
    InvalidateRect(ChldWnd->hWnd, nullptr, FALSE);
    // An edit window without size never paints: the synthesis waits for its
    // first paint with a size, the capture and the wait cursor do not.
    RECT edit;
    GetClientRect(ChldWnd->hWnd, &edit);
    if (edit.right <= 0 || edit.bottom <= 0) {
        ReleaseCapture();
        SetCursor(LoadCursor(0, IDC_ARROW));
    }
}
