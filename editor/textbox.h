#pragma once
#include "platform/win16.h"

// The "TextBox" dialog's procedure: TextString follows the field while the
// user types; OK ends with 1, Cancel with 0.
BOOL TEXTBOXPROC(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the "TextBox" dialog owned by the edit window: 1 when the user
// accepted a text, then in TextString; 0 for Cancel or a dialog that cannot
// be made.
int RunTextBox(HWND owner);
