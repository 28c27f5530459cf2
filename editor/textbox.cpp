/*
 * Runs a modal dialog that collects the text tool's string. Each notification from the field
 * copies its content to TextString, so OK only has to end the dialog, and Cancel does not bring
 * the earlier text back.
 */
#include "editor/textbox.h"

#include "common/globals.h"
#include "common/mainwindow.h"

namespace {

constexpr int kField = 101;

} // namespace

BOOL TEXTBOXPROC(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        SetDlgItemText(hDlg, kField, "");
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            EndDialog(hDlg, 1);
        } else if (wParam == IDCANCEL) {
            EndDialog(hDlg, 0);
        } else if (wParam == kField) {
            GetDlgItemText(hDlg, kField, TextString, sizeof TextString);
        } else {
            return FALSE;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

int RunTextBox(HWND owner) {
    const FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(TEXTBOXPROC), Main::hInstance);
    const int result = DialogBox(Main::hInstance, "TextBox", owner, proc);
    FreeProcInstance(proc);
    // DialogBox returns -1 on failure, which becomes 0 here like Cancel.
    return result == 1 ? 1 : 0;
}
