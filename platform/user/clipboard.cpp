// The clipboard's state: which window has it open and the
// bitmaps it holds. The pictures themselves live on the desktop's clipboard.
#include "platform/user/clipboard.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/clipboard_hold.h"
#include "platform/user/driver.h"
#include "platform/user/window.h"

namespace platform::user {
namespace {

struct ClipboardState {
    bool open = false;
    HWND opener = 0;
    HBITMAP offered = 0; // ours since SetClipboardData, until emptied
    HBITMAP taken = 0;   // made by GetClipboardData, until read again or closed
    // An open failed: the calls up to the next close are the refused
    // caller's, not the holder's.
    bool refused = false;
    bool heldElsewhere = false;
};

ClipboardState& state() {
    static ClipboardState s;
    return s;
}

void Release(HBITMAP& bitmap) {
    DeleteObject(bitmap);
    bitmap = 0;
}

// The window that opened it may have gone without closing it.
bool OpenNow() {
    ClipboardState& s = state();
    if (s.open && s.opener && !Lookup(s.opener)) {
        s.open = false;
        Release(s.taken);
    }
    return s.open;
}

// Whether the caller has the clipboard open.
bool Usable() {
    return OpenNow() && !state().refused;
}

} // namespace

void HoldClipboardElsewhere(bool held) {
    state().heldElsewhere = held;
}

} // namespace platform::user

using namespace platform::user;

BOOL OpenClipboard(HWND hWnd) {
    ClipboardState& s = state();
    const bool refuse =
        s.heldElsewhere || (hWnd && !Lookup(hWnd)) || (OpenNow() && s.opener != hWnd);
    s.refused = refuse;
    if (refuse) return FALSE;
    s.open = true;
    s.opener = hWnd;
    return TRUE;
}

BOOL EmptyClipboard() {
    ClipboardState& s = state();
    if (!Usable()) return FALSE;
    Release(s.offered);
    Release(s.taken);
    driver().ClearClipboard();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    ClipboardState& s = state();
    if (!Usable() || format != CF_BITMAP) return 0;
    const QImage picture = platform::gdi::BitmapImage(data);
    if (picture.isNull() || !driver().OfferClipboardPicture(picture)) return 0;
    if (s.offered != data) Release(s.offered);
    s.offered = data;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    ClipboardState& s = state();
    if (!Usable() || format != CF_BITMAP) return 0;
    Release(s.taken);
    s.taken = platform::gdi::CreateBitmapFromImage(driver().ClipboardPicture());
    return s.taken;
}

BOOL CloseClipboard() {
    ClipboardState& s = state();
    if (s.refused) {
        s.refused = false;
        return FALSE;
    }
    if (!OpenNow()) return FALSE;
    s.open = false;
    s.opener = 0;
    Release(s.taken);
    return TRUE;
}
