/*
 * Asks Yes, No or Cancel about changed work, the depth picture before the stereogram, and stops at
 * the first refusal.
 */
#include "shell/unsaved.h"
#include "common/globals.h"
#include "common/mainwindow.h"
#include "shell/commands.h"

namespace {

// The flag comes by reference, so the test after save() reads it as save() left it.
BOOL MayDiscard(const short& changed, const char* question, void (*save)()) {
    if (!changed) return TRUE;
    switch (BWCCMessageBox(MainWnd->hWnd, question, "Kavelo", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        save();
        // A cancelled or failed save keeps the work.
        return !changed;
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

BOOL MayDiscardDepthPicture() {
    return MayDiscard(depthChanged, "Save changes to the depth picture?", FileSave);
}

BOOL MayDiscardWork() {
    return MayDiscardDepthPicture() &&
           MayDiscard(stereoChanged, "Save changes to the stereogram?", FileSaveStereogram);
}
