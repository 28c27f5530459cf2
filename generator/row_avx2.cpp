// The row in 32 dots an instruction with AVX2. Its byte shuffles stay inside 16-byte halves,
// so each half of a vector is gathered from three 16-byte pieces of the dot row.
#include "generator/depth_shift.h"
#include "generator/step_table.h"
#include "generator/vector_rows.h"
#include <cstdint>
#include <cstdlib>
#include <immintrin.h>

// Every function here is made for these instructions; only the dispatch calls them, and only on a
// processor that has them.
#define AVX2_FORM [[gnu::target("avx2,bmi2")]]

namespace {

constexpr int kLanes = 32;
// Below this dot distance a vector's dots lean on each other too much for repeated passes to
// pay; the plain loop makes those rows.
constexpr int kLeastVectorDistance = 40;

AVX2_FORM int Least(int a, int b) {
    return a < b ? a : b;
}

// Eight values side by side, each from the block's first state through the step table.
AVX2_FORM void DrawStrip(DWORD& state, BYTE* dot, int offset, short dot_density) {
    const int below = dot_density == 0 ? 32768 : 32767 / std::abs(int{dot_density}) + 1;
    const std::uint64_t flip = dot_density > 0 ? ~0ull : 0;
    const __m256i belowAll = _mm256_set1_epi32(below), valueBits = _mm256_set1_epi32(0x7FFF);
    DWORD first = state;
    for (int done = 0; done < offset; done += StepTable::kSteps) {
        const int count = Least(StepTable::kSteps, offset - done);
        const __m256i start = _mm256_set1_epi32(int(first));
        for (int j = 0; j < count; j += 8) {
            const __m256i states = _mm256_add_epi32(
                _mm256_mullo_epi32(start, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(
                                              &kStepTable.multiplier[j]))),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&kStepTable.increment[j])));
            const __m256i values = _mm256_and_si256(_mm256_srli_epi32(states, 16), valueBits);
            const unsigned rare = unsigned(
                _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(belowAll, values))));
            const std::uint64_t dots = (_pdep_u64(rare, 0x0101010101010101u) * 0xFF) ^ flip;
            __builtin_memcpy(dot + done + j, &dots, Least(8, count - j));
        }
        first = first * kStepTable.multiplier[count - 1] + kStepTable.increment[count - 1];
    }
    state = first;
}

AVX2_FORM __m256i Load(const BYTE* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Half h of the vector at row place i takes its dots from the window that starts at i + 16 h,
// at places 0 to 47 (the place within the half plus the shift).
AVX2_FORM __m256i Gather(const BYTE* window, __m256i place) {
    const __m256i sixteen = _mm256_set1_epi8(16), fifteen = _mm256_set1_epi8(15),
                  thirtyOne = _mm256_set1_epi8(31);
    const __m256i second = _mm256_sub_epi8(place, sixteen),
                  third = _mm256_sub_epi8(second, sixteen);
    __m256i dots = _mm256_shuffle_epi8(Load(window), place);
    dots = _mm256_blendv_epi8(dots, _mm256_shuffle_epi8(Load(window + 16), second),
                              _mm256_cmpgt_epi8(place, fifteen));
    return _mm256_blendv_epi8(dots, _mm256_shuffle_epi8(Load(window + 32), third),
                              _mm256_cmpgt_epi8(place, thirtyOne));
}

// The sums B + G + R of eight pixels as 32-bit words: byte pairs summed into words, words into
// the pixel's sum.
AVX2_FORM __m256i Sums32(const BYTE* pixels) {
    const __m256i colours = _mm256_set1_epi32(0x00010101), pairs = _mm256_set1_epi16(1);
    return _mm256_madd_epi16(_mm256_maddubs_epi16(Load(pixels), colours), pairs);
}

// The samples of 32 pixels in one vector, in place order, kept in registers: a row read through
// memory would wait on its own pieces. A sum up to 765 over 3 is sum * 43691 >> 17, exactly.
AVX2_FORM __m256i Greys32(const BYTE* pixels) {
    const __m256i third = _mm256_set1_epi16(-21845); // 43691 as a 16-bit word
    const __m256i low = _mm256_packs_epi32(Sums32(pixels), Sums32(pixels + 32));
    const __m256i high = _mm256_packs_epi32(Sums32(pixels + 64), Sums32(pixels + 96));
    const __m256i g = _mm256_packus_epi16(_mm256_srli_epi16(_mm256_mulhi_epu16(low, third), 1),
                                          _mm256_srli_epi16(_mm256_mulhi_epu16(high, third), 1));
    // The packs interleave the 128-bit halves four pixels at a time.
    return _mm256_permutevar8x32_epi32(g, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

AVX2_FORM void ReadGreys32(const BYTE* pixels, BYTE* depth, int count) {
    int x = 0;
    for (; x + kLanes <= count; x += kLanes)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(depth + x), Greys32(pixels + 4 * x));
    PlainRowForm().readGreys32(pixels + 4 * x, depth + x, count - x);
}

// Where a vector's sources reach into the vector itself, it is made again until every link has
// been followed: each pass settles one more step of the longest chain.
AVX2_FORM void LinkDots(DepthRow depth, BYTE* dot, int width, int offset, bool crossEyed) {
    if (offset < kLeastVectorDistance) {
        PlainLinkDots(depth, dot, width, offset, crossEyed);
        return;
    }
    const int reach = kLanes - 1 + kMostShift - offset;
    const int passes = reach < 0 ? 1 : 2 + reach / (offset - kMostShift);
    alignas(32) BYTE within[kLanes];
    for (int i = 0; i < kLanes; ++i)
        within[i] = BYTE(i % 16);
    const __m256i inHalf = Load(within), low5 = _mm256_set1_epi8(0x1F),
                  white = _mm256_set1_epi8(-1), one = _mm256_set1_epi8(1),
                  most = _mm256_set1_epi8(kMostShift);
    int i = 0;
    for (; i + kLanes <= width; i += kLanes) {
        const __m256i g = depth.form == DepthRow::Form::Greys ? Load(depth.data + i)
                                                              : Greys32(depth.data + 4 * i);
        __m256i s = _mm256_and_si256(_mm256_srli_epi16(g, 3), low5);
        s = _mm256_add_epi8(s, _mm256_and_si256(_mm256_cmpeq_epi8(g, white), one));
        if (crossEyed) s = _mm256_sub_epi8(most, s);
        const __m256i place = _mm256_add_epi8(inHalf, s);
        for (int pass = 0; pass < passes; ++pass)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dot + offset + i),
                                Gather(dot + i, place));
    }
    PlainLinkDots(depth.From(i), dot + i, width - i, offset, crossEyed);
}

AVX2_FORM void MakeRow(DWORD& state, DepthRow depth, BYTE* dot, int width, int offset,
                       short dot_density, bool crossEyed) {
    DrawStrip(state, dot, offset, dot_density);
    LinkDots(depth, dot, width, offset, crossEyed);
}

AVX2_FORM void PackDots(const BYTE* dots, BYTE* bits, int count) {
    const __m256i reverse = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                                             7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        const unsigned packed =
            unsigned(_mm256_movemask_epi8(_mm256_shuffle_epi8(Load(dots + i), reverse)));
        __builtin_memcpy(bits + i / 8, &packed, 4);
    }
    PlainRowForm().packDots(dots + i, bits + i / 8, count - i);
}

AVX2_FORM void ReadGreys24(const BYTE* pixels, BYTE* depth, int count) {
    ReadGreys24Loop(pixels, depth, count);
}

} // namespace

const RowForm& Avx2RowForm() {
    static const RowForm rowForm{"avx2", MakeRow, PackDots, ReadGreys32, ReadGreys24};
    return rowForm;
}
