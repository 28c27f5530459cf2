#pragma once
#include "generator/stereogram.h"
#include <gtest/gtest.h>

inline constexpr StereogramSettings kDefaults{640, 480, 100, 2, 1};

// A run that must not run short of memory; progress is not looked at.
inline BOOL Synthesise(const StereogramSettings& settings, Random& random,
                       const DepthRowReader& read, const DotRowWriter& write) {
    return MakeStereogram(
        settings, random, read, write, [](short, short) {},
        [] { ADD_FAILURE() << "asked to quit"; });
}
