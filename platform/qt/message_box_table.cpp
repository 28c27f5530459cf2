/*
 * Decodes a message-box style, whose button group, icon and default button each sit in a separate
 * hex digit that is masked out before it is looked up.
 */
#include "platform/qt/message_box_table.h"

namespace platform::qt {

// An unknown group falls back to OK alone, so the list is never empty and callers may use front()
// and back().
std::vector<int> MessageBoxButtons(UINT style) {
    switch (style & 0x000F) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

QMessageBox::StandardButton StandardButtonFor(int id) {
    struct Row {
        int id;
        QMessageBox::StandardButton button;
    };
    static constexpr Row kRows[] = {
        {IDOK, QMessageBox::Ok},         {IDCANCEL, QMessageBox::Cancel},
        {IDABORT, QMessageBox::Abort},   {IDRETRY, QMessageBox::Retry},
        {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
        {IDNO, QMessageBox::No},
    };
    for (const Row& row : kRows)
        if (row.id == id) return row.button;
    // An id outside the table has no Qt button.
    return QMessageBox::NoButton;
}

QMessageBox::Icon MessageBoxIcon(UINT style) {
    switch (style & 0x00F0) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Counts from zero: 0x0200 gives 2. The digit can reach 15, so the caller must check it against
// the number of buttons.
int DefaultButtonIndex(UINT style) {
    return (style & 0x0F00) >> 8;
}

} // namespace platform::qt
