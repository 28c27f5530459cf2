#include "platform/gdi/bits.h"
#include <algorithm>
#include <cstring>

namespace platform::gdi {

namespace {

// The eight bits of `row` from bit `at` on, first in the top bit; no byte
// holding only bits from `end` on is read.
unsigned Eight(const std::uint8_t* row, int at, int end) {
    const int byte = at >> 3, shift = at & 7;
    unsigned v = static_cast<unsigned>(row[byte]) << 8;
    if (shift && (byte + 1) * 8 < end) v |= row[byte + 1];
    return (v << shift >> 8) & 0xFF;
}

std::uint8_t Apply(BitOp op, unsigned source, std::uint8_t dest) {
    unsigned v = (source & op.keep) ^ op.flip;
    if (op.withDest) v ^= dest;
    return static_cast<std::uint8_t>(v);
}

} // namespace

void BitRun(std::uint8_t* dest, int to, const std::uint8_t* source, int from, int n, BitOp op) {
    const int end = from + n;
    int i = 0;
    while (i < n) {
        const int at = to + i, bit = at & 7;
        if (bit == 0 && ((from + i) & 7) == 0 && n - i >= 8) {
            // both on a byte boundary: whole bytes at once
            const int bytes = (n - i) >> 3;
            std::uint8_t* d = dest + (at >> 3);
            const std::uint8_t* s = source ? source + ((from + i) >> 3) : nullptr;
            if (s && op.keep == 0xFF && op.flip == 0 && !op.withDest)
                std::memcpy(d, s, static_cast<std::size_t>(bytes));
            else
                for (int k = 0; k < bytes; ++k)
                    d[k] = Apply(op, s ? s[k] : 0, d[k]);
            i += bytes * 8;
            continue;
        }
        const int take = std::min(8 - bit, n - i);
        const unsigned s = source ? Eight(source, from + i, end) >> bit : 0;
        const unsigned mask = (0xFFu >> bit) & (0xFFu << (8 - bit - take));
        std::uint8_t& d = dest[at >> 3];
        d = static_cast<std::uint8_t>((d & ~mask) | (Apply(op, s, d) & mask));
        i += take;
    }
}

} // namespace platform::gdi
