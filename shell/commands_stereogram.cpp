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
    stereoChanged = 1;
    InvalidateRect(ChldWnd->hWnd, nullptr, FALSE);
}
