// The printing module's entry: the driver's printer calls that need CUPS or
// Qt Print Support, loaded by the driver at the first of them.
#include "platform/qt/print/print_dialog.h"
#include "platform/qt/print/printer_cups.h"
#include "platform/qt/print_module.h"

namespace platform::qt {
namespace {

class CupsAndQtPrinting final : public PrintModule {
  public:
    std::optional<printer::Queue> DefaultQueue() override { return CupsDefaultQueue(); }
    std::vector<printer::Queue> Queues() override { return CupsQueues(); }
    std::optional<QueueMedium> MediumOf(const std::string& queue) override {
        return qt::MediumOf(queue);
    }
    bool SubmitPdf(const std::string& queue, int fd, const std::string& title,
                   const Waiting& waiting) override {
        return qt::SubmitPdf(queue, fd, title, waiting);
    }
    std::unique_ptr<user::PrintDialogWindow>
    MakePrintDialog(QWidget* parent, const std::optional<user::DialogPrinter>& printer) override {
        return MakeQtPrintDialog(parent, printer);
    }
};

} // namespace
} // namespace platform::qt

extern "C" platform::qt::PrintModule* kavelo_print_module() {
    static platform::qt::CupsAndQtPrinting printing;
    return &printing;
}
