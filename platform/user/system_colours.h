#pragma once
#include "platform/gdi/gdi.h"

namespace platform::user {

// The standard scheme's colour for a COLOR_* index; black for others.
COLORREF SystemColour(int index);

} // namespace platform::user
