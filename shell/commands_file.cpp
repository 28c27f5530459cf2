// The "File" menu: the depth picture and the stereogram to and from picture files.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/child.h"
#include "editor/history.h"
#include "editor/miscmain.h"
#include "images/bitmap.h"
#include "images/dibutil.h"
#include "images/errors.h"
#include "images/file.h"
#include "images/picture_file.h"
#include "shell/commands.h"
#include "shell/dialog_errors.h"
#include "shell/picture_file.h"
#include "shell/unsaved.h"
#include <cstring>

namespace {

// Turns `bitmap` with `palette` into a packed DIB and writes it to the file
// chosen in `dialog`, which asks for the name first. TRUE when it was written.
BOOL SaveBitmap(OPENFILENAME& dialog, HBITMAP bitmap, HPALETTE palette) {
    if (!GetSaveFileName(&dialog)) {
        FindCommDlgErr();
        return FALSE;
    }
    HANDLE dib = BitmapToDIB(bitmap, palette);
    WORD error = SavePicture(dib, szFileName);
    if (error != 0) DIBError(error);
    DestroyDIB(dib);
    return error == 0;
}

} // namespace

BOOL OpenDepthPicture(const char* path) {
    const HBITMAP picture = ReadDepthPicture(path);
    if (!picture) return FALSE;
    BeginDepthStep();
    DeleteObject(bmptmp);
    bmptmp = picture;
    EndDepthStep();
    MarkDepthSaved();
    // Opened before the edit window's first paint, the picture is the
    // canvas that paint would otherwise make black.
    start = 0;
    InvalidateRect(ChldWnd->hWnd, nullptr, FALSE);
    return TRUE;
}

void FileNew() {
    PressButton(toolNone);
    // Unsaved work is asked about instead: its No already means to throw it away.
    if (depthChanged) {
        if (!MayDiscardDepthPicture()) return;
    } else if (BWCCMessageBox(MainWnd->hWnd, "This will erase any previous bitmap!",
                              "Create New Bitmap", MB_OKCANCEL | MB_ICONSTOP) != IDOK) {
        return;
    }
    BeginDepthStep();
    ClearBitmap();
    EndDepthStep();
    // A black canvas is nothing to lose.
    MarkDepthSaved();
    InvalidateRect(ChldWnd->hWnd, nullptr, FALSE);
}

void FileOpen() {
    if (!MayDiscardDepthPicture()) return;
    ofn.lpstrTitle = "Open Image";
    if (!GetOpenFileName(&ofn)) {
        FindCommDlgErr();
        return;
    }
    OpenDepthPicture(szFileName);
}

void OpenNamedFile(const char* path) {
    // The file dialogs propose it next, as after "Open..."; a longer path than
    // they hold leaves them their start name.
    if (std::strlen(path) < sizeof szFileName) std::strcpy(szFileName, path);
    OpenDepthPicture(path);
}

void FileSave() {
    ofn.lpstrTitle = "Save Image";
    if (SaveBitmap(ofn, bmptmp, bwpal)) MarkDepthSaved();
}

void FileSaveStereogram() {
    if (SaveBitmap(ofn1, bmpout, rdspal)) stereoChanged = 0;
}

void FileExit() {
    SendMessage(MainWnd->hWnd, WM_CLOSE, 0, 0);
}
