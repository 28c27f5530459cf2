#pragma once
// Files dropped on a window from another program.
//
// Implements: DragAcceptFiles marking a window (and with it the area of its
// children that do not accept files themselves) as taking files; a drop of
// local files posts WM_DROPFILES to the window under the drop point, or the
// nearest window above it that takes files, with an HDROP in wParam that
// holds the files' paths (UTF-8) and the point; DragQueryFile for the count
// (index 0xFFFF), a path's length (no buffer) or a path copied, ended with a
// zero and cut to the buffer; DragQueryPoint in the receiver's client
// coordinates, TRUE when the point lies in its client area; DragFinish
// freeing the handle.
// Differs: an HDROP the program never finishes goes when its window is
// destroyed with the message still queued, or when DefWindowProc answers
// the message, since the program cannot reach it after either.
// Leaves out: DragQueryFile's other indexes than the files' and 0xFFFF
// (refused, 0), drops on a window that is not shown.
#include "platform/types.h"

using HDROP = HANDLE;

constexpr UINT WM_DROPFILES = 0x0233; // wParam the HDROP
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;

void DragAcceptFiles(HWND hWnd, BOOL fAccept);
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cb);
BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt);
void DragFinish(HDROP hDrop);
