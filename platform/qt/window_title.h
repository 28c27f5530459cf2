#pragma once
// A window title as Qt is to show it. Qt replaces an empty title with the
// program's file name, so an empty one goes out as a zero-width space.
#include <QString>

namespace platform::qt {

QString WindowTitle(const char* text);

} // namespace platform::qt
