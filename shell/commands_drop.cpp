// Files dropped on the window by another program.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/child.h"
#include "editor/gestures.h"
#include "editor/miscmain.h"
#include "shell/commands.h"
#include "shell/unsaved.h"
#include <string>

namespace {

// The first of the dropped files; the others are left.
std::string FirstFile(HDROP drop) {
    std::string path(DragQueryFile(drop, 0, nullptr, 0), '\0');
    DragQueryFile(drop, 0, path.data(), static_cast<UINT>(path.size() + 1));
    return path;
}

void OpenDropped(const std::string& path) {
    if (path.empty() || !MayDiscardDepthPicture()) return;
    OpenNamedFile(path.c_str());
}

} // namespace

void FilesDropped(HDROP drop) {
    const std::string path = FirstFile(drop);
    DragFinish(drop);
    // As a command, it ends a gesture that was under way.
    EndGesture(ChldWnd->hWnd);
    OpenDropped(path);
}

void FilesDroppedOnCanvas(HDROP drop) {
    const std::string path = FirstFile(drop);
    POINT at{};
    const BOOL inView = DragQueryPoint(drop, &at);
    DragFinish(drop);
    EndGesture(ChldWnd->hWnd);
    if (checktype() == toolCross && inView && !path.empty())
        PasteFromFile(path.c_str(), at);
    else
        OpenDropped(path);
}
