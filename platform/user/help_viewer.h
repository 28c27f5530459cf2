#pragma once
// What WinHelp asks of the driver: a window of the desktop that shows the
// program's help pages and follows their links.
#include "platform/kernel/resource.h"

namespace platform::user {

// Shows the help page of that resource name or id in the viewer, opening it
// or bringing it to the front. Links name other pages by their names.
void ShowHelpPage(LPCSTR page);
void CloseHelpViewer();

} // namespace platform::user
