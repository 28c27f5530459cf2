#pragma once
// Where the message boxes, file and font dialogs meet the test seam, when one is
// linked: it answers them in place of a user and keeps what they showed.
#include "platform/user/seam.h"
#include <functional>
#include <optional>
#include <vector>

namespace platform::user {

struct FileAnswer {
    bool cancel;
    std::string path;
    int filter = 0; // 1 for the record's first filter; 0: the one the dialog shows
};

class DialogWatcher {
  public:
    virtual ~DialogWatcher() = default;
    virtual std::optional<int> TakeMessageBoxAnswer() = 0;
    virtual void MessageBoxShown(const seam::ShownMessageBox& shown) = 0;
    virtual std::optional<FileAnswer> TakeFileDialogAnswer() = 0;
    virtual void FileDialogShown(const seam::ShownFileDialog& shown) = 0;
    // A font, or nothing for a cancel.
    virtual std::optional<std::optional<seam::DialogFont>> TakeFontDialogAnswer() = 0;
    virtual void FontDialogShown(const seam::ShownFontDialog& shown) = 0;
};

// Installs the watcher (nullptr: none); the caller keeps it alive.
void WatchDialogs(DialogWatcher* watcher);
DialogWatcher* Watcher();

// The open boxes, innermost last: each presses its button for an id.
std::vector<std::function<void(int)>>& OpenMessageBoxes();

} // namespace platform::user
