// The row in 64 dots an instruction, with the byte permutes of AVX-512 VBMI: a vector of dots
// is gathered from a 128-byte window of the dot row by their shifts. Colour pixels are summed
// into depth samples with the dot products of AVX-512 VNNI.
#include "generator/depth_shift.h"
#include "generator/step_table.h"
#include "generator/vector_rows.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <immintrin.h>

// Every function here is made for these instructions; only the dispatch calls them, and only on a
// processor that has them.
#define AVX512_FORM [[gnu::target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vnni,bmi2")]]
#if !defined(__clang__)
// The compiler's own permute intrinsics start from a deliberately undefined vector, which its
// optimiser then reports as maybe used uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

constexpr int kLanes = 64;

AVX512_FORM int Least(int a, int b) {
    return a < b ? a : b;
}

// The first count bits, count from 0 to 64: the instruction reads only the low byte of count.
AVX512_FORM __mmask64 FirstBits(int count) {
    return _bzhi_u64(~0ull, unsigned(count));
}

AVX512_FORM __m512i Iota() {
    alignas(64) BYTE iota[kLanes];
    for (int i = 0; i < kLanes; ++i)
        iota[i] = BYTE(i);
    return _mm512_load_si512(iota);
}

// Sixty-four strip dots side by side, sixteen values to a vector, each from the strip's first
// state through the step table: dots from .. from + 63 but for those at or past count (beyond
// from), which are 0.
class StripDots {
  public:
    AVX512_FORM explicit StripDots(short dot_density)
        : below_(
              _mm512_set1_epi32(dot_density == 0 ? 32768 : 32767 / std::abs(int{dot_density}) + 1)),
          flip_(_mm512_set1_epi8(dot_density > 0 ? char(0xFF) : 0)) {}

    AVX512_FORM __m512i operator()(DWORD first, int from, int count) const {
        const __m512i start = _mm512_set1_epi32(int(first));
        std::uint64_t rareDots = 0;
        for (int k = 0; k < 4 && from + 16 * k < count; ++k)
            rareDots |= Rare(start, from + 16 * k) << (16 * k);
        return _mm512_maskz_mov_epi8(FirstBits(Least(kLanes, count - from)),
                                     _mm512_xor_si512(_mm512_movm_epi8(rareDots), flip_));
    }

  private:
    // Which of the sixteen values from step j on are rare, as bits.
    AVX512_FORM std::uint64_t Rare(__m512i start, int j) const {
        const __m512i states = _mm512_add_epi32(
            _mm512_mullo_epi32(start, _mm512_loadu_si512(&kStepTable.multiplier[j])),
            _mm512_loadu_si512(&kStepTable.increment[j]));
        const __m512i values =
            _mm512_and_si512(_mm512_srli_epi32(states, 16), _mm512_set1_epi32(0x7FFF));
        return std::uint64_t(_mm512_cmplt_epu32_mask(values, below_));
    }

    __m512i below_, flip_;
};

// The state offset values on.
AVX512_FORM DWORD Advance(DWORD state, int offset) {
    for (; offset > StepTable::kSteps; offset -= StepTable::kSteps)
        state = state * kStepTable.multiplier[StepTable::kSteps - 1] +
                kStepTable.increment[StepTable::kSteps - 1];
    return state * kStepTable.multiplier[offset - 1] + kStepTable.increment[offset - 1];
}

// The strip in blocks of the step table's length, each block from its own first state.
AVX512_FORM void DrawStrip(DWORD& state, BYTE* dot, int offset, short dot_density) {
    const StripDots strip(dot_density);
    DWORD first = state;
    for (int done = 0; done < offset; done += StepTable::kSteps) {
        const int count = Least(StepTable::kSteps, offset - done);
        for (int j = 0; j < count; j += kLanes)
            _mm512_mask_storeu_epi8(dot + done + j, FirstBits(Least(kLanes, count - j)),
                                    strip(first, j, count));
        first = Advance(first, count);
    }
    state = first;
}

// Dot i of a vector lies at window place p = i + s, the window (128 bytes) starting a dot
// distance left of the vector. Where the dot distance is short, a place inside the vector left of
// dot i means a dot made in this same vector: those links are followed to their end by squaring the
// link map (a link always leads left, so 64 dots need at most six squarings, fewer for longer
// distances).
AVX512_FORM int Squarings(int offset) {
    const int leastStep = offset > kMostShift ? offset - kMostShift : 1;
    int squarings = 0;
    for (int chain = (kLanes - 1) / leastStep; chain != 0; chain >>= 1)
        ++squarings;
    return squarings;
}

// The depth samples of 64 pixels (those live), sixteen to a vector: each pixel's three colour
// bytes summed in one dot-product instruction, the sum divided by 3 exactly by a 16-bit
// multiplication (the high half of sum * 21846 for any sum up to 765). The packs that bring the
// four vectors' sums down to bytes interleave them by 128-bit lanes, and a last permute puts
// the bytes back in pixel order.
struct ByteTable {
    BYTE bytes[kLanes];
};

constexpr ByteTable PixelOrder() {
    ByteTable order{};
    for (int n = 0; n < kLanes; ++n) // pixel n = 16 k + 4 l + j lies at byte 16 l + 4 k + j
        order.bytes[n] = BYTE(16 * (n / 4 % 4) + 4 * (n / 16) + n % 4);
    return order;
}

alignas(64) constexpr ByteTable kPixelOrder = PixelOrder();

[[gnu::always_inline]] AVX512_FORM inline __m512i Greys(const BYTE* pixels, __mmask64 live) {
    const __m512i colours = _mm512_set1_epi32(0x00010101), third = _mm512_set1_epi16(21846);
    __m512i sums[4];
    for (int k = 0; k < 4; ++k) {
        const BYTE* from = pixels + 4 * 16 * k;
        // A canvas larger than the first level cache comes from the second: asked for a row
        // ahead, its lines are there when they are summed.
        _mm_prefetch(reinterpret_cast<const char*>(std::uintptr_t(from) + 2048), _MM_HINT_T0);
        const __m512i bgrx = live == ~0ull
                                 ? _mm512_loadu_si512(from)
                                 : _mm512_maskz_loadu_epi32(__mmask16(live >> (16 * k)), from);
        sums[k] = _mm512_dpbusd_epi32(_mm512_setzero_si512(), bgrx, colours);
    }
    const __m512i low = _mm512_mulhi_epu16(_mm512_packus_epi32(sums[0], sums[1]), third);
    const __m512i high = _mm512_mulhi_epu16(_mm512_packus_epi32(sums[2], sums[3]), third);
    return _mm512_permutexvar_epi8(_mm512_load_si512(kPixelOrder.bytes),
                                   _mm512_packus_epi16(low, high));
}

// How shifts become window places: i + s for dot i, or i + 32 - s for a cross-eyed picture, plus
// a constant. The cross-eyed form is taken as ~s + 33, so that both are one exclusive or and one
// addition.
struct PlaceRule {
    AVX512_FORM PlaceRule(bool crossEyed, int constant)
        : base(_mm512_add_epi8(Iota(), _mm512_set1_epi8(char(constant + (crossEyed ? 33 : 0))))),
          flip(_mm512_set1_epi8(crossEyed ? char(0xFF) : 0)),
          white(_mm512_set1_epi8(crossEyed ? -1 : 1)) {}
    __m512i base, flip, white;
};

// The window places of 64 depth samples from sample i on. The shift is g / 8 but for white,
// whose shift is one more.
template <DepthRow::Form Form>
[[gnu::always_inline]] AVX512_FORM inline __m512i Places(DepthRow depth, int i, __mmask64 live,
                                                         const PlaceRule& rule) {
    const __m512i g = Form == DepthRow::Form::Greys ? _mm512_maskz_loadu_epi8(live, depth.data + i)
                                                    : Greys(depth.data + 4 * i, live);
    // (g >> 3 & 0x1F) ^ flip
    __m512i s =
        _mm512_ternarylogic_epi32(_mm512_srli_epi16(g, 3), _mm512_set1_epi8(0x1F), rule.flip, 0x6A);
    s = _mm512_mask_add_epi8(s, _mm512_cmpeq_epi8_mask(g, _mm512_set1_epi8(-1)), s, rule.white);
    return _mm512_add_epi8(rule.base, s);
}

// Places that are dots of this same vector are followed, link by link, to a place outside it.
AVX512_FORM __m512i FollowLinks(__m512i place, int offset, int squarings) {
    if (squarings == 0) return place;
    const __m512i iota = Iota(), distance = _mm512_set1_epi8(char(offset));
    const __mmask64 inVector = _mm512_cmpge_epu8_mask(place, distance) &
                               _mm512_cmplt_epu8_mask(place, _mm512_add_epi8(distance, iota));
    __m512i link = _mm512_mask_sub_epi8(iota, inVector, place, distance);
    for (int k = 0; k < squarings; ++k)
        link = _mm512_permutexvar_epi8(link, link);
    return _mm512_permutexvar_epi8(link, place);
}

// Any dot distance: the window is read from the dot row, where it holds the row above right of
// the dots being made.
template <DepthRow::Form Form>
AVX512_FORM void LinkThroughMemory(DepthRow depth, BYTE* dot, int width, int offset,
                                   bool crossEyed) {
    const int squarings = Squarings(offset);
    const PlaceRule rule(crossEyed, 0);
    for (int i = 0; i < width; i += kLanes) {
        const __mmask64 live = FirstBits(Least(kLanes, width - i));
        const __m512i place = FollowLinks(Places<Form>(depth, i, live, rule), offset, squarings);
        const __m512i low = _mm512_loadu_si512(dot + i), high = _mm512_loadu_si512(dot + i + 64);
        _mm512_mask_storeu_epi8(dot + offset + i, live, _mm512_permutex2var_epi8(low, place, high));
    }
}

// A dot distance beyond the largest shift and at most 64 * Vectors: every dot comes from the
// last Vectors vectors made, which stay in registers, the strip first. Reading them back from
// the row would wait on the store of the vector just made, every vector; from registers a
// vector waits only on the permute that made the one before.
template <int Vectors, DepthRow::Form Form>
AVX512_FORM void MakeRowThroughRegisters(DWORD& state, DepthRow depth, BYTE* dot, int width,
                                         int offset, short dot_density, bool crossEyed) {
    // The strip, 64 dots a vector, kept as it is stored.
    const StripDots draw(dot_density);
    __m512i strip[Vectors + 1];
    for (int j = 0; j <= Vectors; ++j) {
        if (kLanes * j >= offset) {
            strip[j] = _mm512_setzero_si512();
            continue;
        }
        strip[j] = draw(state, kLanes * j, offset);
        _mm512_mask_storeu_epi8(dot + kLanes * j, FirstBits(Least(kLanes, offset - kLanes * j)),
                                strip[j]);
    }
    state = Advance(state, offset);
    // made[m] holds the dots from m vectors left of the vector being made: dot i of made[m] is
    // strip dot offset - 64 m + i, taken from the two strip vectors it straddles.
    __m512i made[Vectors + 1];
    made[0] = _mm512_setzero_si512();
    const int whole = offset / kLanes;
    const __m512i straddle = _mm512_add_epi8(Iota(), _mm512_set1_epi8(char(offset % kLanes)));
    for (int m = 1; m <= Vectors; ++m) {
        const int j = whole - m;
        made[m] = _mm512_permutex2var_epi8(j >= 0 ? strip[j] : made[0], straddle,
                                           j >= -1 ? strip[j + 1] : made[0]);
    }
    // Window place p lies at p + 64 Vectors - offset in made[Vectors], made[Vectors - 1], ...
    // taken as one run of bytes.
    // Where every link leaves the vector, the alignment is part of the place rule.
    const int squarings = Squarings(offset);
    const int align = 64 * Vectors - offset;
    const PlaceRule rule(crossEyed, squarings == 0 ? align : 0);
    const __m512i alignAll = _mm512_set1_epi8(char(align));
    const __m512i secondPair = _mm512_set1_epi8(char(128));
    for (int i = 0; i < width; i += kLanes) {
        const __mmask64 live = FirstBits(Least(kLanes, width - i));
        __m512i at = Places<Form>(depth, i, live, rule);
        if (squarings != 0) at = _mm512_add_epi8(FollowLinks(at, offset, squarings), alignAll);
        __m512i dots;
        if constexpr (Vectors == 1) {
            dots = _mm512_permutexvar_epi8(at, made[1]);
        } else if constexpr (Vectors == 2) {
            dots = _mm512_permutex2var_epi8(made[2], at, made[1]);
        } else {
            // Two pairs of vectors, each indexed by the low seven bits of the place.
            dots = _mm512_mask_blend_epi8(
                _mm512_cmpge_epu8_mask(at, secondPair),
                _mm512_permutex2var_epi8(made[Vectors], at, made[Vectors - 1]),
                _mm512_permutex2var_epi8(made[Vectors - 2], at, made[Vectors - 3]));
        }
        _mm512_mask_storeu_epi8(dot + offset + i, live, dots);
        for (int m = Vectors; m > 1; --m)
            made[m] = made[m - 1];
        made[1] = dots;
    }
}

template <DepthRow::Form Form>
AVX512_FORM void MakeRowOf(DWORD& state, DepthRow depth, BYTE* dot, int width, int offset,
                           short dot_density, bool crossEyed) {
    if (offset <= kMostShift || offset > 4 * 64) {
        DrawStrip(state, dot, offset, dot_density);
        LinkThroughMemory<Form>(depth, dot, width, offset, crossEyed);
    } else if (offset <= 64) {
        MakeRowThroughRegisters<1, Form>(state, depth, dot, width, offset, dot_density, crossEyed);
    } else if (offset <= 128) {
        MakeRowThroughRegisters<2, Form>(state, depth, dot, width, offset, dot_density, crossEyed);
    } else if (offset <= 192) {
        MakeRowThroughRegisters<3, Form>(state, depth, dot, width, offset, dot_density, crossEyed);
    } else {
        MakeRowThroughRegisters<4, Form>(state, depth, dot, width, offset, dot_density, crossEyed);
    }
}

// Pixels are summed into samples as each vector of them is linked, so that fetching them from
// the caches overlaps making the dots.
AVX512_FORM void MakeRow(DWORD& state, DepthRow depth, BYTE* dot, int width, int offset,
                         short dot_density, bool crossEyed) {
    if (depth.form == DepthRow::Form::Greys)
        MakeRowOf<DepthRow::Form::Greys>(state, depth, dot, width, offset, dot_density, crossEyed);
    else
        MakeRowOf<DepthRow::Form::Pixels32>(state, depth, dot, width, offset, dot_density,
                                            crossEyed);
}

// Bytes turned end for end in each group of eight, so that the sign bits come out leftmost
// first.
AVX512_FORM std::uint64_t Pack(__m512i reverse, const BYTE* from, __mmask64 live) {
    const __m512i v = _mm512_maskz_loadu_epi8(live, from);
    return std::uint64_t(_mm512_movepi8_mask(_mm512_permutexvar_epi8(reverse, v)));
}

AVX512_FORM void PackDots(const BYTE* dots, BYTE* bits, int count) {
    alignas(64) BYTE order[kLanes];
    for (int i = 0; i < kLanes; ++i)
        order[i] = BYTE(i ^ 7);
    const __m512i reverse = _mm512_load_si512(order);
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        const std::uint64_t packed = Pack(reverse, dots + i, ~0ull);
        __builtin_memcpy(bits + i / 8, &packed, 8);
    }
    if (i < count) {
        const std::uint64_t packed = Pack(reverse, dots + i, FirstBits(count - i));
        __builtin_memcpy(bits + i / 8, &packed, (count - i) / 8);
    }
}

AVX512_FORM void ReadGreys32(const BYTE* pixels, BYTE* depth, int count) {
    for (int x = 0; x < count; x += kLanes) {
        const __mmask64 live = FirstBits(Least(kLanes, count - x));
        _mm512_mask_storeu_epi8(depth + x, live, Greys(pixels + 4 * x, live));
    }
}

AVX512_FORM void ReadGreys24(const BYTE* pixels, BYTE* depth, int count) {
    ReadGreys24Loop(pixels, depth, count);
}

} // namespace

const RowForm& Avx512RowForm() {
    static const RowForm rowForm{"avx512-vbmi", MakeRow, PackDots, ReadGreys32, ReadGreys24};
    return rowForm;
}
