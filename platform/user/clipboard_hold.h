#pragma once
// Another program holding the clipboard open, as the test seam makes it.
#include "platform/user/user.h"

namespace platform::user {

// From now on every OpenClipboard fails (held) or opens as usual.
void HoldClipboardElsewhere(bool held);

} // namespace platform::user
