#pragma once
// Picture files of any common format: .bmp by the program's own reader and writer, the
// others through the layer's picture calls.
#include "platform/win16.h"

// A new packed DIB of the picture in the named file, or 0 after a message: "File Not
// Found!" for a file that cannot be opened, "Not a DIB file!" for one that holds no picture
// that can be read (a .bmp refused by the .bmp reader's rules, a picture broken, cut short
// or too large, not a picture at all). Shows the wait cursor while it reads.
HANDLE LoadPicture(LPCSTR lpFileName);
// Reads an open file from its start into a new packed DIB (unlocked), or 0, silently. A file
// whose header is a .bmp's is read as ReadDIBFile reads it; any other picture comes as 8 bits
// a pixel with a table of 256 greys, each pixel the grey of its colour by the rule of a
// .bmp's colour table.
HANDLE ReadPictureFile(HFILE hFile);
// Writes the packed DIB to the named file, as PNG when the name ends in ".png" in any case
// and as .bmp otherwise: 0, or the error number of the failure.
WORD SavePicture(HANDLE hDib, LPCSTR lpFileName);
