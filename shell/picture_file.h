#pragma once
// Depth pictures read from files.
#include "platform/win16.h"

// The picture in file `path` as a new bitmap of its greys, the heights it
// stands for, or 0. As "Open..." reads it, only a file that does not open is
// told.
HBITMAP ReadDepthPicture(const char* path);
// Tells that a file named outside the file dialog (on the command line,
// dropped on the window) gave no picture, where ReadDepthPicture has not: it
// opens but holds none. Nothing was chosen from a list of pictures, so
// without a word nothing would say why nothing came.
void TellNoPicture(const char* path);
