#pragma once
// A .bmp file read into a packed DIB, on the kernel's files and memory blocks alone, so that
// kavelo-rds reads a .bmp as the program does without the window layer.
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"

// Reads an open file from its start into a new packed DIB (unlocked), or 0.
HANDLE ReadDIBFile(HFILE hFile);
// ReadDIBFile's work after the file header, which the caller has read and found to be a
// .bmp's; `length` is the whole file's.
HANDLE ReadDIBAfterHeader(HFILE hFile, LONG length, const BITMAPFILEHEADER& header);
// Reads count bytes in pieces of at most 32767: 1 when every piece came in full, else 0.
BOOL MyRead(HFILE hFile, void* lpBuffer, DWORD count);
