#pragma once
// .bmp files: the 14-byte file header followed by the bytes of a packed DIB.
#include "platform/win16.h"

// A new packed DIB read from the named file, or 0; only a file that cannot be opened is
// reported ("File Not Found!"), every other refusal is silent.
HANDLE LoadDIB(LPCSTR lpFileName);
// Reads an open file from its start into a new packed DIB (unlocked), or 0.
HANDLE ReadDIBFile(HFILE hFile);
// ReadDIBFile's work after the file header, which the caller has read and found to be a
// .bmp's; `length` is the whole file's.
HANDLE ReadDIBAfterHeader(HFILE hFile, LONG length, const BITMAPFILEHEADER& header);
// Writes the packed DIB to the named file: 0, or the error number of the failure.
WORD SaveDIB(HANDLE hDib, LPCSTR lpFileName);
// Unlocks the packed DIB once and frees it; returns 0.
WORD DestroyDIB(HANDLE hDib);
// Reads count bytes in pieces of at most 32767: 1 when every piece came in full, else 0.
BOOL MyRead(HFILE hFile, void* lpBuffer, DWORD count);
// Writes count bytes in pieces of at most 32767: count when every piece went in full, else 0.
DWORD MYWRITE(HFILE hFile, const void* lpBuffer, DWORD count);
