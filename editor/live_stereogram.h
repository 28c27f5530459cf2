#pragma once
// The live stereogram's picture: the depth as the edit window shows it now,
// made into dots by a generator of its own.
#include "platform/win16.h"

// Where the live stereogram's generator starts before every picture: where
// the program's starts, so the dots hold still while the scene changes.
constexpr DWORD kLiveRandomStart = 1;

// Copies into `depth` (640 x 480) the canvas with, over the part the edit
// window shows, the window's own pixels, which hold the preview of a shape
// being dragged; the canvas alone while the window shows the stereogram.
void TakeShownDepth(HDC dc, HBITMAP depth);
// The stereogram of `depth` into the 1-bit `dots` with the options as they
// are now (the open Options dialog's viewing mode first), from a generator
// started at kLiveRandomStart; the program's generator is left alone.
void MakeLiveStereogram(HDC dc, HBITMAP depth, HBITMAP dots);
