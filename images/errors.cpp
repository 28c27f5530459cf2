/*
 * Turns error numbers into English texts and shows them in a message box. A number is used
 * directly as the table's index.
 */
#include "images/errors.h"

namespace {

// The order must follow DIBErrorNumber; the assertion below catches a missing or extra text, but
// not two that are swapped.
constexpr LPCSTR kTexts[] = {
    "Not a DIB file!",
    "Couldn't allocate memory!",
    "Error reading file!",
    "Error locking memory!",
    "Error opening file!",
    "Error creating palette!",
    "Error getting a DC!",
    "Error creating Device Dependent Bitmap",
    "StretchBlt() failed!",
    "StretchDIBits() failed!",
    "SetDIBitsToDevice() failed!",
    "Printer: StartDoc failed!",
    "Printing: GetModuleHandle() couldn't find GDI!",
    "Printer: SetAbortProc failed!",
    "Printer: StartPage failed!",
    "Printer: NEWFRAME failed!",
    "Printer: EndPage failed!",
    "Printer: EndDoc failed!",
    "SetDIBits() failed!",
    "File Not Found!",
    "Invalid Handle",
    "General Error on call to DIB function",
};

constexpr short kCount = sizeof kTexts / sizeof kTexts[0];
static_assert(kCount == kErrDIBFunction + 1);

// The program's name, which the program never fills: the boxes show an empty caption.
constexpr LPCSTR kCaption = "";

} // namespace

LPCSTR DIBErrorText(short ErrNo) {
    // A short can be negative, so both ends are tested: -1 and 22 both give the fallback text.
    return ErrNo >= 0 && ErrNo < kCount ? kTexts[ErrNo] : "Undefined Error!";
}

int DIBError(short ErrNo) {
    return MessageBox(0, DIBErrorText(ErrNo), kCaption, MB_ICONHAND | MB_OK);
}
