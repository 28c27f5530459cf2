// "Help...", the help pages the program carries, and help closing with the program.
#include "resources/menu.h"
#include "tests/shell/program.h"
#include <regex>
#include <set>

namespace {

using platform::seam::HelpShown;
using test::Program;

// Copies the page by its stored size, so the data needs no terminating zero. A missing page gives
// an empty string, which the link test takes as a broken link.
std::string Page(LPCSTR name) {
    const platform::Resource* page = platform::FindResource(ResourceType::HelpPage, name);
    return page ? std::string(static_cast<const char*>(page->data), page->size) : std::string();
}

TEST_F(Program, HelpOpensAtTheIndexAndClosesWithTheProgram) {
    Command(IDM_HELP);
    EXPECT_EQ(HelpShown(), "Kavelo Help");
    DestroyWindow(Main());
    Pump();
    EXPECT_EQ(HelpShown(), "");
}

TEST_F(Program, TheDialogsHelpContextsHaveTheirPages) {
    EXPECT_TRUE(WinHelp(Main(), "KAVELO.HLP", HELP_CONTEXT, 100));
    EXPECT_EQ(HelpShown(), "Kavelo Help: Options");
    EXPECT_TRUE(WinHelp(Main(), "KAVELO.HLP", HELP_CONTEXT, 101));
    EXPECT_EQ(HelpShown(), "Kavelo Help: Printing");
    // WinHelp was called directly here, so the test also closes the help it opened.
    WinHelp(Main(), "KAVELO.HLP", HELP_QUIT, 0);
}

// Every link names a page that exists, at an anchor that page has.
TEST_F(Program, EveryLinkOfTheHelpPagesLeadsSomewhere) {
    // Group 1 is the page and may be empty for a link within the same page; group 3 is the anchor
    // without its #. A link "#top" thus gives an empty page and "top".
    const std::regex link("href=\"([a-z]*)(#([a-z]+))?\""), anchor("name=\"([a-z]+)\"");
    int links = 0;
    for (const char* name : {"index", "options", "printing"}) {
        const std::string text = Page(name);
        ASSERT_FALSE(text.empty()) << name;
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            ++links;
            const std::string target = (*it)[1].str().empty() ? name : (*it)[1].str();
            // Kept in a variable because the regex iterators below point into the string.
            const std::string targetText = Page(target.c_str());
            ASSERT_FALSE(targetText.empty()) << name << " links to " << target;
            if ((*it)[3].matched) {
                std::set<std::string> anchors;
                // A default-constructed iterator marks the end of any search, so the outer loop's
                // end serves here too.
                for (std::sregex_iterator a(targetText.begin(), targetText.end(), anchor); a != end;
                     ++a)
                    anchors.insert((*a)[1]);
                EXPECT_TRUE(anchors.count((*it)[3])) << name << " links to " << (*it)[0];
            }
        }
    }
    // Without a lower bound, a pattern that matched nothing would let the test pass.
    EXPECT_GE(links, 12) << "the pattern no longer finds the pages' links";
}

} // namespace
