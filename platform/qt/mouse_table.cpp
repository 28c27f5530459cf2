/*
 * Maps Qt mouse events to the system's messages and key flags, using a small table for the buttons
 * and bit tests for the held state.
 */
#include "platform/qt/mouse_table.h"

namespace platform::qt {

UINT MouseMessage(QEvent::Type type, Qt::MouseButton button) {
    // Moves are answered before the table is searched, since their message does not depend on a
    // button.
    if (type == QEvent::MouseMove) return WM_MOUSEMOVE;
    if (type == QEvent::MouseButtonDblClick) type = QEvent::MouseButtonPress;
    struct Row {
        Qt::MouseButton button;
        UINT down, up;
    };
    static constexpr Row kRows[] = {
        {Qt::LeftButton, WM_LBUTTONDOWN, WM_LBUTTONUP},
        {Qt::RightButton, WM_RBUTTONDOWN, WM_RBUTTONUP},
        {Qt::MiddleButton, WM_MBUTTONDOWN, WM_MBUTTONUP},
    };
    for (const Row& row : kRows) {
        if (row.button != button) continue;
        if (type == QEvent::MouseButtonPress) return row.down;
        if (type == QEvent::MouseButtonRelease) return row.up;
    }
    return 0;
}

// The flags combine: dragging with the left button while Ctrl is down gives MK_LBUTTON |
// MK_CONTROL.
WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

} // namespace platform::qt
