// "Undo" and "Redo" in the "Edit" menu: the depth canvas's history.
#include "common/globals.h"
#include "editor/child.h"
#include "editor/history.h"
#include "shell/commands.h"

namespace {

// The depth picture is shown afresh, also in place of the stereogram, as
// choosing a tool brings it back; the cut/copy box goes with what it marked.
void ShowDepthPicture() {
    firsttime = VIEW_DEPTH;
    CutRect = RECT{};
    InvalidateRect(ChldWnd->hWnd, nullptr, FALSE);
}

} // namespace

void UndoCommand() {
    if (!CanUndoDepthStep()) return;
    UndoDepthStep();
    ShowDepthPicture();
}

void RedoCommand() {
    if (!CanRedoDepthStep()) return;
    RedoDepthStep();
    ShowDepthPicture();
}
