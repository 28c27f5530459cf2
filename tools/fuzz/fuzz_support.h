#pragma once
// What the fuzz targets share: the input as a file the layer can open, and the checks that
// stop the run at the first unsound result.
#include "platform/win16.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Stops the run with `what` unless `sound`.
void Require(bool sound, const char* what);

// Writes the input to a file of its own whose name ends in `extension` (".bmp"), and returns
// the file's name; the caller removes it.
std::string WriteInput(const std::uint8_t* data, std::size_t size, const std::string& extension);

// Reads the input with `read` (ReadDIBFile, the .bmp reader alone, or ReadPictureFile, as
// "Open..." reads a file): written out, opened, read and closed. Returns the reader's packed
// DIB, checked to be sound, or 0.
HANDLE ReadInput(const std::uint8_t* data, std::size_t size, HANDLE (*read)(HFILE));

// Stops the run if a block beyond the `blocks` held before, or a file, is still held.
void RequireNothingLeft(int blocks);

} // namespace fuzz
