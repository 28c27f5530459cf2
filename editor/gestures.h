#pragma once
// The mouse gestures of the edit window. They never draw: each press, move
// and release records the gesture, sets `object` and invalidates what must
// change; the paint then previews or commits the shape.
#include "platform/win16.h"

void GestureDown(HWND hWnd, WPARAM keys, LPARAM point);
void GestureMove(HWND hWnd, WPARAM keys, LPARAM point);
void GestureUp(HWND hWnd);

// TRUE while a polygon has its first vertex and is not yet filled: its
// vertices are points of the view, so the view does not scroll under it.
BOOL PolygonOpen();
// Ends the gesture in progress, so that nothing of it carries over to the
// next press: a command, a tool chosen and the stereogram's view come first.
// A finished shape still waiting for its paint is committed; a shape being
// dragged and an open polygon go (the sides it fixed stay in the canvas); a
// text or a pasted item being dragged waits for its press again.
void EndGesture(HWND hWnd);
// As EndGesture, and a text or pasted item waiting for its press goes too:
// the tool that was to place it is left.
void EndToolWork(HWND hWnd);
