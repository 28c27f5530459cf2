#pragma once
// The extended error that every common dialog sets and CommDlgExtendedError
// tells.
#include "platform/commdlg/commdlg.h"
#include "platform/types.h"

namespace platform::commdlg {

DWORD& ExtendedError();

// The start of every common dialog's call: the error cleared, then the record
// there and of one of the two sizes the call takes (the 16-bit system's, or
// ours); FALSE with CDERR_INITIALIZATION or CDERR_STRUCTSIZE if not.
template <class Record> bool RecordFits(const Record* record, DWORD size16) {
    ExtendedError() = 0;
    if (!record) {
        ExtendedError() = CDERR_INITIALIZATION;
        return false;
    }
    if (record->lStructSize != size16 && record->lStructSize != sizeof(Record)) {
        ExtendedError() = CDERR_STRUCTSIZE;
        return false;
    }
    return true;
}

} // namespace platform::commdlg
