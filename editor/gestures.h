#pragma once
// The mouse gestures of the edit window. They never draw: each press, move
// and release records the gesture, sets `object` and invalidates what must
// change; the paint then previews or commits the shape.
#include "platform/win16.h"

void GestureDown(HWND hWnd, WPARAM keys, LPARAM point);
void GestureMove(HWND hWnd, WPARAM keys, LPARAM point);
void GestureUp(HWND hWnd);
