#pragma once
// The printer that the settings entry names: the one last chosen in the print
// dialog during this run, else the CUPS default destination.
#include <optional>
#include <string>

namespace platform::printer {

constexpr const char kCupsDriver[] = "CUPS";
constexpr const char kPdfDriver[] = "PDF";
constexpr const char kPdfDevice[] = "Print to File (PDF)";
constexpr const char kPdfPort[] = "FILE:"; // the chosen file

struct PrinterChoice {
    std::string device, driver, port;
    std::string file; // a PDF device's file
};

// Called by the print dialog when the user picks a printer; nullopt goes back
// to the default destination.
void ChoosePrinter(std::optional<PrinterChoice> choice);
const std::optional<PrinterChoice>& ChosenPrinter();

// The "device" entry: "name,driver,port", device and port cut to 49
// characters; empty with no printer.
std::string DeviceEntry();

} // namespace platform::printer
