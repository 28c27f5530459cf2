#pragma once
// Message-box styles as Qt's buttons and icons.
#include "platform/user/user.h"
#include <QMessageBox>
#include <vector>

namespace platform::qt {

// The button ids of the style's button group, in the order shown.
std::vector<int> MessageBoxButtons(UINT style);
QMessageBox::StandardButton StandardButtonFor(int id);
QMessageBox::Icon MessageBoxIcon(UINT style);
// Index of the default button (MB_DEFBUTTON1..3).
int DefaultButtonIndex(UINT style);

} // namespace platform::qt
