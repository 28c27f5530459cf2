#pragma once
// A Qt dialog that the window layer's nested loop runs, never exec()'d: a
// child of its owner's window, so that destroying the owner takes it along
// (which counts as a cancel), and modal over that window, or over every
// window when it has none.
#include "platform/types.h"
#include <QDialog>
#include <QPointer>

namespace platform::qt {

// The Qt window a dialog of `owner` is made on: nullptr for none.
QWidget* DialogParent(HWND owner);

template <class Dialog> class ModalDialog {
  public:
    // make(parent) creates the dialog on `parent` (nullptr: none).
    template <class Make> ModalDialog(QWidget* parent, Make make) {
        dialog_ = make(parent);
        dialog_->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
        QObject::connect(dialog_.data(), &QDialog::finished, [this] { done_ = true; });
    }
    ~ModalDialog() { delete dialog_.data(); }
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    Dialog* operator->() const { return dialog_.data(); }
    Dialog* get() const { return dialog_.data(); }
    explicit operator bool() const { return !dialog_.isNull(); }
    // It has finished, or gone with its owner.
    bool Done() const { return done_ || !dialog_; }

  private:
    QPointer<Dialog> dialog_;
    bool done_ = false;
};

} // namespace platform::qt
