// PrintDlg on the driver's print dialog, shown modally and run by the layer's
// loop. The printer chosen becomes the one the settings entry names for the
// rest of the run.
#include "platform/commdlg/commdlg.h"
#include "platform/commdlg/error.h"
#include "platform/printer/choice.h"
#include "platform/printer/page_output.h"
#include "platform/user/answers.h"
#include "platform/user/driver.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"
#include <strings.h>

namespace {

using platform::printer::PrinterChoice;
using platform::user::DialogPrinter;

// The printer last chosen, as the dialog names it.
std::optional<DialogPrinter> Current() {
    const std::optional<PrinterChoice>& chosen = platform::printer::ChosenPrinter();
    if (!chosen) return std::nullopt;
    if (strcasecmp(chosen->driver.c_str(), platform::printer::kPdfDriver) == 0)
        return DialogPrinter{{}, chosen->file};
    return DialogPrinter{chosen->device, {}};
}

// The settings entry's pieces for a printer of the dialog; nothing for a
// queue that has gone.
std::optional<PrinterChoice> ChoiceOf(const DialogPrinter& printer) {
    namespace pr = platform::printer;
    if (printer.queue.empty())
        return PrinterChoice{pr::kPdfDevice, pr::kPdfDriver, pr::kPdfPort, printer.file};
    for (const pr::Queue& queue : pr::Queues())
        if (queue.name == printer.queue)
            return PrinterChoice{queue.name, pr::kCupsDriver, queue.port, {}};
    return std::nullopt;
}

// The printer chosen, or nothing after a cancel.
std::optional<DialogPrinter> Choose(HWND owner) {
    std::unique_ptr<platform::user::PrintDialogWindow> dialog =
        platform::user::driver().MakePrintDialog({owner, Current()});
    platform::user::SeamWatcher* watcher = platform::user::Watcher();
    if (std::optional<platform::user::PrintAnswer> answer =
            watcher ? watcher->TakePrintDialogAnswer() : std::nullopt) {
        if (answer->cancel) return std::nullopt;
        return DialogPrinter{answer->queue, answer->file};
    }
    dialog->Show();
    platform::user::RunModalLoop([&dialog] { return dialog->Done(); });
    return dialog->Chosen();
}

} // namespace

BOOL PrintDlg(LPPRINTDLG pd) {
    if (!platform::commdlg::RecordFits(pd, kPrintDlgSize16)) return FALSE;
    DWORD& error = platform::commdlg::ExtendedError();
    HWND owner = pd->hwndOwner;
    if (owner && !platform::user::Lookup(owner)) owner = 0;
    const std::optional<DialogPrinter> printer = Choose(owner);
    if (!printer) return FALSE;
    const std::optional<PrinterChoice> choice = ChoiceOf(*printer);
    if (!choice) {
        error = PDERR_PRINTERNOTFOUND;
        return FALSE;
    }
    platform::printer::ChoosePrinter(choice);
    if (pd->Flags & PD_RETURNDC) {
        pd->hDC =
            CreateDC(choice->driver.c_str(), choice->device.c_str(), choice->port.c_str(), nullptr);
        if (!pd->hDC) {
            error = PDERR_CREATEICFAILURE;
            return FALSE;
        }
    }
    return TRUE;
}
