/*
 * Tests the table reader, the include check and the loop search, first on a scratch tree with a
 * table written for it, then on the real source tree and its architecture document. The scratch
 * tree starts out in keeping with its table. A test then adds one wrong file or alters one row, so
 * the fault expected is the whole result and a surplus one fails as well. The real tree is found
 * through KAVELO_SOURCE_DIR, and the paths in its table are relative to that folder.
 */
#include "include_rules.h"
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Every top folder that holds code of the program, the layer or the tools that build it.
const std::vector<std::string> kCodeFolders = {"common",   "editor",   "generator", "images",
                                               "platform", "printing", "rds",       "resources",
                                               "shell",    "tools"};

// A file that cannot be opened gives an empty string, which later reads as a table without rows.
std::string Text(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

IncludeRules TreeRules() {
    return ReadIncludeRules(Text(fs::path(KAVELO_SOURCE_DIR) / "docs/architecture.md"));
}

// Parent folders are made as needed, so a case can use a new one such as top/new. The unnamed
// stream closes at the end of the statement, so the text is on disk before the check reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A small tree of three stacked folders, one file read alone, and the table over them.
class ScratchTree : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ =
            fs::temp_directory_path() /
            ("include-rules-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder's name holds the test's name, which keeps the tests of this fixture apart;
        // what an interrupted run left under the same name has to go first.
        fs::remove_all(root_);
        Write(root_ / "low/low.h", "#pragma once\n#include <vector>\n");
        Write(root_ / "mid/mid.h", "#pragma once\n#include \"low/low.h\"\n");
        Write(root_ / "mid/mid.cpp", "#include \"mid/mid.h\"\n#include <cstdio>\n");
        Write(root_ / "top/top.cpp", "#include \"mid/mid.h\"\n#include \"low/low.h\"\n");
        // No top/top.h exists at this point. Includes are judged by their path alone and the
        // target is not opened.
        Write(root_ / "top/view.cpp", "#include <QImage>\n#include \"top/top.h\"\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    static std::string Table() {
        // The links cell is there to be ignored: the reader takes the first, second and last
        // cells. The words around the table and the unquoted "(its types)" must leave no trace
        // either.
        return "Some words.\n\n"
               "| folder or file | library | links | includes |\n"
               "|---|---|---|---|\n"
               "| `top/` | `top` | `mid` | `mid/`, `low/` |\n"
               "| `top/view.cpp` | `top` | Qt Gui | `Qt`, `top/` |\n"
               "| `mid/` | `mid` | `low` | `low/` (its types) |\n"
               "| `low/` | `low` | none | none |\n"
               "\nMore words.\n";
    }
    std::vector<std::string> Faults() const {
        return IncludeFaults(ReadIncludeRules(Table()), root_, {"low", "mid", "top"});
    }

    fs::path root_;
};

} // namespace

TEST_F(ScratchTree, ReadsEachRowWithWhatItAllows) {
    const IncludeRules rules = ReadIncludeRules(Table());
    ASSERT_EQ(rules.rules.size(), 4u);
    EXPECT_EQ(rules.rules[2].unit, "mid/");
    EXPECT_EQ(rules.rules[2].library, "mid");
    EXPECT_THAT(rules.rules[2].allowed, ElementsAre("low/"));
    EXPECT_THAT(rules.rules[3].allowed, IsEmpty());
    EXPECT_TRUE(rules.rules[1].qt);
    EXPECT_FALSE(rules.rules[0].qt);
    EXPECT_EQ(rules.RuleOf("top/view.cpp")->unit, "top/view.cpp");
    EXPECT_EQ(rules.RuleOf("top/deeper/x.h")->unit, "top/");
    EXPECT_EQ(rules.RuleOf("elsewhere/x.h"), nullptr);
}

TEST_F(ScratchTree, PassesATreeThatKeepsItsTable) {
    EXPECT_THAT(Faults(), IsEmpty());
    EXPECT_EQ(LibraryLoop(ReadIncludeRules(Table())), "");
}

// Each wrong-way include is named by the file that has it; nothing else is.
TEST_F(ScratchTree, NamesEveryIncludeTheTableDoesNotAllow) {
    struct Case {
        const char* file;
        const char* text;
        const char* fault;
    } cases[] = {
        {"low/up.h", "#include \"mid/mid.h\"\n", "low/up.h: mid/mid.h"},
        {"mid/up.cpp", "  #  include \"top/view.cpp\"\n", "mid/up.cpp: top/view.cpp"},
        {"mid/widget.cpp", "#include <QWidget>\n", "mid/widget.cpp: <QWidget>"},
        {"top/top.h", "#include \"other/thing.h\"\n", "top/top.h: other/thing.h"},
        {"top/new/x.cpp", "#include <QtGui/QImage>\n", "top/new/x.cpp: <QtGui/QImage>"},
    };
    // Each file is removed again before the next case, so one fault is expected every time. The
    // last case shows that the Qt allowed to top/view.cpp does not extend to the rest of top/.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write(root_ / c.file, c.text);
        EXPECT_THAT(Faults(), ElementsAre(c.fault));
        fs::remove(root_ / c.file);
    }
}

TEST_F(ScratchTree, NamesAFileThatNoRowHolds) {
    // The include of low/low.h is not reported as well, because a file without a row is passed
    // over after its one fault.
    Write(root_ / "stray/stray.cpp", "#include \"low/low.h\"\n");
    EXPECT_THAT(IncludeFaults(ReadIncludeRules(Table()), root_, {"low", "stray"}),
                ElementsAre("stray/stray.cpp: in no row of the table"));
}

TEST_F(ScratchTree, FindsALoopAmongTheLibraries) {
    std::string table = Table();
    // The text replaced is 15 characters long and occurs only in the row of low/. Its new entry
    // belongs to library top, which closes the loop.
    table.replace(table.find("| none | none |"), 15, "| none | `top/view.cpp` |");
    // The links of top are walked in sorted order, low before mid, so the short loop is found
    // before the one through mid.
    EXPECT_EQ(LibraryLoop(ReadIncludeRules(table)), "top -> low -> top");
}

// The tree itself: the table of docs/architecture.md names real folders, its libraries stack,
// and no file includes what its row does not allow.
TEST(IncludeRulesOfTheTree, HoldEveryFileOfTheProgramTheLayerAndTheTools) {
    const IncludeRules rules = TreeRules();
    // An empty table would let the loop over the rows and the loop search pass without checking
    // anything, so the test stops here.
    ASSERT_GE(rules.rules.size(), 10u) << "the table in docs/architecture.md was not found";
    for (const IncludeRule& rule : rules.rules) {
        // A row left behind after its folder was moved or deleted fails here, and an allowed path
        // that no row holds fails just below.
        EXPECT_TRUE(fs::exists(fs::path(KAVELO_SOURCE_DIR) / rule.unit)) << rule.unit;
        for (const std::string& allowed : rule.allowed)
            EXPECT_NE(rules.RuleOf(allowed), nullptr) << rule.unit << " allows " << allowed;
    }
    EXPECT_EQ(LibraryLoop(rules), "");
    EXPECT_THAT(IncludeFaults(rules, KAVELO_SOURCE_DIR, kCodeFolders), IsEmpty());
}
