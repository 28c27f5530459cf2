// The calls on a dialog's items by id.
#include "platform/user/dialog_manager.h"
#include "platform/user/window.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace platform::user;

HWND GetDlgItem(HWND dialog, int id) {
    // Where several children share an id, the first in the order of ChildrenOf is found.
    for (HWND child : ChildrenOf(dialog))
        if (const Window* w = Lookup(child); w && w->id == static_cast<UINT>(id)) return child;
    return 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    const HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, msg, wParam, lParam) : 0;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    SendDlgItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    const HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // The buffer is ended even when there is no such item: GetDlgItemInt reads its text
        // without checking the count.
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return GetWindowText(item, buffer, size);
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[8];
    // The signed form keeps the low 16 bits, so 65535 is shown as -1. The longest, "-32768", takes
    // seven characters with its zero.
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<short>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    // Set first, so that every early return below reports a failure.
    if (translated) *translated = FALSE;
    char text[32];
    GetDlgItemText(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ')
        ++p;
    const bool negative = isSigned && *p == '-';
    if (negative) ++p;
    if (*p < '0' || *p > '9') return 0;
    long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min(value * 10 + (*p - '0'), 100000L);
    while (*p == ' ')
        ++p;
    // Anything left after the trailing spaces fails the whole text, as in "12a". Signed, "-32768"
    // passes and "32768" does not; unsigned, the limit is 65535.
    if (*p || value > (isSigned ? (negative ? 32768 : 32767) : 65535)) return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(negative ? -value : value);
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND dialog, int first, int last, int check) {
    // Ids without a control are passed over, and a check outside first to last clears the whole
    // group.
    for (int id = first; id <= last; ++id)
        CheckDlgButton(dialog, id, id == check ? 1 : 0);
}
