#pragma once
// The extended error that every common dialog sets and CommDlgExtendedError
// tells.
#include "platform/types.h"

namespace platform::commdlg {

DWORD& ExtendedError();

} // namespace platform::commdlg
