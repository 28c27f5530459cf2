#pragma once
// What a message box of a style shows, and what its keys mean: the core's
// rules, which the driver only draws.
#include "platform/types.h"
#include <cstddef>
#include <vector>

namespace platform::user {

enum class BoxIcon { None, Stop, Question, Exclamation, Information };

struct BoxLayout {
    std::vector<int> buttons;      // the button ids (IDOK ...), in the order shown
    std::size_t defaultButton = 0; // the one Enter presses
    // The one Escape presses, and the answer of a box that goes without a
    // press (its owner destroyed, or an answer it does not offer): Cancel,
    // else No, else the first button.
    int escape = 0;
    BoxIcon icon = BoxIcon::None;
};

// The button group of style & 0x000F (OK for an unknown one), its default
// button by MB_DEFBUTTON1 .. 3 (the first when the group has fewer), and the
// icon of style & 0x00F0.
BoxLayout MessageBoxLayout(UINT style);

} // namespace platform::user
