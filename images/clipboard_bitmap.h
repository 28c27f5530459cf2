#pragma once
// The depth canvas's part under the cut/copy box, for the clipboard.
#include "platform/win16.h"

// A new bitmap of the rectangle's size (edit-window coordinates, corners in
// order) holding the canvas `source` under it in the scrolled view; 0 when no
// bitmap could be made. The caller hands it to the clipboard.
HBITMAP CreateClipboardBitmap(HWND window, HBITMAP source, RECT rect);
// Blackens the same part of the canvas: the second half of a cut, done once
// the clipboard has taken the copy, so a refused cut loses nothing. The
// caller makes it a step of the canvas's history.
void CutClipboardArea(HWND window, HBITMAP source, RECT rect);
