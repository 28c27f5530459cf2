// The print dialog: Qt's, with the CUPS queues and "Print to File (PDF)",
// shown window-modal and never exec()'d. Only the printer is asked for; the
// program sets the page itself.
#include "platform/qt/driver.h"
#include "platform/qt/modal_dialog.h"
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>

namespace platform::qt {
namespace {

class QtPrintDialog final : public user::PrintDialogWindow {
  public:
    // The dialog takes the printer's settings when it is made, so the printer
    // is set up first.
    explicit QtPrintDialog(const user::PrintDialogRequest& r)
        : dialog_(r.owner, [this, &r](QWidget* parent) {
              SetUp(r);
              return new QPrintDialog(&printer_, parent);
          }) {
        dialog_->setOptions(QAbstractPrintDialog::PrintToFile);
    }

    void Show() override {
        dialog_->show();
        // Qt's dialog takes the file but stays at the default queue
        if (auto* printers = dialog_->findChild<QComboBox*>("printers"); printers && toFile_) {
            const int pdf = printers->findText(QPrintDialog::tr("Print to File (PDF)"));
            if (pdf >= 0) printers->setCurrentIndex(pdf);
        }
    }
    bool Done() const override { return dialog_.Done(); }
    std::optional<user::DialogPrinter> Chosen() const override {
        if (!dialog_ || dialog_->result() != QDialog::Accepted) return std::nullopt;
        if (printer_.outputFormat() == QPrinter::PdfFormat)
            return user::DialogPrinter{{}, printer_.outputFileName().toStdString()};
        return user::DialogPrinter{printer_.printerName().toStdString(), {}};
    }

  private:
    void SetUp(const user::PrintDialogRequest& r) {
        if (r.printer && r.printer->queue.empty()) {
            toFile_ = true;
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(QString::fromStdString(r.printer->file));
        } else if (r.printer) {
            printer_.setPrinterName(QString::fromStdString(r.printer->queue));
        }
    }

    QPrinter printer_;
    bool toFile_ = false;
    ModalDialog<QPrintDialog> dialog_; // after what SetUp sets
};

} // namespace

std::unique_ptr<user::PrintDialogWindow>
QtDriver::MakePrintDialog(const user::PrintDialogRequest& request) {
    return std::make_unique<QtPrintDialog>(request);
}

} // namespace platform::qt
