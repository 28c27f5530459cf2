#pragma once
// The help viewer's window, for the test seam to look at and use.
class QTextBrowser;

namespace platform::qt {

// The viewer, or nullptr while none is open.
QTextBrowser* HelpViewer();

} // namespace platform::qt
