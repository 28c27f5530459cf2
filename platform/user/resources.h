#pragma once
// Cursor and icon handles of the layer (the resource handle range).
#include "platform/user/user.h"
#include <QCursor>
#include <QIcon>

namespace platform::user {

QCursor CursorOf(HCURSOR cursor); // the arrow for a bad handle
QIcon IconOf(HICON icon);         // a null icon for a bad handle

} // namespace platform::user
