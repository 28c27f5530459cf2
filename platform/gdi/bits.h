#pragma once
// Runs of bits in rows of a monochrome image: most significant bit first, at
// any bit offset, touching no bit outside the run.
#include <cstdint>

namespace platform::gdi {

// What a run writes: each destination bit becomes ((source & keep) ^ flip),
// xored with the destination bit when `withDest`. keep 0 ignores the source
// (a fill), flip 0xFF inverts it.
struct BitOp {
    std::uint8_t keep = 0xFF, flip = 0;
    bool withDest = false;
};
constexpr BitOp kCopyBits{};
constexpr BitOp kXorBits{0xFF, 0, true};
constexpr BitOp FillBits(bool one) {
    return {0, one ? std::uint8_t(0xFF) : std::uint8_t(0), false};
}

// Writes bits [to, to + n) of `dest` from bits [from, from + n) of `source`
// (which may be nullptr for a fill) by `op`. The rows must not overlap.
void BitRun(std::uint8_t* dest, int to, const std::uint8_t* source, int from, int n, BitOp op);

} // namespace platform::gdi
