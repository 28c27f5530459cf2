#pragma once
// The clipboard, over the desktop's own.
//
// Implements: OpenClipboard for one window of the program at a time (the
// others fail until it is closed; window 0 opens it for the program),
// EmptyClipboard making that window the owner, SetClipboardData(CF_BITMAP)
// offering the bitmap to every program as image/png and image/bmp (the
// clipboard then owns the bitmap and deletes it when it is emptied),
// GetClipboardData(CF_BITMAP) giving whatever picture is on the desktop's
// clipboard (any format Qt reads, ours included) as a bitmap that the
// clipboard owns until it is next emptied, read or closed, CloseClipboard.
// Emptying, setting and getting need the clipboard open: after an
// OpenClipboard that failed, the calls up to the next CloseClipboard are the
// refused caller's and fail (SetClipboardData returns 0), leaving the
// holder's clipboard as it is.
// Leaves out: formats other than CF_BITMAP, delayed rendering (a handle of 0),
// clipboard viewers, format enumeration.
#include "platform/types.h"

constexpr UINT CF_BITMAP = 2;

BOOL OpenClipboard(HWND hWnd);
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
BOOL CloseClipboard();
