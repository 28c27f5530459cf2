#pragma once
#include "platform/user/window.h"

namespace platform::user {

// Gives a top-level window its class menu as a menu bar; nothing when the
// resource is missing.
void AttachClassMenu(Window& w);

} // namespace platform::user
