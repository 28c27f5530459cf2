/*
 * Translates key codes between Qt and the system in both directions: letters, digits and F1 to F12
 * by range, the other keys through one shared table.
 */
#include "platform/qt/key_table.h"
#include <Qt>

namespace platform::qt {

namespace {

struct Row {
    int key;
    WORD vk;
};
// Both searches stop at the first match, so order matters where two Qt keys share a code: Tab
// stands before Backtab and Return before Enter, and QtKey therefore answers VK_TAB with Key_Tab.
constexpr Row kRows[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},      {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
};

} // namespace

WORD VirtualKey(int qtKey) {
    // Letters and digits are their upper-case characters.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<WORD>(qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<WORD>(qtKey);
    // The function keys are consecutive on both sides, so the offset carries over: F5 is 4 past
    // F1, giving 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<WORD>(VK_F1 + (qtKey - Qt::Key_F1));
    for (const Row& row : kRows)
        if (row.key == qtKey) return row.vk;
    return 0;
}

int QtKey(WORD vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
    if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (vk - VK_F1);
    for (const Row& row : kRows)
        if (row.vk == vk) return row.key;
    return 0;
}

} // namespace platform::qt
