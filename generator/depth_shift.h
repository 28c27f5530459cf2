#pragma once
#include "platform/types.h"

// How many columns nearer than the dot distance a dot is linked, for depth sample g: from 0 for
// the background to 32 for white. Computed rather than looked up, so that a whole row of
// samples turns into shifts in a few vector instructions: 32 g / 255 is g / 8 but for white.
constexpr BYTE DepthShift(BYTE g) {
    return static_cast<BYTE>(32 * g / 255);
}

// The most a dot is linked nearer: the shift of white.
constexpr BYTE kMostShift = 32;

// The shift a dot is linked by. A cross-eyed picture turns the scale over, so that what is
// near comes out near for a viewer who crosses the eyes.
constexpr BYTE LinkShift(BYTE g, bool crossEyed) {
    return crossEyed ? BYTE(kMostShift - DepthShift(g)) : DepthShift(g);
}
