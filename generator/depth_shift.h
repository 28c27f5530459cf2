#pragma once
#include "platform/win16.h"

// How many columns nearer than the dot distance a dot is linked, for depth sample g: from 0 for
// the background to 32 for white. Computed rather than looked up, so that a whole row of
// samples turns into shifts in a few vector instructions.
constexpr BYTE DepthShift(BYTE g) {
    return static_cast<BYTE>(32 * g / 255);
}
