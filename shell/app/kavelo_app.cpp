// The executable's own part: the resources stand in the layer's registry
// before the layer's main calls WINMAIN.
#include "resources/resources.h"

namespace {

[[maybe_unused]] const bool resourcesRegistered = (RegisterResources(), true);

} // namespace
