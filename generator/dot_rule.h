#pragma once
#include "platform/types.h"
#include <cstdlib>

// A dot row entry, and the colour of its pixel.
constexpr BYTE kDotBlack = 0;
constexpr BYTE kDotWhite = 255;

// The random-dot rule for one dot density d: a value r of the random generator gives the rarer
// colour (black for a positive density, white for a negative one) when (r * d) / 32768 is 0,
// that is when r is below 32767 / d + 1, about one value in d.
class DotRule {
  public:
    explicit DotRule(short dot_density)
        : below_(dot_density == 0 ? 32768 : 32767 / std::abs(int{dot_density}) + 1),
          rareIsBlack_(dot_density > 0) {}

    BYTE operator()(short value) const {
        return (value < below_) == rareIsBlack_ ? kDotBlack : kDotWhite;
    }

  private:
    int below_;
    bool rareIsBlack_;
};
