#pragma once
// .bmp files: the 14-byte file header followed by the bytes of a packed DIB. Reading one is
// images/reader's, which kavelo-rds shares.
#include "images/reader/dib_file.h"
#include "platform/win16.h"

// A new packed DIB read from the named file, or 0; only a file that cannot be opened is
// reported ("File Not Found!"), every other refusal is silent.
HANDLE LoadDIB(LPCSTR lpFileName);
// Writes the packed DIB to the named file: 0, or the error number of the failure.
WORD SaveDIB(HANDLE hDib, LPCSTR lpFileName);
// Unlocks the packed DIB once and frees it; returns 0.
WORD DestroyDIB(HANDLE hDib);
// Writes count bytes in pieces of at most 32767: count when every piece went in full, else 0.
DWORD MYWRITE(HFILE hFile, const void* lpBuffer, DWORD count);
