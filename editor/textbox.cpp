#include "editor/textbox.h"

#include "common/globals.h"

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
