// MessageBox and BWCCMessageBox: the driver's box, run by the layer's loop,
// so paints and timers go on while it is open.
#include "platform/user/answers.h"
#include "platform/user/driver.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"

using namespace platform::user;

namespace {

int RunMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    if (owner && !Lookup(owner)) owner = 0;
    // A null caption is the system's "Error"; an empty one stays empty.
    const MessageBoxRequest request{owner, text ? text : "", caption ? caption : "Error",
                                    MessageBoxLayout(style)};
    SeamWatcher* watcher = Watcher();
    if (watcher) watcher->MessageBoxShown({owner, request.text, request.caption, style});
    std::unique_ptr<MessageBoxWindow> box = driver().ShowMessageBox(request);
    OpenMessageBoxes().push_back([&box](int id) { box->Press(id); });
    if (std::optional<int> answer = watcher ? watcher->TakeMessageBoxAnswer() : std::nullopt)
        box->Press(*answer);
    RunModalLoop([&box] { return box->Done(); });
    OpenMessageBoxes().pop_back();
    return box->Result();
}

} // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    return RunMessageBox(owner, text, caption, style);
}

int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    return RunMessageBox(owner, text, caption, style);
}
