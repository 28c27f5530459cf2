// The "Edit" menu: the depth picture's cut/copy box to and from the clipboard.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "common/rect.h"
#include "editor/child.h"
#include "editor/history.h"
#include "editor/miscmain.h"
#include "images/bitmap.h"
#include "images/clipboard_bitmap.h"
#include "shell/commands.h"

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

} // namespace

void CopyToClipboard() {
    ToClipboard(false);
}

void CutToClipboard() {
    ToClipboard(true);
}

void PasteFromClipboard() {
    if (checktype() != toolCross) return;
    const HWND edit = ChldWnd->hWnd;
    OpenClipboard(edit);
    // A paste still waiting to be placed gives way to this one.
    if (pastebmp == 1) {
        DeleteObject(bmptxt);
        pastebmp = 0;
    }
    const HBITMAP bitmap = GetClipboardData(CF_BITMAP);
    // The picture becomes the heights it will have: greys, as an opened one.
    bmptxt = bitmap ? GreyBitmap(bitmap) : 0;
    if (bmptxt) {
        BITMAP info{};
        GetObject(bmptxt, sizeof info, &info);
        markx = info.bmWidth;
        marky = info.bmHeight;
        edgex = edgey = 0;
        StatusText(MainWnd->hWnd, "Press mouse button and drag to move pasted item");
        pastebmp = 1;
    }
    CloseClipboard();
}
