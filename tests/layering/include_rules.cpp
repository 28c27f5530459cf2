/*
 * Reads the layout table out of a markdown text and holds a source tree against it. Each row
 * becomes a rule, and RuleOf finds the one that governs a path. IncludeFaults asks it once for the
 * including file and again for each quoted target with a folder in it, then compares the two
 * rules. LibraryLoop uses the same lookup to turn allowed paths into links between libraries and
 * searches those depth first. Rules are passed around as pointers into the table's vector, so the
 * table must not change while one is held.
 */
#include "include_rules.h"
#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace {

// The text before the first bar is read and dropped. A row ending in its bar gives no empty cell
// at the end, so the last cell is the one before that bar.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    std::getline(in, cell, '|');
    while (std::getline(in, cell, '|'))
        cells.push_back(cell);
    return cells;
}

std::vector<std::string> Quoted(const std::string& cell) {
    static const std::regex quoted("`([^`]+)`");
    std::vector<std::string> found;
    for (std::sregex_iterator i(cell.begin(), cell.end(), quoted), end; i != end; ++i)
        found.push_back((*i)[1]);
    return found;
}

// The closing slash is part of the prefix, so "top/" does not hold "topmost/x.h". The unit must
// not be empty, which Quoted ensures by matching at least one character.
bool Holds(const std::string& unit, const std::string& path) {
    return unit.back() == '/' ? path.starts_with(unit) : path == unit;
}

} // namespace

const IncludeRule* IncludeRules::RuleOf(const std::string& path) const {
    const IncludeRule* best = nullptr;
    // For "top/view.cpp" a row of that name beats the row "top/". Of two rows with the same unit
    // the first stays.
    for (const IncludeRule& rule : rules)
        if (Holds(rule.unit, path) && (!best || rule.unit.size() > best->unit.size())) best = &rule;
    return best;
}

IncludeRules ReadIncludeRules(const std::string& markdown) {
    IncludeRules table;
    std::stringstream in(markdown);
    std::string line;
    // Without the heading line this runs to the end of the text, and the result is an empty table
    // rather than an error.
    while (std::getline(in, line) && !line.starts_with("| folder or file | library |")) {
    }
    std::getline(in, line); // the row under the heads
    while (std::getline(in, line) && line.starts_with("|")) {
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() < 4) continue;
        const std::vector<std::string> unit = Quoted(cells[0]), library = Quoted(cells[1]);
        if (unit.empty() || library.empty()) continue;
        IncludeRule rule{unit[0], library[0], {}, false};
        for (const std::string& allowed : Quoted(cells.back())) {
            if (allowed == "Qt")
                rule.qt = true;
            else if (allowed.find_first_of("/.") != std::string::npos)
                rule.allowed.insert(allowed);
        }
        table.rules.push_back(rule);
    }
    return table;
}

std::vector<std::string> IncludeFaults(const IncludeRules& rules, const std::filesystem::path& root,
                                       const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    // Group 1 is the opening quote or angle bracket and group 2 the path. Blanks around the hash
    // are allowed.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> faults;
    std::vector<std::string> files;
    for (const std::string& folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() &&
                (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                files.push_back(fs::relative(entry.path(), root).generic_string());
    // Directory iteration has no set order; sorting keeps the list of faults the same from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        const IncludeRule* rule = rules.RuleOf(file);
        if (!rule) {
            faults.push_back(file + ": in no row of the table");
            continue;
        }
        std::ifstream in(root / file);
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, include)) continue;
            const std::string target = match[2];
            if (match[1] == "<") {
                if (target.starts_with("Q") && !rule->qt)
                    faults.push_back(file + ": <" + target + ">");
                continue;
            }
            if (target.find('/') == std::string::npos) continue; // beside the file itself
            const IncludeRule* to = rules.RuleOf(target);
            // The same row means the same folder. Two rows of one library are still different
            // rules and need an entry in the allowed cell.
            if (to == rule) continue;
            // The target's own row must be named: allowing "top/" does not allow "top/view.cpp"
            // when that file has a row. A target in no row is a fault.
            if (!to || !rule->allowed.contains(to->unit)) faults.push_back(file + ": " + target);
        }
    }
    return faults;
}

std::string LibraryLoop(const IncludeRules& rules) {
    std::map<std::string, std::set<std::string>> uses;
    for (const IncludeRule& rule : rules.rules)
        for (const std::string& allowed : rule.allowed)
            if (const IncludeRule* to = rules.RuleOf(allowed); to && to->library != rule.library)
                uses[rule.library].insert(to->library);
    std::map<std::string, int> state; // 1 on the path being walked, 2 done
    std::vector<std::string> path;
    std::string loop;
    // Returns true once a loop is found. Reaching b again on the path a, b, c writes "b -> c ->
    // b", leaving out the a that merely led there.
    std::function<bool(const std::string&)> walk = [&](const std::string& library) {
        state[library] = 1;
        path.push_back(library);
        // Looking up a library without links inserts an empty set, which is harmless while walking
        // since a map keeps references to its other entries valid.
        for (const std::string& next : uses[library]) {
            if (state[next] == 1) {
                for (auto i = std::find(path.begin(), path.end(), next); i != path.end(); ++i)
                    loop += *i + " -> ";
                loop += next;
                return true;
            }
            if (state[next] == 0 && walk(next)) return true;
        }
        path.pop_back();
        state[library] = 2;
        return false;
    };
    for (const IncludeRule& rule : rules.rules)
        if (state[rule.library] == 0 && walk(rule.library)) break;
    return loop;
}
