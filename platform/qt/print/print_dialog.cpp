// The print dialog: Qt's, with the CUPS queues and "Print to File (PDF)",
// shown window-modal and never exec()'d. Only the printer is asked for; the
// program sets the page itself.
#include "platform/qt/print/print_dialog.h"
#include "platform/qt/modal_dialog.h"
#include "platform/qt/print/printer_cups.h"
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace platform::qt {
namespace {

class QtPrintDialog final : public user::PrintDialogWindow {
  public:
    // The dialog takes the printer's settings when it is made, so the printer
    // is set up first.
    QtPrintDialog(QWidget* parent, const std::optional<user::DialogPrinter>& printer,
                  bool serverAnswers)
        : away_(serverAnswers ? nullptr : std::make_unique<CupsServerKeptAway>()),
          dialog_(parent, [this, &printer](QWidget* on) {
              SetUp(printer);
              return new QPrintDialog(&printer_, on);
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
    void SetUp(const std::optional<user::DialogPrinter>& printer) {
        if (printer && printer->queue.empty()) {
            toFile_ = true;
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(QString::fromStdString(printer->file));
        } else if (printer) {
            printer_.setPrinterName(QString::fromStdString(printer->queue));
        }
    }

    // Qt asks CUPS on this thread, for as long as libcups waits, whenever the
    // printer or the dialog changes: a server that left the program's own
    // question unanswered is kept from Qt while the dialog lives, so that it
    // offers the file alone.
    std::unique_ptr<CupsServerKeptAway> away_;
    QPrinter printer_;
    bool toFile_ = false;
    ModalDialog<QPrintDialog> dialog_; // after what SetUp sets
};

} // namespace

std::unique_ptr<user::PrintDialogWindow>
MakeQtPrintDialog(QWidget* parent, const std::optional<user::DialogPrinter>& printer) {
    return std::make_unique<QtPrintDialog>(parent, printer, CupsAnswers());
}

} // namespace platform::qt
