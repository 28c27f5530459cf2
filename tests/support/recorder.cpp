/*
 * Gives each Recorder a window class of its own and sends the messages of its windows back to that
 * object. The class procedure is static, so it finds the object through a shared map from window
 * to Recorder, or through a pointer set during creation for a window not yet in the map.
 */
#include "tests/support/recorder.h"
#include <algorithm>
#include <map>

namespace {
std::map<std::string, Recorder*>& live() {
    static std::map<std::string, Recorder*> m;
    return m;
}
int counter = 0;
Recorder* current = nullptr; // the recorder whose class the next CreateWindow uses
std::map<HWND, Recorder*>& owners() {
    static std::map<HWND, Recorder*> m;
    return m;
}
} // namespace

Recorder::Recorder(UINT classStyle, HBRUSH background, LPCSTR menu)
    : name_("Recorder" + std::to_string(++counter)) {
    WNDCLASS wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = &Recorder::Proc;
    wc.cbWndExtra = 4;
    wc.hbrBackground = background;
    wc.lpszMenuName = menu;
    wc.lpszClassName = name_.c_str();
    RegisterClass(&wc);
    live()[name_] = this;
}

// Windows are destroyed and waiting messages pumped while the object can still record. Only then
// are its map entries dropped, so a handle used again later cannot lead to a dead Recorder.
Recorder::~Recorder() {
    for (HWND h : made_)
        if (IsWindow(h)) DestroyWindow(h);
    platform::seam::PumpUntilIdle();
    for (auto it = owners().begin(); it != owners().end();)
        it = it->second == this ? owners().erase(it) : std::next(it);
    live().erase(name_);
}

HWND Recorder::create(DWORD style, int x, int y, int w, int h, HWND parent, LPVOID param) {
    // CreateWindow sends messages before it returns the handle; this pointer tells the procedure
    // whose window they belong to.
    current = this;
    HWND made = CreateWindow(name_.c_str(), "test", style, x, y, w, h, parent, 0, 1, param);
    current = nullptr;
    if (made) made_.push_back(made);
    return made;
}

std::vector<UINT> Recorder::messages(std::initializer_list<UINT> without) const {
    std::vector<UINT> out;
    for (const Seen& s : seen)
        if (std::find(without.begin(), without.end(), s.msg) == without.end()) out.push_back(s.msg);
    return out;
}

// Takes the place of any answer set before. Other messages give nullopt and so go on to
// DefWindowProc.
void Recorder::destroyOn(UINT destroyMsg) {
    answer = [destroyMsg](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != destroyMsg) return std::nullopt;
        DestroyWindow(h);
        return 0;
    };
}

std::vector<Seen> Recorder::only(UINT msg) const {
    std::vector<Seen> out;
    for (const Seen& s : seen)
        if (s.msg == msg) out.push_back(s);
    return out;
}

LRESULT Recorder::Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The map is asked first, so a message to an older window during another Recorder's create
    // still reaches its own Recorder.
    Recorder* r = owners().count(h) ? owners()[h] : current;
    if (!r) return DefWindowProc(h, msg, wParam, lParam);
    owners()[h] = r;
    r->seen.push_back({h, msg, wParam, lParam});
    if (r->answer)
        if (auto result = r->answer(h, msg, wParam, lParam)) return *result;
    return DefWindowProc(h, msg, wParam, lParam);
}
