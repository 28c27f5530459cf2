/*
 * Scripts the answers of printer escapes and logs them. A static initialiser installs one shared
 * object as the watch. The functions below fill its tables, which Escape consults before running
 * an escape and when asked about support, and each result is then reported back to the log.
 */
#include "platform/printer/seam.h"
#include "platform/printer/escape_watch.h"
#include <map>
#include <set>

namespace platform::seam {

namespace {

class Escapes : public printer::EscapeWatch {
  public:
    std::optional<int> Instead(int escape) override {
        auto failure = failures.find(escape);
        return failure == failures.end() ? std::nullopt : std::optional<int>(failure->second);
    }
    bool Denied(int escape) override { return denied.contains(escape); }
    void Sent(int escape, int result, std::string text) override {
        sent.push_back({escape, result, std::move(text)});
        // Runs after the entry is logged, so the action already finds this escape in EscapesSent.
        if (after) after(escape);
    }

    std::map<int, int> failures;
    std::set<int> denied;
    std::vector<SentEscape> sent;
    std::function<void(int)> after;
};

Escapes& TheEscapes() {
    static Escapes escapes;
    return escapes;
}

// Every escape is logged from the start of a test program that links the seam.
[[maybe_unused]] const bool kWatching = (printer::SetEscapeWatch(&TheEscapes()), true);

} // namespace

void FailEscape(int escape, int result) {
    TheEscapes().failures[escape] = result;
}

void DenyEscapeSupport(int escape) {
    TheEscapes().denied.insert(escape);
}

void AfterEscape(std::function<void(int escape)> action) {
    TheEscapes().after = std::move(action);
}

// The watch stays installed, so logging goes on from an empty list.
void ClearEscapeSeams() {
    Escapes& escapes = TheEscapes();
    escapes.failures.clear();
    escapes.denied.clear();
    escapes.sent.clear();
    escapes.after = nullptr;
}

// The live log, not a copy: later escapes add to it and ClearEscapeSeams empties it.
const std::vector<SentEscape>& EscapesSent() {
    return TheEscapes().sent;
}

} // namespace platform::seam
