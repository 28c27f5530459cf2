#pragma once
// Printing: the system settings' printer entry, printer device contexts and
// their escapes.
//
// Implements: GetProfileString for the "device" entry of "windows" (the
// printer last chosen in the print dialog during this run, else the CUPS
// default destination, as "name,driver,port" with device and port cut to 49
// characters; empty with no printer; every other entry gives the default).
// CreateDC("CUPS", queue, port) for a CUPS queue and CreateDC("PDF", name,
// port) for a PDF file (the port "FILE:" takes the file chosen in the print
// dialog, any other port is the file's path); 0 for a queue that does not
// exist. GetDeviceCaps of a printer gives the printable page in printer pixels
// at the queue's resolution and page size, and its dots per inch.
// The escapes NEWFRAME, QUERYESCSUPPORT, SETABORTPROC, STARTDOC, ENDDOC,
// NEXTBAND and BANDINFO with their published numbers and results. The context
// bands: NEXTBAND hands out the page in bands side by side, each the page's
// full height and its own image, then an empty band, which ends the page. Drawing outside the bands
// goes to a whole page that NEWFRAME ends. The abort procedure is called at every band and while a
// band is sent; when it returns 0 the job is given up (a queue's job is never submitted, a PDF file
// keeps what it held before) and the escapes that follow fail. A write of the page that fails gives
// the job up too, and ENDDOC then fails. Deleting a context in the middle of a job gives the
// job up too. Leaves out: the other escapes, setup data for CreateDC, text bands.
#include "platform/gdi/gdi.h"
#include "platform/types.h"

int GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                     int nSize);

constexpr int NEWFRAME = 1;
constexpr int NEXTBAND = 3;
constexpr int QUERYESCSUPPORT = 8;
constexpr int SETABORTPROC = 9;
constexpr int STARTDOC = 10;
constexpr int ENDDOC = 11;
constexpr int BANDINFO = 24;

// Escape results below zero.
constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;
constexpr int SP_OUTOFMEMORY = -5;

// The abort procedure: nonzero to go on, 0 to give the job up. SETABORTPROC
// takes it as its input, converted to LPCSTR.
using ABORTPROC = BOOL (*)(HDC, short);

struct BANDINFOSTRUCT {
    BOOL fGraphicsFlag;
    BOOL fTextFlag;
    RECT rcGraphics;
};

// `input` points to what the escape takes (a 16-bit escape number for
// QUERYESCSUPPORT, the document name for STARTDOC, a BANDINFOSTRUCT for
// BANDINFO); `output` to what it fills (the band RECT of NEXTBAND, a
// BANDINFOSTRUCT). Returns a positive value on success, 0 for an escape the
// context does not have, an SP_ value on failure.
int Escape(HDC dc, int escape, int count, LPCSTR input, void* output);
