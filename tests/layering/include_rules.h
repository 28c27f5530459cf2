#pragma once
// Who may include whom, as the layout table of docs/architecture.md says, checked against the
// includes of every source file.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// One row of the table: a folder (ending in /) or a single file, the library it is built into,
// and the folders and files it may include besides its own: the paths in backticks of the last
// cell, where "Qt" in backticks allows Qt's headers and other words in backticks are prose.
struct IncludeRule {
    std::string unit;
    std::string library;
    std::set<std::string> allowed;
    bool qt = false;
};

struct IncludeRules {
    std::vector<IncludeRule> rules;
    // The rule of path, a file relative to the tree's root: the row of the longest folder or
    // file that holds it; nullptr when no row does.
    const IncludeRule* RuleOf(const std::string& path) const;
};

// The rows of the table that follows the line starting "| folder or file | library |".
IncludeRules ReadIncludeRules(const std::string& markdown);

// Every include of every .cpp and .h under the given top folders of root that the rules do not
// allow, one line each ("editor/child.cpp: shell/shell.h"), and every file that no row holds.
std::vector<std::string> IncludeFaults(const IncludeRules& rules, const std::filesystem::path& root,
                                       const std::vector<std::string>& folders);

// A loop among the libraries that the rows allow (a library including one that includes it,
// maybe through others), as "a -> b -> a"; empty when the libraries stack.
std::string LibraryLoop(const IncludeRules& rules);
