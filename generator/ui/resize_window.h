#pragma once
#include "platform/win16.h"

// Gives the window the outer size width x height, keeping its top-left
// corner, and repaints it.
void resizeWindow(HWND hWnd, short width, short height);
