/*
 * Holds the common dialogs' last error in one static, handed out by reference.
 */
#include "platform/commdlg/error.h"
#include "platform/commdlg/commdlg.h"

namespace platform::commdlg {

DWORD& ExtendedError() {
    static DWORD error = 0;
    return error;
}

} // namespace platform::commdlg

DWORD CommDlgExtendedError() {
    return platform::commdlg::ExtendedError();
}
