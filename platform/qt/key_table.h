#pragma once
// Qt keys as the system's virtual-key codes. WM_KEYDOWN's lParam carries, in
// the byte where the system keeps a scan code, the Latin-1 character the key
// typed (0 for none), which TranslateMessage turns into WM_CHAR.
#include "platform/types.h"

namespace platform::qt {

constexpr WORD VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
               VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B,
               VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
               VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D,
               VK_DELETE = 0x2E, VK_F1 = 0x70, VK_F10 = 0x79, VK_F12 = 0x7B;

// The virtual key of a Qt key (Qt::Key values), 0 for keys without one.
WORD VirtualKey(int qtKey);
// The Qt key of a virtual key, 0 for none.
int QtKey(WORD virtualKey);

} // namespace platform::qt
