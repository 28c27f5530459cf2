#pragma once
// Where the message boxes and file dialogs find the seam's answers.
#include "platform/user/seam.h"
#include <functional>
#include <optional>
#include <vector>

namespace platform::user {

std::optional<int> TakeMessageBoxAnswer();
void RecordMessageBox(const seam::ShownMessageBox& shown);
// The open boxes, innermost last: each presses its button for an id.
std::vector<std::function<void(int)>>& OpenMessageBoxes();

struct FileAnswer {
    bool cancel;
    std::string path;
};
std::optional<FileAnswer> TakeFileDialogAnswer();
void RecordFileDialog(const seam::ShownFileDialog& shown);

} // namespace platform::user
