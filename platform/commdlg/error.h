#pragma once
// The extended error of the last common dialog, which CommDlgExtendedError
// tells.
#include "platform/types.h"

namespace platform::commdlg {

inline DWORD lastError = 0;

} // namespace platform::commdlg
