#pragma once
// The texts of the error numbers of the image, file and printing functions.
#include "platform/win16.h"

// The text of an error number; "Undefined Error!" for a number outside 0 to 21.
LPCSTR DIBErrorText(short ErrNo);
// Shows the error's text in a stop box with no owner and returns the box's result.
int DIBError(short ErrNo);
