// WinHelp on pages of its own, registered as a program registers its help.
#include "platform/user/host.h"
#include "tests/support/recorder.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

using platform::seam::FollowHelpLink;
using platform::seam::HelpShown;

// HelpShown gives the title of the open page, so each page has its own to tell them apart. The
// link carries a page name and an anchor, "second#part", though no page is registered under that
// whole string.
const char kIndex[] = "<html><head><title>Test Index</title></head><body>"
                      "<a href=\"second#part\">on</a></body></html>";
const char kSecond[] = "<html><head><title>Second Page</title></head><body>"
                       "<p><a name=\"part\">part</a></p><a href=\"index\">back</a></body></html>";

// The length from strlen leaves out the closing zero, so the text HelpPageText returns compares
// equal to a std::string made from the same array.
void Add(LPCSTR name, const char* text) {
    platform::AddResource(ResourceType::HelpPage, name, {text, std::strlen(text)});
}

class Help : public testing::Test {
  protected:
    void SetUp() override {
        Add("index", kIndex);
        Add("second", kSecond);
        // The second page is registered twice, by name and by number, so a context and a link can
        // lead to the same text.
        Add(MAKEINTRESOURCE(100), kSecond);
        owner = r.create(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    }
    void TearDown() override {
        // A test may end with the viewer still open. Quitting here, before the owner goes, lets
        // the next one start with HelpShown empty.
        WinHelp(0, "KAVELO.HLP", HELP_QUIT, 0);
        DestroyWindow(owner);
    }
    Recorder r;
    HWND owner = 0;
};

// The pages the viewer asks the core for: by name, or by context number when the whole name is
// one that fits a word.
TEST_F(Help, TheCoreFindsEachPageByNameOrNumber) {
    // Names match whatever their case, and digits count as a number only when they make up the
    // whole name, so "100x" finds nothing. "65636" is 65536 + 100: cut to 16 bits it would wrongly
    // find page 100, hence it must be refused.
    const struct {
        const char* name;
        const char* page; // nullptr for none
    } cases[] = {{"index", kIndex}, {"second", kSecond}, {"100", kSecond},   {"INDEX", kIndex},
                 {"101", nullptr},  {"100x", nullptr},   {"65636", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        const std::optional<std::string> page = platform::user::HelpPageText(c.name);
        if (c.page)
            EXPECT_EQ(page, std::string(c.page)) << c.name;
        else
            EXPECT_EQ(page, std::nullopt) << c.name;
    }
}

TEST_F(Help, OpensAtTheIndexOrAContextsPageAndQuitCloses) {
    EXPECT_EQ(HelpShown(), "");
    EXPECT_TRUE(WinHelp(owner, "KAVELO.HLP", HELP_INDEX, 0));
    EXPECT_EQ(HelpShown(), "Test Index");

    EXPECT_TRUE(WinHelp(owner, "KAVELO.HLP", HELP_CONTEXT, 100));
    EXPECT_EQ(HelpShown(), "Second Page") << "the open viewer turns to the context's page";

    EXPECT_TRUE(WinHelp(owner, "KAVELO.HLP", HELP_QUIT, 0));
    EXPECT_EQ(HelpShown(), "");
    EXPECT_FALSE(FollowHelpLink("second")) << "no viewer is left to follow it";
    EXPECT_TRUE(WinHelp(owner, "KAVELO.HLP", HELP_QUIT, 0))
        << "quitting a closed viewer is harmless";
}

TEST_F(Help, UnknownContextsCommandsAndOwnersOpenNothing) {
    EXPECT_FALSE(WinHelp(owner, "KAVELO.HLP", HELP_CONTEXT, 4242));
    // 0x10064 is 65536 + 100, and its low word is a registered context. Only a check of the full
    // 32-bit value keeps the second page from opening.
    EXPECT_FALSE(WinHelp(owner, "KAVELO.HLP", HELP_CONTEXT, 0x10064)) << "beyond 16 bits";
    EXPECT_FALSE(WinHelp(owner, "KAVELO.HLP", 0x0105, 0));
    EXPECT_FALSE(WinHelp(0x7FFF, "KAVELO.HLP", HELP_INDEX, 0)) << "no such window";
    EXPECT_EQ(HelpShown(), "");

    WinHelp(owner, "KAVELO.HLP", HELP_INDEX, 0);
    EXPECT_FALSE(WinHelp(owner, "KAVELO.HLP", HELP_CONTEXT, 4242));
    EXPECT_EQ(HelpShown(), "Test Index") << "a missing page leaves the viewer where it was";
}

TEST_F(Help, LinksLeadToOtherPagesByNameAlsoFromAContextsPage) {
    WinHelp(owner, "KAVELO.HLP", HELP_INDEX, 0);
    // The part from "#" on is not used to find the page: "second#part" reaches the page registered
    // as "second".
    EXPECT_TRUE(FollowHelpLink("second#part"));
    EXPECT_EQ(HelpShown(), "Second Page");

    // The page is now open by its number, yet its link "index" is still looked up as a plain page
    // name.
    WinHelp(owner, "KAVELO.HLP", HELP_CONTEXT, 100);
    EXPECT_TRUE(FollowHelpLink("index"));
    EXPECT_EQ(HelpShown(), "Test Index");
}

TEST_F(Help, TheUserClosingTheViewerIsAsQuitting) {
    WinHelp(owner, "KAVELO.HLP", HELP_INDEX, 0);
    platform::seam::CloseHelpWindow();
    EXPECT_EQ(HelpShown(), "");
    EXPECT_TRUE(WinHelp(owner, "KAVELO.HLP", HELP_INDEX, 0));
    EXPECT_EQ(HelpShown(), "Test Index") << "help opens again after the user closed it";
}

} // namespace
