#pragma once
// Where the window layer meets the test seam, when one is linked: it answers
// the message boxes, file, font and print dialogs in place of a user, keeps
// what they showed, and hears of each release of a window context.
#include "platform/user/shown.h"
#include <functional>
#include <optional>
#include <vector>

namespace platform::user {

struct FileAnswer {
    bool cancel;
    std::string path;
    int filter = 0; // 1 for the record's first filter; 0: the one the dialog shows
};

struct PrintAnswer {
    bool cancel;
    std::string queue, file; // as the driver's DialogPrinter
};

class SeamWatcher {
  public:
    virtual ~SeamWatcher() = default;
    virtual std::optional<int> TakeMessageBoxAnswer() = 0;
    virtual void MessageBoxShown(const ShownMessageBox& shown) = 0;
    virtual std::optional<FileAnswer> TakeFileDialogAnswer() = 0;
    virtual void FileDialogShown(const ShownFileDialog& shown) = 0;
    virtual void ContextReleased(HWND hWnd) = 0;
    virtual std::optional<PrintAnswer> TakePrintDialogAnswer() = 0;
    // A font, or nothing for a cancel.
    virtual std::optional<std::optional<FontInDialog>> TakeFontDialogAnswer() = 0;
    virtual void FontDialogShown(const ShownFontDialog& shown) = 0;
};

// Installs the watcher (nullptr: none); the caller keeps it alive.
void WatchLayer(SeamWatcher* watcher);
SeamWatcher* Watcher();

// The open boxes, innermost last: each presses its button for an id.
std::vector<std::function<void(int)>>& OpenMessageBoxes();

} // namespace platform::user
