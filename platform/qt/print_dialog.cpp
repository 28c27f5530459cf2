// The print dialog: Qt's, with the CUPS queues and "Print to File (PDF)",
// shown window-modal and never exec()'d. Only the printer is asked for; the
// program sets the page itself.
#include "platform/qt/driver.h"
#include "platform/qt/window_frame.h"
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>

namespace platform::qt {
namespace {

class QtPrintDialog final : public user::PrintDialogWindow {
  public:
    explicit QtPrintDialog(const user::PrintDialogRequest& r) {
        if (r.printer && r.printer->queue.empty()) {
            toFile_ = true;
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(QString::fromStdString(r.printer->file));
        } else if (r.printer) {
            printer_.setPrinterName(QString::fromStdString(r.printer->queue));
        }
        WindowFrame* owner = FrameOf(r.owner);
        // Destroying the owner takes the dialog with it, as a cancel.
        dialog_ = new QPrintDialog(&printer_, owner ? owner->window() : nullptr);
        dialog_->setOptions(QAbstractPrintDialog::PrintToFile);
        dialog_->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    }
    ~QtPrintDialog() override { delete dialog_.data(); }

    void Show() override {
        QObject::connect(dialog_, &QDialog::finished, [this] { done_ = true; });
        dialog_->show();
        // Qt's dialog takes the file but stays at the default queue
        if (auto* printers = dialog_->findChild<QComboBox*>("printers"); printers && toFile_) {
            const int pdf = printers->findText(QPrintDialog::tr("Print to File (PDF)"));
            if (pdf >= 0) printers->setCurrentIndex(pdf);
        }
    }
    bool Done() const override { return done_ || !dialog_; }
    std::optional<user::DialogPrinter> Chosen() const override {
        if (!dialog_ || dialog_->result() != QDialog::Accepted) return std::nullopt;
        if (printer_.outputFormat() == QPrinter::PdfFormat)
            return user::DialogPrinter{{}, printer_.outputFileName().toStdString()};
        return user::DialogPrinter{printer_.printerName().toStdString(), {}};
    }

  private:
    QPrinter printer_;
    QPointer<QPrintDialog> dialog_;
    bool toFile_ = false;
    bool done_ = false;
};

} // namespace

std::unique_ptr<user::PrintDialogWindow>
QtDriver::MakePrintDialog(const user::PrintDialogRequest& request) {
    return std::make_unique<QtPrintDialog>(request);
}

} // namespace platform::qt
