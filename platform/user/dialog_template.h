#pragma once
// Dialog templates as the program's resources hold them: a text of one line per
// item, read here into the records the dialog manager lays out.
//
//   class NAME                       dialog class (default: the standard dialog class)
//   caption "TEXT"
//   style STYLE...                   window styles of the dialog, OR-ed
//   font POINTS "FACE"
//   place X Y WIDTH HEIGHT           in dialog units of the font
//   control ID CLASS "TEXT" X Y WIDTH HEIGHT STYLE...
//
// A STYLE is a published style name (WS_TABSTOP, BS_DEFPUSHBUTTON, SS_CENTER ...)
// or a number, decimal or 0x hex: the class's own style value. Controls are
// child windows, visible; they keep the text's order, which is the tab order.
// Blank lines and lines starting with '#' are skipped.
#include "platform/types.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::user {

struct DialogItemTemplate {
    short id = 0;
    std::string className;
    std::string text;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
    std::string className; // empty: the standard dialog class
    std::string caption;
    DWORD style = 0;
    short pointSize = 0;
    std::string face;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::vector<DialogItemTemplate> items;
};

// The template, or nothing when a line is not of the form above (an unknown
// keyword or style name, a missing number, an unclosed text).
std::optional<DialogTemplate> ReadDialogTemplate(std::string_view text);

} // namespace platform::user
