#pragma once
// The files of a frame sequence, named by a pattern with the frame's number in it, as
// "depth-%04d.png". A pattern holds exactly one %d, with an optional 0 flag and width, and
// %% for a percent sign; anything else after a % is refused, so that a name can ask for
// nothing but the number.
#include <optional>
#include <string>
#include <utility>

class FrameNames {
  public:
    static std::optional<FrameNames> Of(const std::string& pattern);
    std::string operator()(long frame) const;

  private:
    std::string before_, after_;
    int width_ = 0;
    bool zeros_ = false;
};

// The widest number a pattern may ask for.
constexpr int kWidestFrameNumber = 20;

// "FIRST-LAST", 0 <= FIRST <= LAST <= 999999999.
std::optional<std::pair<long, long>> FrameRange(const std::string& text);
