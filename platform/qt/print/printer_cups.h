#pragma once
// What the printing module asks of CUPS (see platform/qt/print_module.h).
#include "platform/printer/page_output.h"
#include "platform/qt/print_module.h"
#include <optional>
#include <string>
#include <vector>

namespace platform::qt {

std::optional<printer::Queue> CupsDefaultQueue();
std::vector<printer::Queue> CupsQueues();
std::optional<QueueMedium> MediumOf(const std::string& queue);
bool SubmitPdf(const std::string& queue, int fd, const std::string& title, const Waiting& waiting);

} // namespace platform::qt
