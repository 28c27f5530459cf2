#pragma once
#include "generator/random.h"
#include <array>

// The generator moved n steps at once is state * multiplier[n - 1] + increment[n - 1]: the
// vector forms draw a strip's values side by side, each from the row's first state.
struct StepTable {
    static constexpr int kSteps = 256;
    std::array<DWORD, kSteps> multiplier{}, increment{};
};

inline constexpr StepTable kStepTable = [] {
    StepTable table;
    DWORD multiplier = 1, increment = 0;
    for (int n = 0; n < StepTable::kSteps; ++n) {
        multiplier *= Random::kMultiplier;
        increment = increment * Random::kMultiplier + 1u;
        table.multiplier[n] = multiplier;
        table.increment[n] = increment;
    }
    return table;
}();
