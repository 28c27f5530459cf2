#pragma once
// The print-setup dialog: the two scale factors, Keep Aspect and Full Screen,
// held within the page of prinfo, and a preview of the page and the picture.
#include "common/globals.h"

// Ends with 1 for OK (which also stores Keep Aspect), 0 for Cancel; the scales
// keep what the dialog last set either way.
BOOL SETPRINTDLG(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
// Draws the page box and the part of it the picture covers, in preview units
// of 466 x 222 over the client area.
void printpaint(HWND hDlg);
