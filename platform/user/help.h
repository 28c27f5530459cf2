#pragma once
// The help viewer.
//
// Implements: WinHelp opening the program's help pages, built into the
// program, in a viewer window of the layer: HELP_INDEX at the index,
// HELP_CONTEXT at the page of a context number; HELP_QUIT closes the viewer.
#include "platform/user/user.h"

constexpr UINT HELP_CONTEXT = 0x0001, HELP_QUIT = 0x0002, HELP_INDEX = 0x0003;

// The help file's name only tells which help is meant; the pages are the
// program's own.
BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data);
