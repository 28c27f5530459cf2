#pragma once
// Dialogs and their controls.
//
// Implements: DialogBox and CreateDialog from the program's dialog templates
// (laid out in the dialog units of the template's font), EndDialog, the
// dialog keyboard in IsDialogMessage (Tab and Shift+Tab between tab stops,
// an edit field reached by the keyboard has its whole text selected, Enter
// presses the focused push button or else the default one, Escape sends
// IDCANCEL, Alt+letter goes to the control whose text marks that letter
// with "&" and types nothing), the item calls
// (GetDlgItem, Set/GetDlgItemText, Set/GetDlgItemInt, CheckDlgButton,
// IsDlgButtonChecked, CheckRadioButton, SendDlgItemMessage), the custom-control
// library's classes (bordlg, BorBtn, BorRadio, BorCheck, BorShade, BorStatic)
// and the system's "EDIT" and "SCROLLBAR". Edit fields, buttons, check boxes,
// radio buttons and scroll bars are the desktop's own widgets; frames, static
// texts and the picture button are drawn by the layer. Notifications come as
// WM_COMMAND with the control's id in wParam and MAKELPARAM(control, code) in
// lParam: EN_SETFOCUS, EN_KILLFOCUS and EN_CHANGE (also for SetDlgItemText),
// BN_CLICKED once per click by mouse or keyboard. Check boxes and radio
// buttons never check themselves.
// Leaves out: dialog templates in memory, list and combo boxes, accelerators,
// WM_NEXTDLGCTL, DM_* messages, group movement with the arrow keys.
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"

constexpr UINT WM_CTLCOLOR = 0x0019; // wParam the DC, lParam MAKELPARAM(control, CTLCOLOR_*)
constexpr UINT WM_SETFONT = 0x0030;  // wParam the font
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr DWORD BS_PUSHBUTTON = 0x0000, BS_DEFPUSHBUTTON = 0x0001;
constexpr UINT EM_SETSEL = WM_USER + 1; // lParam MAKELPARAM(first, last); last 0xFFFF: to the end
constexpr WORD CTLCOLOR_EDIT = 1, CTLCOLOR_BTN = 3, CTLCOLOR_DLG = 4, CTLCOLOR_SCROLLBAR = 5,
               CTLCOLOR_STATIC = 6;
constexpr WORD BN_CLICKED = 0;
constexpr WORD EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300;

// Dialog procedures: TRUE for a message they handled. MakeProcInstance's
// result is passed where a dialog procedure is asked for.
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// Runs the dialog modally (the owner takes no input; paints and timers go
// on) and returns the EndDialog value; -1 when the dialog cannot be made.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC proc);
// A modeless dialog, WM_INITDIALOG answered, shown when its template is
// visible; 0 when it cannot be made.
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC proc);
void EndDialog(HWND dialog, int result);
// TRUE when the message was meant for the dialog and has been handled.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);

HWND GetDlgItem(HWND dialog, int id);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// 0 with *translated FALSE for an empty or not wholly numeric text.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears the others of first to last.
void CheckRadioButton(HWND dialog, int first, int last, int check);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);

// The custom-control library: its classes can be named in templates after
// BWCCRegister.
BOOL BWCCRegister(HINSTANCE instance);
WORD BWCCGetVersion();
