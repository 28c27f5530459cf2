/*
 * Picks which row form runs on this processor. The usable forms are found once, by asking the
 * processor for its instruction sets, and kept in a list ordered from plain to widest vectors.
 * Callers take the last of that list, or ask by picture width, which times the vector forms
 * against each other on a made-up depth row and remembers the winner for that width.
 */
#include "generator/row_form.h"
#include "generator/dot_row.h"
#include "generator/random.h"
#include "generator/vector_rows.h"
#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <vector>

namespace {

std::vector<const RowForm*> Usable() {
    // The order matters: FastestRowForm() takes the last entry, and the choice by width skips the
    // first as the plain one.
    std::vector<const RowForm*> forms{&PlainRowForm()};
#if defined(KAVELO_VECTOR_ROWS)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2"))
        forms.push_back(&Avx2RowForm());
    // The same six features the AVX-512 functions are compiled for; with one missing, they could
    // hit an illegal instruction.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
        __builtin_cpu_supports("avx512vnni") && __builtin_cpu_supports("bmi2"))
        forms.push_back(&Avx512RowForm());
#endif
    return forms;
}

// Enough dots a try that the clock's steps are lost in it, few enough that timing every form
// costs less than a small picture takes.
constexpr int kTimedDots = 1 << 15;
constexpr int kTries = 3;

// Blocks eight dots wide at heights drawn at random: every shift, edges where it jumps.
std::vector<BYTE> Steps(int width) {
    std::vector<BYTE> greys(std::size_t(std::max(width, 1)));
    Random random(7);
    // x = 0 draws a level, so x - 1 is never read before the row's start.
    for (int x = 0; x < width; ++x)
        greys[std::size_t(x)] = x % 8 ? greys[std::size_t(x - 1)] : BYTE(random.Draw() >> 7);
    return greys;
}

// The least time of a few tries, after one to bring the rows into the cache.
std::chrono::steady_clock::duration RowsTime(const RowForm& form, const std::vector<BYTE>& greys,
                                             int width) {
    constexpr short kOffset = 100, kDensity = 2;
    // At width 640 this is 32768 / 640 = 51 rows; very wide pictures still get two.
    const int rows = std::max(kTimedDots / std::max(width, 1), 2);
    std::vector<BYTE> dot(DotRowBytes(short(width), kOffset));
    DWORD state = 1;
    auto least = std::chrono::steady_clock::duration::max();
    for (int t = 0; t <= kTries; ++t) {
        const auto start = std::chrono::steady_clock::now();
        for (int y = 0; y < rows; ++y)
            form.makeRow(state, {greys.data()}, dot.data(), width, kOffset, kDensity, false);
        if (t > 0) least = std::min(least, std::chrono::steady_clock::now() - start);
    }
    return least;
}

} // namespace

std::span<const RowForm* const> UsableRowForms() {
    static const std::vector<const RowForm*> forms = Usable();
    return forms;
}

const RowForm& FastestRowForm() {
    return *UsableRowForms().back();
}

const RowForm& FastestOf(std::span<const RowForm* const> forms, short width) {
    const std::vector<BYTE> greys = Steps(width);
    const RowForm* fastest = forms.front();
    auto least = std::chrono::steady_clock::duration::max();
    // On a tie the earlier form stays, as only a strictly shorter time replaces it.
    for (const RowForm* form : forms)
        if (const auto took = RowsTime(*form, greys, width); took < least) {
            least = took;
            fastest = form;
        }
    return *fastest;
}

const RowForm& FastestRowForm(short width) {
    const std::span<const RowForm* const> vector = UsableRowForms().subspan(1);
    if (vector.empty()) return PlainRowForm();
    if (vector.size() == 1) return *vector.front();
    static std::mutex mutex;
    static std::map<short, const RowForm*> chosen;
    // Held through the timing too, so threads asking together neither time a width twice nor
    // disturb each other's measurements.
    const std::lock_guard lock(mutex);
    const auto [at, made] = chosen.try_emplace(width, nullptr);
    if (made) at->second = &FastestOf(vector, width);
    return *at->second;
}
