/*
 * Turns the text of a dialog template into a DialogTemplate, or into nothing at the first
 * malformed line. ReadDialogTemplate cuts the text into lines, Words splits a line, and ReadLine
 * chooses by keyword, passing controls on to ReadControl. The small parsers return an empty
 * optional for bad input, and that failure travels up until the whole template is dropped. Words
 * are views into the caller's text, while what the template stores is copied. Lines may come in
 * any order; a repeated keyword replaces the earlier value, but each control line adds an item.
 */
#include "platform/user/dialog_template.h"

#include "platform/user/user.h"
#include <charconv>
#include <cstdlib>
#include <utility>

namespace platform::user {
namespace {

// Style names a template may use; the values are the published ones.
constexpr std::pair<std::string_view, DWORD> kStyleNames[] = {
    {"WS_POPUP", WS_POPUP},       {"WS_CHILD", WS_CHILD},       {"WS_VISIBLE", WS_VISIBLE},
    {"WS_DISABLED", WS_DISABLED}, {"WS_CAPTION", WS_CAPTION},   {"WS_BORDER", WS_BORDER},
    {"WS_DLGFRAME", WS_DLGFRAME}, {"WS_SYSMENU", WS_SYSMENU},   {"WS_THICKFRAME", WS_THICKFRAME},
    {"WS_GROUP", WS_GROUP},       {"WS_TABSTOP", WS_TABSTOP},   {"DS_MODALFRAME", 0x0080},
    {"BS_PUSHBUTTON", 0x0000},    {"BS_DEFPUSHBUTTON", 0x0001}, {"BS_CHECKBOX", 0x0002},
    {"BS_RADIOBUTTON", 0x0004},   {"ES_LEFT", 0x0000},          {"SS_LEFT", SS_LEFT},
    {"SS_CENTER", SS_CENTER},     {"SBS_HORZ", 0x0000},
};

// Splits a line into words; a word in double quotes may hold spaces and keeps
// its quotes, so that an empty text stays a word.
std::optional<std::vector<std::string_view>> Words(std::string_view line) {
    // Each word added has at least one character, which lets ReadDialogTemplate look at the first
    // one without a check.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        // Counting the carriage return as a blank lets texts with CR LF line ends read the same.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::size_t end;
        // A quote opens a text only at the start of a word, and the word ends right after the
        // closing quote: "a b""c" without a space between gives two words.
        if (line[i] == '"') {
            end = line.find('"', i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            ++end;
        } else {
            end = line.find_first_of(" \t\r", i);
            if (end == std::string_view::npos) end = line.size();
        }
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// Takes the quotes off. An empty text in quotes gives an empty string, which differs from the
// nothing returned for an unquoted word.
std::optional<std::string> Quoted(std::string_view word) {
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') return std::nullopt;
    return std::string(word.substr(1, word.size() - 2));
}

// The sign is taken before the 0x prefix, so -0x10 reads as -16.
std::optional<long> Number(std::string_view word) {
    int base = 10;
    bool negative = false;
    if (!word.empty() && word.front() == '-') {
        negative = true;
        word.remove_prefix(1);
    }
    // A bare 0x is too short to count as a prefix; it is read as decimal and fails at the x.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        word.remove_prefix(2);
    }
    long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // The digits must fill the whole word, so 12px is refused, as are an empty word and a value
    // too large for a long.
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return negative ? -value : value;
}

// Refuses values outside 16 bits instead of letting the cast cut them down.
std::optional<short> Short(std::string_view word) {
    const auto value = Number(word);
    if (!value || *value < -32768 || *value > 32767) return std::nullopt;
    return static_cast<short>(*value);
}

// ORs together the words from `from` to the end; no words left gives 0, which is a valid style.
std::optional<DWORD> Styles(const std::vector<std::string_view>& words, std::size_t from) {
    DWORD style = 0;
    for (std::size_t i = from; i < words.size(); ++i) {
        bool known = false;
        for (const auto& [name, value] : kStyleNames)
            if (name == words[i]) {
                style |= value;
                known = true;
            }
        if (known) continue;
        // A word that is no known name must be a number that fits in 32 bits without a sign.
        const auto value = Number(words[i]);
        if (!value || *value < 0 || *value > 0xFFFFFFFFL) return std::nullopt;
        style |= static_cast<DWORD>(*value);
    }
    return style;
}

// Reads X Y WIDTH HEIGHT from words[from ..].
bool Place(const std::vector<std::string_view>& words, std::size_t from, short& x, short& y,
           short& cx, short& cy) {
    // The outputs are written only after all four numbers have been read, so a failure leaves them
    // as they were.
    if (words.size() < from + 4) return false;
    const auto a = Short(words[from]), b = Short(words[from + 1]), c = Short(words[from + 2]),
               d = Short(words[from + 3]);
    if (!a || !b || !c || !d) return false;
    x = *a, y = *b, cx = *c, cy = *d;
    return true;
}

bool ReadControl(const std::vector<std::string_view>& words, DialogTemplate& dialog) {
    DialogItemTemplate item;
    // Eight words are the least a control line has: keyword, id, class, text and four numbers. The
    // length test comes before any indexing, and styles start at word 8 if there are any.
    const auto id = words.size() >= 8 ? Short(words[1]) : std::nullopt;
    const auto text = words.size() >= 8 ? Quoted(words[3]) : std::nullopt;
    if (!id || !text || !Place(words, 4, item.x, item.y, item.cx, item.cy)) return false;
    const auto style = Styles(words, 8);
    if (!style) return false;
    item.id = *id;
    item.className = std::string(words[2]);
    item.text = *text;
    item.style = *style | WS_CHILD | WS_VISIBLE;
    // Reached only when the whole line was good, so no half-read item gets in; appending keeps the
    // order of the text.
    dialog.items.push_back(std::move(item));
    return true;
}

// Needs at least one word. A known keyword with the wrong number of words falls through to the
// final false, just like an unknown one.
bool ReadLine(const std::vector<std::string_view>& words, DialogTemplate& dialog) {
    const std::string_view key = words[0];
    if (key == "control") return ReadControl(words, dialog);
    if (key == "place")
        return words.size() == 5 && Place(words, 1, dialog.x, dialog.y, dialog.cx, dialog.cy);
    if (key == "class" && words.size() == 2) {
        dialog.className = std::string(words[1]);
        return true;
    }
    if (key == "caption" && words.size() == 2) {
        const auto caption = Quoted(words[1]);
        // A bad caption leaves an empty one here, but the false result makes the caller discard
        // the template.
        dialog.caption = caption.value_or("");
        return caption.has_value();
    }
    if (key == "style") {
        const auto style = Styles(words, 1);
        dialog.style = style.value_or(0);
        return style.has_value();
    }
    if (key == "font" && words.size() == 3) {
        const auto points = Short(words[1]);
        const auto face = Quoted(words[2]);
        if (!points || !face) return false;
        dialog.pointSize = *points;
        dialog.face = *face;
        return true;
    }
    return false;
}

} // namespace

std::optional<DialogTemplate> ReadDialogTemplate(std::string_view text) {
    DialogTemplate dialog;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The rest is taken before the line is parsed, so a skipped line still moves on; a last
        // line without a newline leaves nothing and ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto words = Words(line);
        if (!words) return std::nullopt;
        if (words->empty() || words->front().front() == '#') continue;
        if (!ReadLine(*words, dialog)) return std::nullopt;
    }
    return dialog;
}

} // namespace platform::user
