#pragma once
// The window objects: each on-screen window of the program is driven by one
// object of a class derived from Window, reached through WNDPROC.
#include "platform/win16.h"

class Window {
  public:
    HWND hWnd = 0;
    virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
};

// The window procedure of both window classes: hands each message to the
// object linked to the window, or to DefWindowProc before the object is known.
LRESULT WNDPROC(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Cuts the link before `object` is released: the window keeps receiving its
// last messages after its object is gone; they find no object and get
// default handling.
void Unlink(Window* object);

// Registers one of the program's two window classes: redrawn on every size
// change, handled by WNDPROC, 4 extra bytes per window for its object.
inline BOOL RegisterWindowClass(HINSTANCE instance, LPCSTR name, HICON icon, HCURSOR cursor,
                                HBRUSH background, LPCSTR menu) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WNDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 4;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszMenuName = menu;
    wc.lpszClassName = name;
    return RegisterClass(&wc);
}
