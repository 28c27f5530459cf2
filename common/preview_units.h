#pragma once
// The dialogs' previews address their client area in units of their own,
// stretched over it whatever its size in pixels (an anisotropic mapping).
#include "platform/win16.h"

// Switches the context to `wide` x `high` units over the dialog's client
// area; returns the mapping mode it had.
int SetPreviewUnits(HDC dc, HWND dialog, int wide, int high);
// A rectangle of preview units as a region of the dialog's pixels.
HRGN PreviewRegion(HDC dc, const RECT& units);
