#pragma once
// The mouse gestures of the edit window. They never draw: each press, move
// and release records the gesture, sets `object` and invalidates what must
// change; the paint then previews or commits the shape.
#include "platform/win16.h"

void GestureDown(HWND hWnd, WPARAM keys, LPARAM point);
void GestureMove(HWND hWnd, WPARAM keys, LPARAM point);
void GestureUp(HWND hWnd);

// Runs the "Text Box" dialog owned by the edit window: 1 when the user
// accepted a text, which is then in TextString, 0 for Cancel. Until the
// dialog is given, it cannot be made, which counts as Cancel.
inline int (*TextBoxDialog)(HWND owner) = nullptr;
