// RegisterClass and the class table; names match without regard to case.
#include "platform/user/static_class.h"
#include "platform/user/window.h"
#include <QString>
#include <list>

namespace platform::user {
namespace {

void Add(std::list<WindowClass>& list, const WNDCLASS& wc) {
    WindowClass& c = list.emplace_back();
    c.name = wc.lpszClassName;
    c.wc = wc;
    c.wc.lpszClassName = c.name.c_str();
    if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) {
        c.menuName = wc.lpszMenuName;
        c.menu = c.menuName.c_str();
    } else {
        c.menu = wc.lpszMenuName;
    }
    c.wc.lpszMenuName = c.menu;
}

// The system's own classes are there before the program registers any.
std::list<WindowClass> SystemClasses() {
    std::list<WindowClass> list;
    WNDCLASS stat{};
    stat.lpfnWndProc = StaticProc;
    stat.lpszClassName = "STATIC";
    Add(list, stat);
    return list;
}

// A list keeps every class at one address while windows point at it.
std::list<WindowClass>& classes() {
    static std::list<WindowClass> list = SystemClasses();
    return list;
}

bool SameName(const std::string& a, LPCSTR b) {
    return QString::compare(QString::fromLatin1(a.c_str()), QString::fromLatin1(b),
                            Qt::CaseInsensitive) == 0;
}

} // namespace

const WindowClass* FindClass(LPCSTR name) {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    for (const WindowClass& c : classes())
        if (SameName(c.name, name)) return &c;
    return nullptr;
}

} // namespace platform::user

using namespace platform::user;

BOOL RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName)
        return FALSE;
    if (wc->cbWndExtra < 0 || wc->cbClsExtra < 0 || FindClass(wc->lpszClassName)) return FALSE;
    Add(classes(), *wc);
    return TRUE;
}
