// MessageBox and BWCCMessageBox: a QMessageBox shown modally and run by the
// layer's loop, so paints and timers go on while it is open.
#include "platform/qt/message_box_table.h"
#include "platform/qt/window_frame.h"
#include "platform/qt/window_title.h"
#include "platform/user/answers.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"
#include <QPointer>
#include <QPushButton>
#include <algorithm>

using namespace platform::user;

namespace {

int RunMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    if (owner && !Lookup(owner)) owner = 0;
    const std::vector<int> ids = platform::qt::MessageBoxButtons(style);
    QWidget* parent = owner ? platform::qt::FrameOf(owner)->window() : nullptr;
    // Destroying the owner takes the box with it, as it takes owned windows.
    QPointer<QMessageBox> box = new QMessageBox(parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromLatin1(text ? text : ""));
    // A null caption is the system's "Error"; an empty one stays empty.
    box->setWindowTitle(platform::qt::WindowTitle(caption ? caption : "Error"));
    box->setIcon(platform::qt::MessageBoxIcon(style));
    box->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (int id : ids)
        buttons.emplace_back(box->addButton(platform::qt::StandardButtonFor(id)), id);
    const auto index = static_cast<std::size_t>(platform::qt::DefaultButtonIndex(style));
    if (index < buttons.size())
        box->setDefaultButton(static_cast<QPushButton*>(buttons[index].first));
    // Escape is Cancel, or OK when OK stands alone.
    for (auto& [button, id] : buttons)
        if (id == IDCANCEL || (ids.size() == 1 && id == IDOK)) box->setEscapeButton(button);

    int result = ids.back() == IDCANCEL ? IDCANCEL : ids.front();
    bool done = false;
    QObject::connect(box, &QMessageBox::buttonClicked, [&](QAbstractButton* clicked) {
        for (auto& [button, id] : buttons)
            if (button == clicked) result = id;
    });
    QObject::connect(box, &QDialog::finished, [&done] { done = true; });
    const auto press = [&](int answer) {
        if (!box) return;
        auto it = std::find_if(buttons.begin(), buttons.end(),
                               [answer](const auto& b) { return b.second == answer; });
        if (it != buttons.end())
            it->first->click();
        else
            box->reject(); // an answer the box does not offer closes it as Escape would
    };
    RecordMessageBox({owner, text ? text : "", caption ? caption : "Error", style});
    box->show();
    OpenMessageBoxes().push_back(press);
    if (std::optional<int> answer = TakeMessageBoxAnswer()) press(*answer);
    RunModalLoop([&] { return done || !box; });
    OpenMessageBoxes().pop_back();
    delete box.data();
    return result;
}

} // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    return RunMessageBox(owner, text, caption, style);
}

int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    return RunMessageBox(owner, text, caption, style);
}
