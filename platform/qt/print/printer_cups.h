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
// Whether the server answers a question within the bound of a question about
// queues; false at once when there is none.
bool CupsAnswers();

// While one lives, the calling thread's CUPS calls of others (Qt's) meet no
// server: they fail at once, as with none running. The program's own calls
// still ask the thread's server, which is back once the last one goes.
class CupsServerKeptAway {
  public:
    CupsServerKeptAway();
    ~CupsServerKeptAway();
    CupsServerKeptAway(const CupsServerKeptAway&) = delete;
    CupsServerKeptAway& operator=(const CupsServerKeptAway&) = delete;
};

} // namespace platform::qt
