#pragma once
// What the parts of the dialog manager share.
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"

namespace platform::user {

// The standard dialog class, for templates that name none.
extern const char kDialogClass[];

// The dialog procedure's answer; `handled` is FALSE for a window that is no
// dialog or a message the procedure left alone.
LRESULT CallDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
bool IsDialog(HWND h);
HFONT DialogFontOf(HWND dialog);
// Keeps the controls that covered the whole box covering its new client size.
void KeepCovering(HWND dialog, int width, int height);
void ForgetDialog(HWND dialog);

// The dialog window procedure of both dialog classes.
LRESULT DialogProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
// Draws the dialog's BorShade frames and lines onto its own surface.
void PaintShades(HWND dialog, HDC dc);
// The dialog background colour.
COLORREF DialogFaceColour();

// Window procedures of the controls.
LRESULT EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT BorStaticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT BorShadeProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);

// The standard dialog class, "EDIT" and "SCROLLBAR", registered once.
void RegisterSystemDialogClasses();

// The range and position of a "SCROLLBAR" control, for the scroll-bar calls
// with SB_CTL; FALSE for any other window.
bool ControlScrollState(HWND h, int*& min, int*& max, int*& pos);

// Gives a control the focus as the dialog keyboard does: an edit field's
// whole text is selected, so that typing replaces it.
void FocusControl(HWND control);
// A control of a dialog got the focus: a push button now looks like the
// one Enter presses, any other control gives that look back to the
// template's default button.
void ShowDefaultFor(HWND control);

// Sends WM_COMMAND with the control's id and a notification code to its parent.
void Notify(HWND control, WORD code);

} // namespace platform::user
