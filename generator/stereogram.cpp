#include "generator/stereogram.h"
#include "generator/depth_shift.h"
#include "generator/dot_rule.h"
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

namespace {

constexpr UINT kDepthRowBytes = 640;
constexpr UINT kDotRowBytes = 1280;
constexpr short kFocalRows = 10;
constexpr short kFocalHalfWidth = 3;

// A zero-filled row from the local heap, locked while it lives.
class LocalRow {
  public:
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

// Dots 0 to offset - 1 from the random generator. The generator is worked on in a local copy:
// the row's bytes may alias anything, and a reload of its state per dot would cost more than
// the dot.
void DrawRandomStrip(BYTE* dot, short offset, short dot_density, Random& shared) {
    Random random = shared;
    const DotRule rule(dot_density);
    random.Draw(offset, [&](int x, short value) { dot[x] = rule(value); });
    shared = random;
}

// Dots offset to offset + width - 1: dot offset + i repeats the dot s columns nearer than the
// dot distance, s from depth column i. Where s reaches the dot distance the source lies at or
// right of the dot being written and still holds what the row above left there. The depth row
// becomes shifts in place first, and eight shifts come in one load, since the copying is bound
// by loads.
void LinkDots(BYTE* depth, BYTE* dot, short width, short offset) {
    static_assert(std::endian::native == std::endian::little);
    for (short i = 0; i < width; ++i)
        depth[i] = DepthShift(depth[i]);
    const BYTE* shift = depth;
    BYTE* linked = dot + offset;
    int i = 0;
    for (; i + 8 <= width; i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, shift + i, sizeof eight);
        for (int k = 0; k < 8; ++k, eight >>= 8)
            linked[i + k] = dot[i + k + (eight & 0xFF)];
    }
    for (; i < width; ++i)
        linked[i] = dot[i + shift[i]];
}

// The two black squares a viewer fixes on, centred half a dot distance either side of the middle.
void DrawFocalSquares(BYTE* row, const StereogramSettings& settings) {
    const short half = settings.bmpx / 2, spread = settings.offset / 2;
    for (const int cx : {half - spread, half + spread}) {
        const int left = std::max(cx - kFocalHalfWidth, 0);
        const int right = std::min(cx + kFocalHalfWidth, int{settings.bmpx});
        if (left < right) std::memset(row + left, kDotBlack, right - left);
    }
}

} // namespace

BOOL MakeStereogram(const StereogramSettings& settings, Random& random, const DepthRowReader& read,
                    const DotRowWriter& write, const ProgressReport& progress,
                    const QuitRequest& askToQuit) {
    assert(settings.bmpx >= 0 && UINT(settings.bmpx) <= kDepthRowBytes);
    assert(settings.offset >= 0 && UINT(settings.bmpx + settings.offset) <= kDotRowBytes);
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
    for (short y = 0; y < settings.bmpy; ++y) {
        progress(y, settings.bmpy);
        read(y, settings.bmpx, depth);
        DrawRandomStrip(dot, settings.offset, settings.dot_density, random);
        LinkDots(depth, dot, settings.bmpx, settings.offset);
        if (settings.show_focaldots && y < kFocalRows) {
            // The dot row carries over to the next row, so the squares go on a copy; the depth
            // row is free until the next row is read.
            std::memcpy(depth, dot, settings.bmpx);
            DrawFocalSquares(depth, settings);
            write(y, settings.bmpx, depth);
        } else {
            write(y, settings.bmpx, dot);
        }
    }
    return TRUE;
}
