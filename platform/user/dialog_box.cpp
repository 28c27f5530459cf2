// Dialogs made from templates: the dialog window, its controls laid out in
// dialog units, WM_INITDIALOG and its focus rule, the modal loop.
#include "platform/kernel/resource.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/dialog_template.h"
#include "platform/user/dialog_units.h"
#include "platform/user/driver.h"
#include "platform/user/window.h"
#include <map>
#include <utility>
#include <vector>

namespace platform::user {
namespace {

// A record lives from Make, once the window exists, until ForgetDialog. It owns the font.
// EndDialog sets `ended` and `result`, and DialogBox polls them.
struct DialogState {
    DLGPROC proc = nullptr;
    HFONT font = 0;
    // Controls that reach past the box on every side, as the intro picture
    // does, and how far past its right and bottom edges: they keep covering
    // the box when it is resized.
    std::vector<std::pair<HWND, POINT>> covering;
    bool ended = false;
    int result = 0;
};

// Make holds a reference to its record while controls and the dialog procedure run. A std::map
// keeps that reference valid even if another dialog is added meanwhile.
std::map<HWND, DialogState>& dialogs() {
    static std::map<HWND, DialogState> all;
    return all;
}

std::optional<DialogTemplate> FindTemplate(LPCSTR name) {
    const Resource* resource = FindResource(ResourceType::Dialog, name);
    if (!resource) return std::nullopt;
    return ReadDialogTemplate({static_cast<const char*>(resource->data), resource->size});
}

// The template gives the client area; the window gets its frame around it.
void SizeToClient(HWND dialog, const RECT& client) {
    RECT outer, inner;
    GetWindowRect(dialog, &outer);
    GetClientRect(dialog, &inner);
    // Outer size minus client size is the frame's share, and a client rectangle starts at 0, so
    // its right edge is its width. For a wanted client width of 300, a window 200 wide with a
    // client of 192 gives 300 + 200 - 192 = 308.
    const int width = client.right - client.left + (outer.right - outer.left) - inner.right;
    const int height = client.bottom - client.top + (outer.bottom - outer.top) - inner.bottom;
    MoveWindow(dialog, outer.left, outer.top, width, height, FALSE);
}

// Goes by the style bit alone and takes the first match in child order. With no tab stop the
// result is 0, and Make then moves no focus.
HWND FirstTabStop(HWND dialog) {
    for (HWND child : ChildrenOf(dialog))
        if (const Window* w = Lookup(child); w && (w->style & WS_TABSTOP)) return child;
    return 0;
}

// The dialog, its controls made and WM_INITDIALOG answered, still hidden;
// `visible` tells whether the template shows it.
HWND Make(LPCSTR name, HWND owner, FARPROC proc, bool& visible) {
    // The classes must be registered before CreateWindow, since a template without a class falls
    // back to kDialogClass.
    RegisterSystemDialogClasses();
    const auto dialog = FindTemplate(name);
    if (!dialog || (owner && !IsWindow(owner))) return 0;
    const LOGFONT logFont = DialogFont(dialog->pointSize ? dialog->pointSize : 8, dialog->face);
    const BaseUnits units = MeasureBaseUnits(logFont);
    const RECT client = DialogUnitsToPixels(units, dialog->x, dialog->y, dialog->cx, dialog->cy);
    POINT origin{client.left, client.top};
    // With an owner the template's place counts from the owner's client area; without one it is
    // taken as a screen position.
    if (owner) ClientToScreen(owner, &origin);
    const char* className = dialog->className.empty() ? kDialogClass : dialog->className.c_str();
    // WS_VISIBLE is held back so that the window stays hidden until its controls exist and
    // WM_INITDIALOG is answered; the callers show it afterwards.
    const HWND h = CreateWindow(className, dialog->caption.c_str(), dialog->style & ~WS_VISIBLE,
                                origin.x, origin.y, client.right - client.left,
                                client.bottom - client.top, owner, 0, 0, nullptr);
    if (!h) return 0;
    visible = (dialog->style & WS_VISIBLE) != 0;
    SizeToClient(h, client);
    // Messages sent during CreateWindow above find no record, so CallDialogProc reports them as
    // unhandled. The record must exist before the controls are made, because IsDialog and
    // DialogFontOf look it up.
    DialogState& state = dialogs()[h];
    state.proc = reinterpret_cast<DLGPROC>(proc);
    state.font = CreateFontIndirect(&logFont);

    for (const DialogItemTemplate& item : dialog->items) {
        const RECT r = DialogUnitsToPixels(units, item.x, item.y, item.cx, item.cy);
        const HWND control = CreateWindow(item.className.c_str(), item.text.c_str(), item.style,
                                          r.left, r.top, r.right - r.left, r.bottom - r.top, h,
                                          static_cast<HMENU>(item.id), 0, nullptr);
        if (!control) {
            DestroyWindow(h);
            return 0;
        }
        SendMessage(control, WM_SETFONT, state.font, FALSE);
        // In a client of 300 by 200, a control from (-2, -2) to (304, 203) covers the box and is
        // kept with the overhang (4, 3).
        if (r.left <= 0 && r.top <= 0 && r.right >= client.right - client.left &&
            r.bottom >= client.bottom - client.top)
            state.covering.push_back(
                {control, POINT{static_cast<short>(r.right - (client.right - client.left)),
                                static_cast<short>(r.bottom - (client.bottom - client.top))}});
        if (Lookup(control)->cls->wc.lpfnWndProc == BorShadeProc)
            ShowWindow(control, SW_HIDE); // drawn by the dialog itself
    }
    const HWND first = FirstTabStop(h);
    // TRUE from the procedure leaves the focus to be set here; FALSE means that it is left as the
    // procedure has it. FocusControl also selects the text when the first tab stop is an edit
    // field.
    if (state.proc && state.proc(h, WM_INITDIALOG, first, 0) && first) FocusControl(first);
    return h;
}

} // namespace

const char kDialogClass[] = "#32770";

// The result only tells zero from nonzero: whatever value the procedure returns becomes 1 or 0.
// The record is not touched after the call, so the procedure may destroy its own dialog.
LRESULT CallDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    const auto found = dialogs().find(dialog);
    handled = found != dialogs().end() && found->second.proc &&
              found->second.proc(dialog, msg, wParam, lParam);
    return handled;
}

void KeepCovering(HWND dialog, int width, int height) {
    const auto found = dialogs().find(dialog);
    if (found == dialogs().end()) return;
    for (const auto& [control, past] : found->second.covering) {
        RECT r;
        GetWindowRect(control, &r);
        POINT corner{r.left, r.top};
        ScreenToClient(dialog, &corner);
        // The top left corner stays and the overhang is added to the new size. With a corner at
        // -2, an overhang of 4 and a new width of 400, the control becomes 406 wide and ends at
        // 404.
        MoveWindow(control, corner.x, corner.y, width + past.x - corner.x,
                   height + past.y - corner.y, TRUE);
    }
}

HFONT DialogFontOf(HWND dialog) {
    const auto found = dialogs().find(dialog);
    return found == dialogs().end() ? 0 : found->second.font;
}

// After this the handle no longer counts as a dialog and its messages go unhandled. A second call
// does nothing, so the font is deleted once.
void ForgetDialog(HWND dialog) {
    const auto found = dialogs().find(dialog);
    if (found == dialogs().end()) return;
    DeleteObject(found->second.font);
    dialogs().erase(found);
}

bool IsDialog(HWND h) {
    return dialogs().count(h) != 0;
}

} // namespace platform::user

using namespace platform::user;

int DialogBox(HINSTANCE, LPCSTR name, HWND owner, FARPROC proc) {
    bool visible = false;
    const HWND h = Make(name, owner, proc, visible);
    if (!h) return -1;
    driver().BlockOwnerInput(h);
    ShowWindow(h, SW_SHOWNORMAL);
    // IsWindow is tested first because operator[] would add an empty record for a dialog that is
    // already gone. An EndDialog during WM_INITDIALOG is also seen here, before any message is
    // fetched.
    while (IsWindow(h) && !dialogs()[h].ended) {
        MSG msg;
        // No window filter: messages of other windows are dispatched here too, which keeps their
        // paints and timers running.
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // for the loop outside
            break;
        }
        if (!IsDialogMessage(h, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    const auto found = dialogs().find(h);
    // The result is copied before the window is destroyed. A dialog destroyed without leaving a
    // record counts as cancelled.
    const int result = found == dialogs().end() ? IDCANCEL : found->second.result;
    if (IsWindow(h)) DestroyWindow(h);
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    return result;
}

HWND CreateDialog(HINSTANCE, LPCSTR name, HWND owner, FARPROC proc) {
    bool visible = false;
    const HWND h = Make(name, owner, proc, visible);
    if (h && visible) ShowWindow(h, SW_SHOWNORMAL);
    return h;
}

// Only marks and hides the dialog, so the procedure calling this can finish with a valid window.
// DialogBox destroys it after its loop; a modeless dialog remains until its creator destroys it.
void EndDialog(HWND h, int result) {
    const auto found = dialogs().find(h);
    if (found == dialogs().end()) return;
    found->second.ended = true;
    found->second.result = result;
    ShowWindow(h, SW_HIDE);
    PostMessage(h, WM_NULL, 0, 0); // wakes the modal loop
}
