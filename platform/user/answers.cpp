#include "platform/user/answers.h"

namespace platform::user {
namespace {

DialogWatcher* g_watcher = nullptr;

} // namespace

void WatchDialogs(DialogWatcher* watcher) {
    g_watcher = watcher;
}

DialogWatcher* Watcher() {
    return g_watcher;
}

std::vector<std::function<void(int)>>& OpenMessageBoxes() {
    static std::vector<std::function<void(int)>> open;
    return open;
}

} // namespace platform::user
