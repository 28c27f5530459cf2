#pragma once
// Test seam of the printer contexts: escapes that fail or that a context
// does not claim, and a log of the escapes sent, so that tests can drive every
// answer a printer may give without a printer that gives it. Built in
// platform/printer/seam, a library that only tests link.
#include "platform/types.h"
#include <functional>
#include <string>
#include <vector>

namespace platform::seam {

// Every later `escape` to a printer context returns `result` and does nothing.
void FailEscape(int escape, int result);
// QUERYESCSUPPORT answers 0 for `escape`.
void DenyEscapeSupport(int escape);
// Runs after every escape to a printer context, as a user acting while the
// job runs would (a press of Cancel between two bands).
void AfterEscape(std::function<void(int escape)> action);
// Back to real answers; the log is emptied and the action dropped.
void ClearEscapeSeams();

struct SentEscape {
    int escape;
    int result;
    std::string text; // STARTDOC's document name
};
const std::vector<SentEscape>& EscapesSent();

} // namespace platform::seam
