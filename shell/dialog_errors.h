#pragma once
#include "platform/win16.h"

// Shows the extended error of the last common dialog that returned FALSE,
// when it is one of the dialogs' known errors; a cancel shows nothing.
void FindCommDlgErr();
