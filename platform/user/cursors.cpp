// LoadCursor, LoadIcon and SetCursor. The handles are ours, the images the
// driver's: system cursors by id, the program's from the resource registry.
// Loading one resource twice gives the same handle, as resources are shared.
#include "platform/user/cursors.h"
#include "platform/user/cursor_image.h"
#include "platform/user/driver.h"
#include <map>

namespace platform::user {
namespace {

struct Table {
    std::map<const void*, HANDLE> byOrigin; // a resource, or a system cursor's id
    HANDLE next = kResourceFirst;
    HCURSOR current = 0;
};

Table& table() {
    static Table t;
    return t;
}

// The handle of what `origin` made before, or a new one if `make` makes it.
template <class Make> HANDLE Remember(const void* origin, Make make) {
    auto& t = table();
    if (auto it = t.byOrigin.find(origin); it != t.byOrigin.end()) return it->second;
    if (t.next > kResourceLast) return 0;
    const HANDLE h = t.next;
    if (!make(h)) return 0;
    ++t.next;
    t.byOrigin.emplace(origin, h);
    return h;
}

// Hands the resource's image to `make`; false when it holds no whole one.
template <typename Make> bool FromImage(const Resource& r, Make make) {
    const QImage image = CursorImage(r.data, r.size);
    if (image.isNull()) return false;
    make(image);
    return true;
}

} // namespace

void ShowClassCursor() {
    driver().EndOverrideCursor();
}

} // namespace platform::user

using namespace platform::user;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (!instance) {
        return Remember(name, [name](HANDLE h) { return driver().MakeSystemCursor(h, name); });
    }
    const platform::Resource* r = platform::FindResource(ResourceType::Cursor, name);
    if (!r) return 0;
    return Remember(r, [r](HANDLE h) {
        return FromImage(*r, [&](const QImage& image) {
            driver().MakeCursor(h, image, QPoint(r->hotX, r->hotY));
        });
    });
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    if (!instance) return 0;
    const platform::Resource* r = platform::FindResource(ResourceType::Icon, name);
    if (!r) return 0;
    return Remember(r, [r](HANDLE h) {
        return FromImage(*r, [&](const QImage& image) { driver().MakeIcon(h, image); });
    });
}

HCURSOR SetCursor(HCURSOR cursor) {
    auto& t = table();
    const HCURSOR old = t.current;
    t.current = cursor;
    driver().OverrideCursor(cursor);
    return old;
}
