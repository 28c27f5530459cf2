#pragma once
// A message box's buttons and icon as Qt's.
#include "platform/user/message_box_rules.h"
#include <QMessageBox>

namespace platform::qt {

QMessageBox::StandardButton StandardButtonFor(int id);
QMessageBox::Icon MessageBoxIcon(user::BoxIcon icon);

} // namespace platform::qt
