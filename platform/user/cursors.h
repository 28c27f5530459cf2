#pragma once
#include "platform/user/user.h"

namespace platform::user {

// Ends a SetCursor override so that each window's class cursor shows again.
void ShowClassCursor();

} // namespace platform::user
