#pragma once
// The texts of the error numbers of the image, file and printing functions.
#include "platform/win16.h"

// The error numbers, each the index of its text.
enum DIBErrorNumber : short {
    kErrNotDIB = 0,
    kErrNoMemory = 1,
    kErrRead = 2,
    kErrLock = 3,
    kErrOpen = 4,
    kErrPalette = 5,
    kErrGetDC = 6,
    kErrDeviceBitmap = 7,
    kErrStretchBlt = 8,
    kErrStretchDIBits = 9,
    kErrSetDIBitsToDevice = 10,
    kErrStartDoc = 11,
    kErrNoGDIModule = 12,
    kErrSetAbortProc = 13,
    kErrStartPage = 14,
    kErrNewFrame = 15,
    kErrEndPage = 16,
    kErrEndDoc = 17,
    kErrSetDIBits = 18,
    kErrFileNotFound = 19,
    kErrInvalidHandle = 20,
    kErrDIBFunction = 21,
};

// The text of an error number; "Undefined Error!" for a number outside 0 to 21.
LPCSTR DIBErrorText(short ErrNo);
// Shows the error's text in a stop box with no owner and returns the box's result.
int DIBError(short ErrNo);
