// The driver's queues and print dialog, through the printing module; without
// it there are no queues, and the print dialog is a box that says why.
#include "platform/qt/driver.h"
#include "platform/qt/modal_dialog.h"
#include "platform/qt/print_module.h"
#include <QMessageBox>

namespace platform::qt {

namespace {

// Takes the print dialog's place when the module did not load. The caller shows and polls it like
// the real one, and Chosen() gives no printer however the box is closed, just as a cancelled
// dialog would.
class NoPrintDialog final : public user::PrintDialogWindow {
  public:
    NoPrintDialog(HWND owner, const std::string& fault)
        : box_(DialogParent(owner), [](QWidget* parent) { return new QMessageBox(parent); }) {
        box_->setWindowTitle("Print");
        box_->setIcon(QMessageBox::Warning);
        // The fault holds a path or the loader's own words, which Qt might otherwise take for rich
        // text.
        box_->setTextFormat(Qt::PlainText);
        box_->setText(QString::fromStdString(fault));
        box_->setStandardButtons(QMessageBox::Ok);
    }
    void Show() override { box_->show(); }
    bool Done() const override { return box_.Done(); }
    std::optional<user::DialogPrinter> Chosen() const override { return std::nullopt; }

  private:
    ModalDialog<QMessageBox> box_;
};

} // namespace

std::optional<printer::Queue> QtDriver::DefaultQueue() const {
    PrintModule* module = Printing().module;
    // No module and no default destination look the same to the caller: both give nullopt.
    return module ? module->DefaultQueue() : std::nullopt;
}

std::vector<printer::Queue> QtDriver::Queues() const {
    PrintModule* module = Printing().module;
    return module ? module->Queues() : std::vector<printer::Queue>{};
}

std::unique_ptr<user::PrintDialogWindow>
QtDriver::MakePrintDialog(const user::PrintDialogRequest& request) {
    const LoadedPrintModule& printing = Printing();
    if (!printing.module) return std::make_unique<NoPrintDialog>(request.owner, printing.fault);
    // The module takes a Qt parent, not an HWND, so the owner is translated before the call.
    return printing.module->MakePrintDialog(DialogParent(request.owner), request.printer);
}

} // namespace platform::qt
