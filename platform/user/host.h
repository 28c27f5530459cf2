#pragma once
// What the driver tells the window layer's core, in the layer's terms.
// Input only posts; changes made by the window system are delivered by the
// loop.
#include "platform/user/user.h"
#include <QImage>
#include <QPoint>
#include <optional>
#include <string>
#include <vector>

namespace platform::user {

// The window's client area as the program drew it, or nullptr: all of it, or of a window
// that lends only the part it shows, that part, from SurfaceOrigin on.
const QImage* SurfaceOf(HWND hWnd);
// The client point of the surface's first pixel.
QPoint SurfaceOrigin(HWND hWnd);
// The driver's own pixels for the client area, those it presents, become the
// window's surface: what the surface held is copied there and the layer draws
// there from then on. `pixels` hold the client area from `at` on: all of it, or the part
// that shows of a window reaching past its parent, and nothing is kept of the rest. False,
// and nothing changes, when `pixels` is not an RGB32 image inside the client area. `pixels`
// must be the only image over them.
bool LendSurface(HWND hWnd, QImage pixels, QPoint at);
// The driver is about to free or move the pixels it lent: the surface becomes
// a copy of its own, of the whole client area, and what was not lent is painted again.
// False when nothing was lent.
bool ReclaimSurface(HWND hWnd);
// The frame has placed its parts; the client area may have a new size.
void OnClientLaidOut(HWND hWnd);
// The window system moved or sized a top-level window.
void OnFrameChanged(HWND hWnd);
void OnCloseRequested(HWND hWnd);
void OnActivated(HWND hWnd);
// A mouse message (WM_LBUTTONDOWN ... WM_MOUSEMOVE) with its MK_* flags, at a
// screen point, that the window system gave the client area of `from`.
void OnMouse(HWND from, UINT msg, WPARAM keys, QPoint screen);
// A key of `from`'s top-level window: its virtual key, the Latin-1
// character it typed (0 for none), whether Alt was held or the key is Alt
// or F10, and whether it repeats a held key.
struct KeyStroke {
    WORD virtualKey;
    unsigned character;
    bool down, alt, repeat;
};
void OnKey(HWND from, const KeyStroke& key);
void OnScroll(HWND hWnd, int bar, WPARAM code, int pos);
// The wheel turned over the client area of `from`, at a screen point: along
// each axis in 120ths of a notch (y away from the user, x to the left), with
// the MK_* flags held.
void OnWheel(HWND from, QPoint turn, WPARAM keys, QPoint screen);
// WM_NCLBUTTONDOWN or WM_NCRBUTTONDOWN on a part of the frame (HTMENU ...).
void OnNonClientPress(HWND hWnd, UINT msg, WPARAM hitTest, QPoint screen);
void OnMenuCommand(HWND hWnd, UINT id);
// Whether a drop of files at a screen point over `from`'s top-level window
// would be taken; the drop itself, of local files by their UTF-8 paths,
// posted as WM_DROPFILES to the window that takes it.
bool TakesFilesAt(HWND from, QPoint screen);
void OnFilesDropped(HWND from, QPoint screen, const std::vector<std::string>& paths);
// The HTML of the help page a link or the viewer names: by resource name, or
// by context number when the name is one; nothing when there is no such page.
std::optional<std::string> HelpPageText(const std::string& name);
// The session ends and the process with it (it was told to end, or its
// display is gone): every top-level window gets WM_ENDSESSION with wParam
// TRUE before this returns, since no turn of the loop follows.
void OnSessionEnd();

} // namespace platform::user
