#pragma once
// The status line, which every subsystem writes. Inline over the inline
// program-wide variables, so that a library that reports there links nothing
// of the program for it.
#include "common/globals.h"
#include <cstdio>

// Puts `text` into the status line; the window's next paint shows it.
inline void StatusText(HWND window, const char* text) {
    std::snprintf(StatusString, sizeof StatusString, "%s", text);
    InvalidateRect(window, &StatusRect, FALSE);
}
