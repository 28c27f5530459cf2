#pragma once
// A menu bar built from a menu resource table (user.h's MENUENTRY).
#include "platform/user/user.h"
#include <QMenuBar>
#include <cstddef>
#include <functional>

namespace platform::qt {

// nullptr when the table is not well formed (an MF_END without its pop-up,
// a pop-up left open, an entry without text). Items marked MF_GRAYED or
// MF_DISABLED start greyed.
QMenuBar* BuildMenuBar(const MENUENTRY* entries, std::size_t count, QWidget* parent,
                       const std::function<void(UINT)>& chosen);
// Shows item `id` of the bar as one to choose, or greyed: neither a click
// nor its key chooses a greyed item.
void EnableItem(QMenuBar* bar, UINT id, bool enabled);
// The application's style, made once for every widget: Qt's own, under which the separator
// that BuildMenuBar puts before a pop-up marked MF_HELP sets it and what follows at the
// bar's right end. A style of the bar's own would be a second one made and applied.
QStyle* MakeApplicationStyle();
// Each item's key, when Qt chooses the item with it, reaches the window
// layer as a key press of `hwnd`.
void ReportShortcutKeys(QMenuBar* bar, HWND hwnd);

} // namespace platform::qt
