/*
 * Makes a stereogram row by row in two fixed buffers from the local heap. Each depth row is read,
 * turned into dots, passed through StoredRow and handed to the writer. Both buffers are secured
 * before the first row, so running short of memory leaves the output and the generator untouched.
 */
#include "generator/stereogram.h"
#include "generator/dot_row.h"
#include "platform/kernel/kernel.h"
#include <cassert>

namespace {

constexpr UINT kDepthRowBytes = 640;
constexpr UINT kDotRowBytes = 1280;

// A zero-filled row from the local heap, locked while it lives.
class LocalRow {
  public:
    // LHND gives a movable block, which has no address until it is locked; bytes_ stays null if
    // either step fails.
    explicit LocalRow(UINT bytes) : mem_(LocalAlloc(LHND, bytes)) {
        if (mem_) bytes_ = static_cast<BYTE*>(LocalLock(mem_));
    }
    ~LocalRow() {
        if (!mem_) return;
        LocalUnlock(mem_);
        LocalFree(mem_);
    }
    LocalRow(const LocalRow&) = delete;
    LocalRow& operator=(const LocalRow&) = delete;

    BYTE* bytes() const { return bytes_; }

  private:
    HLOCAL mem_;
    BYTE* bytes_ = nullptr;
};

} // namespace

BOOL MakeStereogram(const StereogramSettings& settings, Random& random, const DepthRowReader& read,
                    const DotRowWriter& write, const ProgressReport& progress,
                    const QuitRequest& askToQuit) {
    assert(settings.bmpx >= 0 && UINT(settings.bmpx) <= kDepthRowBytes);
    assert(settings.offset >= 0 && DotRowBytes(settings.bmpx, settings.offset) <= kDotRowBytes);
    if (LocalCompact(kDepthRowBytes + kDotRowBytes) < kDepthRowBytes + kDotRowBytes) {
        askToQuit();
        return FALSE;
    }
    const LocalRow depthRow(kDepthRowBytes), dotRow(kDotRowBytes);
    BYTE* depth = depthRow.bytes();
    BYTE* dot = dotRow.bytes();
    if (!depth || !dot) {
        askToQuit();
        return FALSE;
    }
    const RowForm& rowForm = FastestRowForm();
    DWORD state = random.State();
    for (short y = 0; y < settings.bmpy; ++y) {
        progress(y, settings.bmpy);
        // dot is not cleared between rows: at small dot distances a row can read what the row
        // above left.
        MakeDotRow(rowForm, settings, state, read(y, settings.bmpx, depth), dot);
        // The depth row is free until the next row is read.
        write(y, settings.bmpx, StoredRow(settings, y, dot, depth));
    }
    // random changes only here, after the last row; until then the local state stands in for it.
    random = Random(state);
    return TRUE;
}
