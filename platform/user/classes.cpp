// RegisterClass and the class table; names match without regard to case.
#include "platform/user/window.h"
#include <QString>
#include <list>

namespace platform::user {
namespace {

// A list keeps every class at one address while windows point at it.
std::list<WindowClass>& classes() {
    static std::list<WindowClass> list;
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
    WindowClass& c = classes().emplace_back();
    c.name = wc->lpszClassName;
    c.wc = *wc;
    c.wc.lpszClassName = c.name.c_str();
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
        c.menuName = wc->lpszMenuName;
        c.menu = c.menuName.c_str();
    } else {
        c.menu = wc->lpszMenuName;
    }
    c.wc.lpszMenuName = c.menu;
    return TRUE;
}
