#pragma once
// The window table: one record per window, found by handle. Only the layer
// includes this header.
#include "platform/user/driver.h"
#include <QImage>
#include <QRegion>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::user {

struct WindowClass {
    std::string name;
    WNDCLASS wc{};
    std::string menuName; // empty, or the name behind an integer id as "#id"
    LPCSTR menu = nullptr;
};

struct Window {
    HWND handle = 0;
    const WindowClass* cls = nullptr;
    HWND parent = 0; // the parent of a child, the owner of a top-level window
    DWORD style = 0;
    UINT id = 0; // a child's id (CreateWindow's hMenu)
    std::vector<BYTE> extra;
    std::string text;      // the title, or a control's text
    QSize client{0, 0};    // the client area's size
    QImage surface;        // the client area, RGB32: all of it, or of a lent one the part shown
    QPoint surfaceAt;      // the client point of the surface's first pixel
    bool lent = false;     // the surface is the driver's pixels (LendSurface)
    bool edgeOnly = false; // only its one-pixel edge is shown (ShowEdgeOnly)
    QRegion update;        // still to be painted, client coordinates
    bool erasePending = false;
    bool destroying = false;
    ScrollState bars[2];            // SB_HORZ, SB_VERT
    std::vector<HDC> windowDCs;     // from GetDC, released with the window at the latest
    QRegion unshown;                // drawn through GetDC and not yet on the screen
    QRegion painted;                // drawn in the paint under way, presented at its end
    bool created = false;           // WM_CREATE has been answered
    WINDOWPOS windowPos{};          // what a queued WM_WINDOWPOSCHANGING points at
    std::map<UINT, UINT> menuItems; // the menu bar's items: MF_GRAYED, MF_DISABLED, MF_CHECKED
    bool acceptsFiles = false;      // DragAcceptFiles

    bool isChild() const { return (style & WS_CHILD) != 0; }
    QRect clientRect() const { return QRect(QPoint(0, 0), client); }
    QRect heldRect() const { return QRect(surfaceAt, surface.size()); } // what the surface holds
    bool hasBar(int bar) const { return (style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0; }
};

// The live window of a handle, or nullptr for 0, a stale handle or one of
// another kind.
Window* Lookup(HWND hWnd);
// A new record with a fresh handle in the window range; nullptr when full.
Window* AddWindow();
void RemoveWindow(HWND hWnd);
// Every live window in creation order (parents before their children).
std::vector<HWND> AllWindows();
std::vector<HWND> ChildrenOf(HWND hWnd);
std::vector<HWND> OwnedBy(HWND hWnd);

const WindowClass* FindClass(LPCSTR name);

// Visible with all its parents.
bool IsShown(const Window& w);
// The window's procedure, or DefWindowProc.
LRESULT CallWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace platform::user
