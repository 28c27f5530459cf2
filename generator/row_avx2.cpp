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

AVX2_FORM __m256i Load(const BYTE* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

AVX2_FORM void Store(BYTE* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Which of the eight values from step j on are rare, as bits.
AVX2_FORM unsigned RareEight(__m256i start, __m256i belowAll, int j) {
    const __m256i states = _mm256_add_epi32(
        _mm256_mullo_epi32(start, Load(reinterpret_cast<const BYTE*>(&kStepTable.multiplier[j]))),
        Load(reinterpret_cast<const BYTE*>(&kStepTable.increment[j])));
    const __m256i values =
        _mm256_and_si256(_mm256_srli_epi32(states, 16), _mm256_set1_epi32(0x7FFF));
    return unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(belowAll, values))));
}

// Bit b of bits as byte b, 0xFF where it is set.
AVX2_FORM __m256i BitsAsBytes(std::uint32_t bits) {
    const __m256i byteOfBit = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2,
                                               2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
    const __m256i bitInByte = _mm256_set1_epi64x(std::int64_t(0x8040201008040201u));
    const __m256i spread =
        _mm256_shuffle_epi8(_mm256_permute4x64_epi64(_mm256_set1_epi32(int(bits)), 0), byteOfBit);
    return _mm256_cmpeq_epi8(_mm256_and_si256(spread, bitInByte), bitInByte);
}

// The strip 32 values at a time, each drawn from the block's first state through the step
// table; whole vectors are stored at once and only the last piece of a block byte by byte.
AVX2_FORM void DrawStrip(DWORD& state, BYTE* dot, int offset, short dot_density) {
    const int below = dot_density == 0 ? 32768 : 32767 / std::abs(int{dot_density}) + 1;
    const __m256i belowAll = _mm256_set1_epi32(below);
    const __m256i flip = _mm256_set1_epi8(dot_density > 0 ? char(0xFF) : 0);
    DWORD first = state;
    for (int done = 0; done < offset; done += StepTable::kSteps) {
        const int count = Least(StepTable::kSteps, offset - done);
        const __m256i start = _mm256_set1_epi32(int(first));
        for (int j = 0; j < count; j += kLanes) {
            std::uint32_t rare = 0;
            for (int k = 0; k < 4 && j + 8 * k < count; ++k)
                rare |= RareEight(start, belowAll, j + 8 * k) << (8 * k);
            const __m256i dots = _mm256_xor_si256(BitsAsBytes(rare), flip);
            if (count - j >= kLanes) {
                Store(dot + done + j, dots);
            } else {
                alignas(32) BYTE piece[kLanes];
                _mm256_store_si256(reinterpret_cast<__m256i*>(piece), dots);
                __builtin_memcpy(dot + done + j, piece, std::size_t(count - j));
            }
        }
        first = first * kStepTable.multiplier[count - 1] + kStepTable.increment[count - 1];
    }
    state = first;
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

// The sums of 32 pixels, each sixteen-bit word taken through `Of`, as bytes in place order, kept
// in registers: a row read through memory would wait on its own pieces.
template <__m256i (*Of)(__m256i)> AVX2_FORM __m256i PerPixel32(const BYTE* pixels) {
    const __m256i low = Of(_mm256_packs_epi32(Sums32(pixels), Sums32(pixels + 32)));
    const __m256i high = Of(_mm256_packs_epi32(Sums32(pixels + 64), Sums32(pixels + 96)));
    // The packs interleave the 128-bit halves four pixels at a time.
    return _mm256_permutevar8x32_epi32(_mm256_packus_epi16(low, high),
                                       _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

// The samples of sixteen sums up to 765: over 3 is sum * 43691 >> 17, exactly.
AVX2_FORM __m256i SumSamples(__m256i sums) {
    const __m256i third = _mm256_set1_epi16(-21845); // 43691 as a 16-bit word
    return _mm256_srli_epi16(_mm256_mulhi_epu16(sums, third), 1);
}

AVX2_FORM __m256i Greys32(const BYTE* pixels) {
    return PerPixel32<SumSamples>(pixels);
}

AVX2_FORM void ReadGreys32(const BYTE* pixels, BYTE* depth, int count) {
    int x = 0;
    for (; x + kLanes <= count; x += kLanes)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(depth + x), Greys32(pixels + 4 * x));
    PlainRowForm().readGreys32(pixels + 4 * x, depth + x, count - x);
}

// The shifts of sample sum / 3 for sixteen sums B + G + R, up to 765: sum / 24 (sum * 2731 >> 16,
// exactly), and one more for white.
AVX2_FORM __m256i SumShifts(__m256i sums) {
    return _mm256_sub_epi16(_mm256_mulhi_epu16(sums, _mm256_set1_epi16(2731)),
                            _mm256_cmpeq_epi16(sums, _mm256_set1_epi16(765)));
}

// The shifts of 32 samples from sample i on, 32 - s for a cross-eyed picture.
AVX2_FORM __m256i Shifts(DepthRow depth, int i, bool crossEyed) {
    __m256i s;
    if (depth.form == DepthRow::Form::Greys) {
        const __m256i g = Load(depth.data + i);
        s = _mm256_and_si256(_mm256_srli_epi16(g, 3), _mm256_set1_epi8(0x1F));
        s = _mm256_add_epi8(
            s, _mm256_and_si256(_mm256_cmpeq_epi8(g, _mm256_set1_epi8(-1)), _mm256_set1_epi8(1)));
    } else {
        s = PerPixel32<SumShifts>(depth.data + 4 * i);
    }
    return crossEyed ? _mm256_sub_epi8(_mm256_set1_epi8(kMostShift), s) : s;
}

// Half h of the vector takes its dots from the 16-byte pieces h .. h + 4 of the 96 bytes
// x, y, z, at places 0 to 79 within them.
AVX2_FORM __m256i GatherFromVectors(__m256i x, __m256i y, __m256i z, __m256i place) {
    const __m256i pieces[] = {x, _mm256_permute2x128_si256(x, y, 0x21), y,
                              _mm256_permute2x128_si256(y, z, 0x21), z};
    // A place below 128 selects by its low four bits alone.
    __m256i dots = _mm256_shuffle_epi8(pieces[0], place);
    for (int j = 1; j < 5; ++j)
        dots = _mm256_blendv_epi8(dots, _mm256_shuffle_epi8(pieces[j], place),
                                  _mm256_cmpgt_epi8(place, _mm256_set1_epi8(char(16 * j - 1))));
    return dots;
}

// The vector made `back` vectors before the one at `at`: the last two are held in registers.
AVX2_FORM __m256i Made(const BYTE* at, int back, __m256i last, __m256i beforeLast) {
    return back == 1 ? last : back == 2 ? beforeLast : Load(at - kLanes * back);
}

// Where a vector's sources reach into the vector itself, it is made again until every link has
// been followed: each pass settles one more step of the longest chain. At a dot distance of two
// vectors or more, a vector's sources lie in the three vectors made from q + 1 to q - 1 vectors
// before it (q the whole vectors in the distance): those are taken from registers or from
// exactly where they were stored, since a read across the pieces of stores still on their way
// to the cache would wait for each of them, and each vector would wait on the one before.
AVX2_FORM void LinkDots(DepthRow depth, BYTE* dot, int width, int offset, bool crossEyed) {
    if (offset < kLeastVectorDistance) {
        PlainLinkDots(depth, dot, width, offset, crossEyed);
        return;
    }
    const int reach = kLanes - 1 + kMostShift - offset;
    const int passes = reach < 0 ? 1 : 2 + reach / (offset - kMostShift);
    const int whole = offset / kLanes;
    // The first vector whose sources are all dots made in this row.
    const int fromMade = whole >= 2 ? kLanes * (whole + 1) : width;
    alignas(32) BYTE within[kLanes];
    for (int i = 0; i < kLanes; ++i)
        within[i] = BYTE(i % 16);
    const __m256i inHalf = Load(within);
    // Place p in the window at i lies at p + 32 - offset % 32 in the oldest of the three.
    const __m256i alongMade =
        _mm256_add_epi8(inHalf, _mm256_set1_epi8(char(kLanes - offset % kLanes)));
    __m256i last = _mm256_setzero_si256(), beforeLast = last;
    int i = 0;
    for (; i + kLanes <= width && i < fromMade; i += kLanes) {
        const __m256i place = _mm256_add_epi8(inHalf, Shifts(depth, i, crossEyed));
        __m256i dots;
        for (int pass = 0; pass < passes; ++pass) {
            dots = Gather(dot + i, place);
            Store(dot + offset + i, dots);
        }
        beforeLast = last;
        last = dots;
    }
    for (; i + kLanes <= width; i += kLanes) {
        const __m256i place = _mm256_add_epi8(alongMade, Shifts(depth, i, crossEyed));
        const BYTE* at = dot + offset + i;
        const __m256i dots = GatherFromVectors(Made(at, whole + 1, last, beforeLast),
                                               Made(at, whole, last, beforeLast),
                                               Made(at, whole - 1, last, beforeLast), place);
        Store(dot + offset + i, dots);
        beforeLast = last;
        last = dots;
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
