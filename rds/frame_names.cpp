/*
 * Splits a pattern once into the text before the number, the text after it and the padding, so
 * that naming a frame only joins them. Bad patterns and ranges give an empty optional, not an
 * error text.
 */
#include "rds/frame_names.h"
#include <cctype>
#include <charconv>

namespace {

constexpr long kLastFrame = 999999999;

// The digit test refuses the minus sign from_chars would take; the end test refuses trailing text,
// and overflow comes back in error.
bool Number(const std::string& text, long* value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, *value);
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) &&
           error == std::errc() && stop == end;
}

} // namespace

std::optional<FrameNames> FrameNames::Of(const std::string& pattern) {
    FrameNames names;
    bool number = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        std::string& into = number ? names.after_ : names.before_;
        if (pattern[i] != '%') {
            into += pattern[i];
            continue;
        }
        // i now stands on the character after the %, or at the end, which the tests below allow
        // for.
        if (++i < pattern.size() && pattern[i] == '%') {
            into += '%';
            continue;
        }
        if (number) return {};
        if (i < pattern.size() && pattern[i] == '0') {
            names.zeros_ = true;
            ++i;
        }
        for (; i < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i])); ++i) {
            names.width_ = names.width_ * 10 + (pattern[i] - '0');
            // Tested at each digit, so a long run of digits cannot overflow width_.
            if (names.width_ > kWidestFrameNumber) return {};
        }
        if (i == pattern.size() || pattern[i] != 'd') return {};
        number = true;
    }
    if (!number) return {};
    return names;
}

std::string FrameNames::operator()(long frame) const {
    std::string digits = std::to_string(frame);
    // With width 4, frame 7 gives "0007" or "   7"; 12345 stays whole.
    if (int(digits.size()) < width_) digits.insert(0, width_ - digits.size(), zeros_ ? '0' : ' ');
    return before_ + digits + after_;
}

std::optional<std::pair<long, long>> FrameRange(const std::string& text) {
    // Split at the first dash: "-5-9" leaves an empty FIRST and is refused.
    const std::size_t dash = text.find('-');
    long first = 0, last = 0;
    if (dash == std::string::npos || !Number(text.substr(0, dash), &first) ||
        !Number(text.substr(dash + 1), &last) || first > last || last > kLastFrame)
        return {};
    return std::pair(first, last);
}
