#pragma once
// What a test may put between a printer context and the escapes sent to it
// (platform/printer/seam.h); the program installs none, so every escape runs.
#include <optional>
#include <string>

namespace platform::printer {

class EscapeWatch {
  public:
    virtual ~EscapeWatch() = default;
    // The result to give in place of running `escape`, if any.
    virtual std::optional<int> Instead(int escape) = 0;
    // Whether QUERYESCSUPPORT is to answer 0 for an escape the context supports.
    virtual bool Denied(int escape) = 0;
    // After each escape to a printer context, with STARTDOC's document name in text.
    virtual void Sent(int escape, int result, std::string text) = 0;
};

// The watch of every later escape; nullptr for none.
void SetEscapeWatch(EscapeWatch* watch);

} // namespace platform::printer
