// The "Edit" menu: the depth picture's cut/copy box to and from the clipboard,
// and a picture file pasted as the clipboard's picture is.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "common/rect.h"
#include "editor/child.h"
#include "editor/history.h"
#include "editor/miscmain.h"
#include "images/bitmap.h"
#include "images/clipboard_bitmap.h"
#include "shell/commands.h"
#include "shell/picture_file.h"

namespace {

// Copy and cut act on a marked box, whatever the current tool; the box goes
// either way. A cut blackens the canvas only once the clipboard holds the copy.
void ToClipboard(bool cut) {
    if (CutRect.right <= CutRect.left || CutRect.bottom <= CutRect.top) return;
    const HWND edit = ChldWnd->hWnd;
    OpenClipboard(edit);
    EmptyClipboard();
    const HBITMAP bitmap = CreateClipboardBitmap(edit, bmptmp, CutRect);
    if (SetClipboardData(CF_BITMAP, bitmap)) {
        if (cut) {
            RECT cutArea;
            MakeRect(&cutArea, CutRect.left + relx, CutRect.top + rely,
                     CutRect.right - CutRect.left, CutRect.bottom - CutRect.top);
            BeginDepthStep(cutArea);
            CutClipboardArea(edit, bmptmp, CutRect);
            EndDepthStep();
        }
    } else {
        DeleteObject(bitmap); // refused, so still ours
        StatusText(MainWnd->hWnd, cut ? "NO Clipboard shit" : "No Clipboard shit");
    }
    InvalidateRect(edit, &CutRect, FALSE);
    CloseClipboard();
    CutRect = RECT{};
}

// Makes `picture`, of greys, the floating picture the cut/copy tool places:
// centred on `at`, or, at (0, 0), shown first where the next press puts it.
// 0 leaves no paste.
void Float(HBITMAP picture, POINT at) {
    // A paste still waiting to be placed gives way to this one, and so does
    // the view of it where it was dropped.
    if (pastebmp == 1) {
        DeleteObject(bmptxt);
        pastebmp = 0;
        object = 0;
        InvalidateRect(ChldWnd->hWnd, nullptr, FALSE);
    }
    bmptxt = picture;
    if (!bmptxt) return;
    BITMAP info{};
    GetObject(bmptxt, sizeof info, &info);
    markx = info.bmWidth;
    marky = info.bmHeight;
    edgex = at.x;
    edgey = at.y;
    StatusText(MainWnd->hWnd, "Press mouse button and drag to move pasted item");
    pastebmp = 1;
    if (at.x == 0 && at.y == 0) return;
    RECT shown;
    MakeRect(&shown, edgex - markx / 2, edgey - marky / 2, markx, marky);
    object = 1;
    InvalidateRect(ChldWnd->hWnd, &shown, FALSE);
}

} // namespace

void CopyToClipboard() {
    ToClipboard(false);
}

void CutToClipboard() {
    ToClipboard(true);
}

void PasteFromClipboard() {
    if (checktype() != toolCross) return;
    OpenClipboard(ChldWnd->hWnd);
    const HBITMAP bitmap = GetClipboardData(CF_BITMAP);
    // The picture becomes the heights it will have: greys, as an opened one.
    Float(bitmap ? GreyBitmap(bitmap) : 0, POINT{0, 0});
    CloseClipboard();
}

void PasteFromFile(const char* path, POINT at) {
    // A place of (0, 0) would read as none yet.
    if (at.x == 0 && at.y == 0) at.x = 1;
    // An opened picture of colours keeps them for the synthesis to make
    // heights of; a pasted one goes into the canvas as those heights.
    const HBITMAP picture = ReadDepthPicture(path);
    if (!picture) return;
    Float(GreyBitmap(picture), at);
    DeleteObject(picture);
}
