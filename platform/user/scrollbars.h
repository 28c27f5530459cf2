#pragma once
#include "platform/user/window.h"

namespace platform::user {

// Puts the driver's bar of a window where the window's scroll state says.
void SyncScrollBar(Window& w, int bar);

} // namespace platform::user
