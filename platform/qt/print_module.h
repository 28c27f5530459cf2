#pragma once
// The driver's printer calls that need CUPS or Qt Print Support live in a
// module of their own (platform/qt/print), loaded at the first of them: a
// session that never prints to a queue or opens the print dialog loads
// neither library. The module is found beside the program, at the same place
// relative to the executable in the build tree as once installed.
#include "platform/printer/page_output.h"
#include "platform/user/driver.h"
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform::qt {

using Waiting = std::function<bool()>;

// A queue's default medium in points, with its unprintable margins, and its
// default resolution in dots per inch.
struct QueueMedium {
    double width = 0, height = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    int dpiX = 0, dpiY = 0;
};

// Every call to CUPS asks the server over a connection of its own on a
// thread of its own, and gives up when the server leaves it a few seconds
// without an answer. A question about queues runs the window system's events
// meanwhile, so the program's windows are shown and repainted, and is given
// up after a few seconds in all; a submission runs `waiting` instead, and is
// given up at once when that returns false.
class PrintModule {
  public:
    virtual std::optional<printer::Queue> DefaultQueue() = 0;
    virtual std::vector<printer::Queue> Queues() = 0;
    virtual std::optional<QueueMedium> MediumOf(const std::string& queue) = 0;
    // Hands the PDF file open at `fd` to the queue as one job; false if CUPS
    // refuses it, does not answer, or the call was given up.
    virtual bool SubmitPdf(const std::string& queue, int fd, const std::string& title,
                           const Waiting& waiting) = 0;
    // Qt's print dialog, modal over `parent` (nullptr: over every window),
    // starting at `printer` or at the default destination; with a server that
    // leaves a question about queues unanswered, it offers the PDF file alone.
    virtual std::unique_ptr<user::PrintDialogWindow>
    MakePrintDialog(QWidget* parent, const std::optional<user::DialogPrinter>& printer) = 0;

  protected:
    ~PrintModule() = default;
};

// The module's one exported function, which gives its calls.
inline constexpr char kPrintModuleEntry[] = "kavelo_print_module";
using PrintModuleEntry = PrintModule* (*)();

struct LoadedPrintModule {
    PrintModule* module = nullptr; // nullptr when it cannot be loaded
    std::string fault;             // why, for the user
};

// Loads the module at `path`.
LoadedPrintModule LoadPrintModule(const std::filesystem::path& path);

// The module beside the program, loaded at the first call and kept.
const LoadedPrintModule& Printing();

} // namespace platform::qt
