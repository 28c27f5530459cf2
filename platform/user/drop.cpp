// Dropped files: which window takes a drop, and the HDROP it is handed.
#include "platform/user/drop.h"
#include "platform/kernel/kernel.h"
#include "platform/user/host.h"
#include "platform/user/input.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"
#include <algorithm>
#include <cstring>
#include <set>

using namespace platform::user;

namespace {

// An HDROP's block: this header, then each path ended by a zero.
struct DropHeader {
    POINT point; // in the receiver's client coordinates
    BOOL inClient;
    UINT count;
};

// The HDROPs handed out and not yet finished: any other handle is refused.
std::set<HDROP>& liveDrops() {
    static std::set<HDROP> drops;
    return drops;
}

// The window that takes a drop at the screen point: the one under it, or the
// nearest one above it in its top-level window that takes files; 0 for none.
HWND DropTarget(HWND from, QPoint screen) {
    for (const Window* w = Lookup(FrameUnder(from, screen)); w;
         w = w->isChild() ? Lookup(w->parent) : nullptr)
        if (w->acceptsFiles) return w->handle;
    return 0;
}

bool AnyTakesFiles(HWND h) {
    const Window* w = Lookup(h);
    if (!w) return false;
    if (w->acceptsFiles) return true;
    const std::vector<HWND> children = ChildrenOf(h);
    return std::any_of(children.begin(), children.end(), AnyTakesFiles);
}

// The header of a live HDROP, locked; nullptr for any other handle.
const DropHeader* LockDrop(HDROP hDrop) {
    if (!liveDrops().contains(hDrop)) return nullptr;
    return static_cast<const DropHeader*>(GlobalLock(hDrop));
}

HDROP MakeDrop(const DropHeader& header, const std::vector<std::string>& paths) {
    DWORD size = sizeof header;
    for (const std::string& path : paths)
        size += static_cast<DWORD>(path.size() + 1);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        return 0;
    }
    std::memcpy(bytes, &header, sizeof header);
    char* at = bytes + sizeof header;
    for (const std::string& path : paths) {
        std::memcpy(at, path.c_str(), path.size() + 1);
        at += path.size() + 1;
    }
    GlobalUnlock(block);
    liveDrops().insert(block);
    return block;
}

} // namespace

namespace platform::user {

bool TakesFilesAt(HWND from, QPoint screen) {
    return DropTarget(from, screen) != 0;
}

void OnFilesDropped(HWND from, QPoint screen, const std::vector<std::string>& paths) {
    const HWND target = DropTarget(from, screen);
    // A path longer than a UINT can tell, or a count past it, cannot be queried.
    if (!target || paths.empty() || paths.size() >= 0xFFFF) return;
    for (const std::string& path : paths)
        if (path.empty() || path.size() >= 0xFFFF || path.find('\0') != std::string::npos) return;
    const QPoint at = driver().FromScreen(target, screen);
    const DropHeader header{{static_cast<short>(at.x()), static_cast<short>(at.y())},
                            ClientContains(target, screen) ? TRUE : FALSE,
                            static_cast<UINT>(paths.size())};
    if (const HDROP drop = MakeDrop(header, paths)) PostInput(target, WM_DROPFILES, drop, 0);
}

} // namespace platform::user

void DragAcceptFiles(HWND hWnd, BOOL fAccept) {
    Window* w = Lookup(hWnd);
    if (!w) return;
    w->acceptsFiles = fAccept != FALSE;
    const HWND top = TopLevelOf(hWnd);
    driver().AcceptFiles(top, AnyTakesFiles(top));
}

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cb) {
    const DropHeader* header = LockDrop(hDrop);
    if (!header) return 0;
    UINT result = 0;
    if (iFile == 0xFFFF) {
        result = header->count;
    } else if (iFile < header->count) {
        const char* path = reinterpret_cast<const char*>(header + 1);
        for (UINT i = 0; i < iFile; ++i)
            path += std::strlen(path) + 1;
        const std::size_t length = std::strlen(path);
        if (!lpszFile) {
            result = static_cast<UINT>(length);
        } else if (cb > 0) {
            result = static_cast<UINT>(std::min<std::size_t>(length, cb - 1u));
            std::memcpy(lpszFile, path, result);
            lpszFile[result] = '\0';
        }
    }
    GlobalUnlock(hDrop);
    return result;
}

BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt) {
    const DropHeader* header = LockDrop(hDrop);
    if (!header) return FALSE;
    if (lppt) *lppt = header->point;
    const BOOL inClient = header->inClient;
    GlobalUnlock(hDrop);
    return inClient;
}

void DragFinish(HDROP hDrop) {
    if (liveDrops().erase(hDrop)) GlobalFree(hDrop);
}
