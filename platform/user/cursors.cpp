// LoadCursor, LoadIcon and SetCursor. System cursors are Qt's; the program's
// come from the resource registry. Loading one resource twice gives the same
// handle, as resources are shared.
#include "platform/user/cursors.h"
#include "platform/qt/cursor_image.h"
#include <QGuiApplication>
#include <QPixmap>
#include <map>
#include <variant>

namespace platform::user {
namespace {

struct Table {
    std::map<HANDLE, std::variant<QCursor, QIcon>> byHandle;
    std::map<const void*, HANDLE> byOrigin; // a resource, or a system cursor's id
    HANDLE next = kResourceFirst;
    HCURSOR current = 0;
    bool overriding = false;
};

Table& table() {
    static Table t;
    return t;
}

template <class Make> HANDLE Remember(const void* origin, Make make) {
    auto& t = table();
    if (auto it = t.byOrigin.find(origin); it != t.byOrigin.end()) return it->second;
    if (t.next > kResourceLast) return 0;
    const HANDLE h = t.next++;
    t.byHandle.emplace(h, make());
    t.byOrigin.emplace(origin, h);
    return h;
}

const void* SystemOrigin(LPCSTR id) {
    return id;
}

Qt::CursorShape SystemShape(LPCSTR id) {
    struct Row {
        LPCSTR id;
        Qt::CursorShape shape;
    };
    const Row rows[] = {{IDC_ARROW, Qt::ArrowCursor},
                        {IDC_IBEAM, Qt::IBeamCursor},
                        {IDC_WAIT, Qt::WaitCursor},
                        {IDC_CROSS, Qt::CrossCursor}};
    for (const Row& row : rows)
        if (row.id == id) return row.shape;
    return Qt::BitmapCursor;
}

} // namespace

QCursor CursorOf(HCURSOR h) {
    auto& t = table();
    auto it = t.byHandle.find(h);
    if (it == t.byHandle.end() || !std::holds_alternative<QCursor>(it->second))
        return QCursor(Qt::ArrowCursor);
    return std::get<QCursor>(it->second);
}

QIcon IconOf(HICON h) {
    auto& t = table();
    auto it = t.byHandle.find(h);
    if (it == t.byHandle.end() || !std::holds_alternative<QIcon>(it->second)) return QIcon();
    return std::get<QIcon>(it->second);
}

void ShowClassCursor() {
    auto& t = table();
    if (!t.overriding) return;
    QGuiApplication::restoreOverrideCursor();
    t.overriding = false;
}

} // namespace platform::user

using namespace platform::user;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (!instance) {
        const Qt::CursorShape shape = SystemShape(name);
        if (shape == Qt::BitmapCursor) return 0;
        return Remember(SystemOrigin(name), [shape] { return QCursor(shape); });
    }
    const platform::Resource* r = platform::FindResource(ResourceType::Cursor, name);
    if (!r) return 0;
    const QImage image = platform::qt::CursorImage(r->data, r->size);
    if (image.isNull()) return 0;
    return Remember(r, [&] { return QCursor(QPixmap::fromImage(image), r->hotX, r->hotY); });
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    if (!instance) return 0;
    const platform::Resource* r = platform::FindResource(ResourceType::Icon, name);
    if (!r) return 0;
    const QImage image = platform::qt::CursorImage(r->data, r->size);
    if (image.isNull()) return 0;
    return Remember(r, [&] { return QIcon(QPixmap::fromImage(image)); });
}

HCURSOR SetCursor(HCURSOR cursor) {
    auto& t = table();
    const HCURSOR old = t.current;
    t.current = cursor;
    const QCursor shape = cursor ? CursorOf(cursor) : QCursor(Qt::BlankCursor);
    if (t.overriding)
        QGuiApplication::changeOverrideCursor(shape);
    else
        QGuiApplication::setOverrideCursor(shape);
    t.overriding = true;
    return old;
}
