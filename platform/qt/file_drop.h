#pragma once
// Drops of files from other programs onto a frame.
#include <QMimeData>
#include <string>
#include <vector>

namespace platform::qt {

// The local files a drag offers, as UTF-8 paths; empty when it offers
// anything else as well, or no file at all.
std::vector<std::string> DroppedFiles(const QMimeData& data);

} // namespace platform::qt
