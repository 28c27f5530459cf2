#pragma once
// What the Qt widgets hosting a window tell the window layer. Input only
// posts; changes made by the window system are delivered by the loop.
#include "platform/user/user.h"
#include <QImage>
#include <QPoint>

class QKeyEvent;
class QMouseEvent;

namespace platform::user {

const QImage* SurfaceOf(HWND hWnd);
// The frame has placed its parts; the client area may have a new size.
void OnClientLaidOut(HWND hWnd);
// The window system moved or sized a top-level window.
void OnFrameChanged(HWND hWnd);
void OnCloseRequested(HWND hWnd);
void OnActivated(HWND hWnd);
void OnMouse(HWND hWnd, const QMouseEvent& e);
void OnKey(HWND hWnd, const QKeyEvent& e, bool down);
void OnScroll(HWND hWnd, int bar, WPARAM code, int pos);
void OnNonClientPress(HWND hWnd, WPARAM hitTest, const QMouseEvent& e);
void OnMenuCommand(HWND hWnd, UINT id);

} // namespace platform::user
