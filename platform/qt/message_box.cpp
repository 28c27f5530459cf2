// The message box: a QMessageBox shown window-modal, never exec()'d; the
// layer's loop runs until it is done.
#include "platform/qt/driver.h"
#include "platform/qt/message_box_table.h"
#include "platform/qt/modal_dialog.h"
#include "platform/qt/window_title.h"
#include <QPushButton>
#include <algorithm>

namespace platform::qt {
namespace {

class QtMessageBox final : public user::MessageBoxWindow {
  public:
    explicit QtMessageBox(const user::MessageBoxRequest& r)
        : box_(DialogParent(r.owner), [](QWidget* parent) { return new QMessageBox(parent); }) {
        const user::BoxLayout& layout = r.layout;
        // Fixed as plain text because Qt's default guesses, and would render a message that looks
        // like markup instead of showing its characters.
        box_->setTextFormat(Qt::PlainText);
        box_->setText(QString::fromLatin1(r.text.c_str()));
        box_->setWindowTitle(WindowTitle(r.caption.c_str()));
        box_->setIcon(MessageBoxIcon(layout.icon));
        for (int id : layout.buttons)
            buttons_.emplace_back(box_->addButton(StandardButtonFor(id)), id);
        // The layout gives the default as an index, not an id, so `buttons_` must already be
        // filled, in the layout's order.
        box_->setDefaultButton(static_cast<QPushButton*>(buttons_[layout.defaultButton].first));
        for (auto& [button, id] : buttons_)
            if (id == layout.escape) box_->setEscapeButton(button);
        // Stands unless a button is clicked: a box closed by reject(), or destroyed with its
        // owner, still answers with the layout's escape id.
        result_ = layout.escape;
        QObject::connect(box_.get(), &QMessageBox::buttonClicked, [this](QAbstractButton* clicked) {
            for (auto& [button, id] : buttons_)
                if (button == clicked) result_ = id;
        });
        box_->show();
    }

    bool Done() const override { return box_.Done(); }
    int Result() const override { return result_; }
    void Press(int answer) override {
        // The box owns its buttons, so once it has gone with its owner the pointers in `buttons_`
        // dangle and must not be clicked.
        if (!box_) return;
        auto it = std::find_if(buttons_.begin(), buttons_.end(),
                               [answer](const auto& b) { return b.second == answer; });
        // With only IDOK offered, Press(IDYES) finds no button and rejects, leaving `result_` at
        // the escape id.
        if (it != buttons_.end())
            it->first->click();
        else
            box_->reject(); // an answer the box does not offer closes it as Escape would
    }

  private:
    ModalDialog<QMessageBox> box_;
    std::vector<std::pair<QAbstractButton*, int>> buttons_;
    int result_ = IDCANCEL;
};

} // namespace

// Returns with the box still on screen; Result() is final only once Done() is true.
std::unique_ptr<user::MessageBoxWindow>
QtDriver::ShowMessageBox(const user::MessageBoxRequest& request) {
    return std::make_unique<QtMessageBox>(request);
}

} // namespace platform::qt
