#pragma once
#include "platform/win16.h"

// Centres the window on the screen, then moves it down by dy (up for a
// negative dy), without repainting.
void cwCenter(HWND hWnd, short dy);
