/*
 * Holds one process-wide watcher pointer, null until WatchLayer sets it, and one list of open
 * boxes, handed out by reference.
 */
#include "platform/user/answers.h"

namespace platform::user {
namespace {

SeamWatcher* g_watcher = nullptr;

} // namespace

void WatchLayer(SeamWatcher* watcher) {
    g_watcher = watcher;
}

SeamWatcher* Watcher() {
    return g_watcher;
}

std::vector<std::function<void(int)>>& OpenMessageBoxes() {
    static std::vector<std::function<void(int)>> open;
    return open;
}

} // namespace platform::user
