#pragma once
// The size a picture file's header announces, read from the header alone.
#include <optional>
#include <string>
#include <utility>

// Width and height from a .bmp's info or core header, a PNG's IHDR, a JPEG's frame header or a
// netpbm header; none for other files or a header that cannot be read.
std::optional<std::pair<long, long>> AnnouncedSize(const std::string& path);
