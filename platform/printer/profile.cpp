/*
 * Answers the "device" entry of "windows" from the printer last chosen, which is held here for the
 * run, or else from the driver's default queue; other entries get the caller's fallback.
 */
#include "platform/printer/choice.h"
#include "platform/printer/page_output.h"
#include "platform/printer/printer.h"
#include <algorithm>
#include <cstring>
#include <strings.h>

namespace platform::printer {

namespace {

// The longest device or port name the program's buffers hold.
constexpr std::size_t kNameMax = 49;

std::optional<PrinterChoice>& Choice() {
    static std::optional<PrinterChoice> choice;
    return choice;
}

std::string Cut(const std::string& name) {
    return name.substr(0, std::min(name.size(), kNameMax));
}

} // namespace

void ChoosePrinter(std::optional<PrinterChoice> choice) {
    Choice() = std::move(choice);
}

const std::optional<PrinterChoice>& ChosenPrinter() {
    return Choice();
}

std::string DeviceEntry() {
    PrinterChoice printer;
    if (Choice()) {
        printer = *Choice();
    } else if (const std::optional<Queue> queue = DefaultQueue()) {
        printer = {queue->name, kCupsDriver, queue->port, {}};
    } else {
        return {};
    }
    // The driver name stays whole; QueueNamed in escape.cpp counts on the 49-character limit to
    // recognise a device name that was cut.
    return Cut(printer.device) + "," + printer.driver + "," + Cut(printer.port);
}

} // namespace platform::printer

int GetProfileString(LPCSTR app, LPCSTR key, LPCSTR fallback, LPSTR out, int size) {
    if (!out || size <= 0) return 0;
    std::string value = fallback ? fallback : "";
    if (app && key && strcasecmp(app, "windows") == 0 && strcasecmp(key, "device") == 0) {
        const std::string entry = platform::printer::DeviceEntry();
        // Without a printer the caller's fallback stands.
        if (!entry.empty()) value = entry;
    }
    // One byte is kept for the terminator: "abcdef" with size 4 gives "abc" and returns 3.
    const std::size_t count = std::min(value.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(out, value.data(), count);
    out[count] = '\0';
    return static_cast<int>(count);
}
