/*
 * Translates the window layer's button ids and icon kinds into the Qt values that the message box
 * is built from, falling back to Qt's "none" values for input without a counterpart.
 */
#include "platform/qt/message_box_table.h"
#include "platform/user/user.h"

namespace platform::qt {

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
    // An id outside the table ends here, so a new button needs a row above.
    return QMessageBox::NoButton;
}

QMessageBox::Icon MessageBoxIcon(user::BoxIcon icon) {
    switch (icon) {
    case user::BoxIcon::Stop:
        return QMessageBox::Critical;
    case user::BoxIcon::Question:
        return QMessageBox::Question;
    case user::BoxIcon::Exclamation:
        return QMessageBox::Warning;
    case user::BoxIcon::Information:
        return QMessageBox::Information;
    // None shares the return below with values outside the enumeration.
    case user::BoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace platform::qt
