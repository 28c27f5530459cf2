/*
 * Opens printer contexts for CreateDC and runs the escapes sent to them. OpenPrinter turns driver,
 * device and port into a page output, makes a device context with that output's page size and
 * resolution, and files a PrinterDC under its handle in one map. Escape looks the handle up there
 * and passes the call through Run to the PrinterDC, unless an installed watch answers first.
 * Deleting the context drops the entry, at once or when the outermost escape on it returns.
 */
#include "platform/gdi/surface.h"
#include "platform/printer/choice.h"
#include "platform/printer/escape_watch.h"
#include "platform/printer/printer_dc.h"
#include <cstring>
#include <map>
#include <strings.h>

namespace platform::printer {

namespace {

struct Entry {
    std::unique_ptr<PrinterDC> printer;
    int depth = 0;        // escapes running on it (the abort procedure may re-enter)
    bool deleted = false; // DeleteDC came while an escape ran
};

std::map<HDC, Entry>& Printers() {
    static std::map<HDC, Entry> printers;
    return printers;
}

// Initialised before any code runs, so a watch that another file's static initialiser installs is
// not reset to null afterwards. Not owned here.
EscapeWatch* watch = nullptr;

// Runs when the device context goes away. Erasing the entry destroys the PrinterDC, so while one
// of its methods is still on the stack the entry is only marked, and Escape erases it on the way
// out.
void Closed(HDC dc) {
    auto it = Printers().find(dc);
    if (it == Printers().end()) return;
    if (it->second.depth > 0) {
        it->second.deleted = true;
        return;
    }
    Printers().erase(it);
}

// A queue named by the settings entry, whose device name may have been cut to
// 49 characters: the one queue that begins with it.
std::optional<Queue> QueueNamed(const std::string& name) {
    std::optional<Queue> found;
    for (const Queue& queue : Queues()) {
        if (queue.name == name) return queue;
        if (name.size() == 49 && queue.name.starts_with(name)) {
            // Two queues that share the 49 characters cannot be told apart, so neither is opened.
            if (found) return std::nullopt;
            found = queue;
        }
    }
    return found;
}

std::unique_ptr<PageOutput> OpenOutput(LPCSTR driver, LPCSTR device, LPCSTR port) {
    if (!driver || !device) return nullptr;
    if (strcasecmp(driver, kCupsDriver) == 0) {
        const std::optional<Queue> queue = QueueNamed(device);
        return queue ? OpenQueueOutput(queue->name) : nullptr;
    }
    if (strcasecmp(driver, kPdfDriver) == 0 && port) {
        const std::optional<PrinterChoice>& chosen = ChosenPrinter();
        // Any port but "FILE:" is itself the path; "FILE:" needs the current choice to be a PDF
        // printer with a file.
        if (strcasecmp(port, kPdfPort) != 0) return OpenPdfOutput(port);
        if (chosen && strcasecmp(chosen->driver.c_str(), kPdfDriver) == 0 && !chosen->file.empty())
            return OpenPdfOutput(chosen->file);
    }
    return nullptr;
}

HDC OpenPrinter(LPCSTR driver, LPCSTR device, LPCSTR port) {
    std::unique_ptr<PageOutput> output = OpenOutput(driver, device, port);
    if (!output) return 0;
    const PageFormat format = output->Format();
    gdi::DeviceCaps caps;
    caps.horzRes = format.width;
    caps.vertRes = format.height;
    caps.logPixelsX = format.dpiX;
    caps.logPixelsY = format.dpiY;
    caps.bitsPixel = 24;
    caps.numColors = -1;
    caps.sizePalette = caps.numReserved = 0;
    caps.colorRes = 24;
    caps.rasterCaps = RC_BITBLT | RC_BANDING | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP |
                      RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT | RC_STRETCHDIB;
    // The callback has to exist before the handle it closes is known, so both share a slot that is
    // filled in below.
    auto handle = std::make_shared<HDC>(0);
    const HDC dc = gdi::CreateDeviceDC(caps, [handle] { Closed(*handle); });
    if (!dc) return 0;
    *handle = dc;
    Printers()[dc].printer = std::make_unique<PrinterDC>(dc, std::move(output));
    return dc;
}

// Printer contexts open through CreateDC once this file is linked, which any
// program that prints does through Escape.
[[maybe_unused]] const bool kOpenerSet = (gdi::SetDeviceOpener(OpenPrinter), true);

// A positive count is an upper bound: 4 with "Report" gives "Repo", 20 stops at the terminator
// after 6. Zero or less reads to the terminator.
std::string DocumentName(int count, LPCSTR input) {
    return std::string(input, count > 0 ? strnlen(input, count) : std::strlen(input));
}

// A denied escape is only reported as missing; Run still carries it out.
bool Supported(int escape) {
    switch (escape) {
    case NEWFRAME:
    case NEXTBAND:
    case QUERYESCSUPPORT:
    case SETABORTPROC:
    case STARTDOC:
    case ENDDOC:
    case BANDINFO:
        return !(watch && watch->Denied(escape));
    default:
        return false;
    }
}

int Run(PrinterDC& printer, int escape, int count, LPCSTR input, void* output) {
    switch (escape) {
    case QUERYESCSUPPORT: {
        if (!input) return 0;
        short asked;
        std::memcpy(&asked, input, sizeof asked);
        return Supported(asked) ? 1 : 0;
    }
    case SETABORTPROC:
        return printer.SetAbortProc(reinterpret_cast<ABORTPROC>(const_cast<char*>(input)));
    case STARTDOC:
        return input ? printer.StartDoc(DocumentName(count, input)) : SP_ERROR;
    case NEXTBAND:
        return printer.NextBand(static_cast<RECT*>(output));
    case BANDINFO:
        return printer.BandInfo(static_cast<BANDINFOSTRUCT*>(output));
    case NEWFRAME:
        return printer.NewFrame();
    case ENDDOC:
        return printer.EndDoc();
    default:
        return 0;
    }
}

} // namespace

} // namespace platform::printer

using namespace platform::printer;

int Escape(HDC dc, int escape, int count, LPCSTR input, void* output) {
    auto it = Printers().find(dc);
    if (it == Printers().end()) return 0;
    Entry& entry = it->second;
    std::string text = escape == STARTDOC && input ? DocumentName(count, input) : std::string();
    int result;
    if (const std::optional<int> instead = watch ? watch->Instead(escape) : std::nullopt) {
        result = *instead;
    } else if (escape != QUERYESCSUPPORT && entry.depth > 0) {
        result = SP_ERROR; // no job step from inside the job's own abort procedure
    } else {
        ++entry.depth;
        result = Run(*entry.printer, escape, count, input, output);
        // A DeleteDC from the abort procedure during ENDDOC finds depth at 1 and only sets
        // deleted; back at 0 the entry goes, and `entry` must not be used after this.
        if (--entry.depth == 0 && entry.deleted) Printers().erase(dc);
    }
    if (watch) watch->Sent(escape, result, std::move(text));
    return result;
}

void platform::printer::SetEscapeWatch(EscapeWatch* next) {
    watch = next;
}
