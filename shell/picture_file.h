#pragma once
// Depth pictures read from files.
#include "platform/win16.h"

// The picture in file `path` as a new bitmap of its greys, the heights it
// stands for, or 0 after a message that says why: "File Not Found!" for a
// file that does not open, "Not a DIB file!" for one that holds no picture
// Kavelo can read.
HBITMAP ReadDepthPicture(const char* path);
