// The program as it runs while another program holds the clipboard open: every
// open fails, so a copy or cut is refused.
#include "platform/user/seam.h"
#include "resources/resources.h"

namespace {

[[maybe_unused]] const bool held =
    (RegisterResources(), platform::seam::HoldClipboardElsewhere(true), true);

} // namespace
