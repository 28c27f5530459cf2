#pragma once
// What a message box or a file or font dialog showed, as the core tells a
// watcher of the layer (platform/user/answers.h) and the test seam reports it.
#include "platform/types.h"
#include <string>
#include <vector>

namespace platform::user {

struct ShownMessageBox {
    HWND owner;
    std::string text, caption;
    UINT style;
};

struct ShownFileDialog {
    HWND owner;
    bool save;
    std::string title, directory, fileName;
    std::vector<std::string> filters; // "description (patterns)" as Qt shows them
    std::string selectedFilter;
};

// A font as the font dialog shows it.
struct FontInDialog {
    std::string family;
    int pointSize = 0; // in tenths of a point
    int weight = 400;  // 700 bold
    bool italic = false, underline = false, strikeOut = false;
};
struct ShownFontDialog {
    HWND owner;
    FontInDialog font; // the font it starts from; no family when none
};

} // namespace platform::user
