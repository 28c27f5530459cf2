/*
 * Checks that the registered dialog templates can be found by name and parsed into the expected
 * class, caption, place, control count and font. One table holds the expected values, and a single
 * test walks it after registering the resources, which the lookup depends on.
 */
#include "platform/user/dialog_template.h"
#include "platform/win16.h"
#include "resources/resources.h"
#include <gtest/gtest.h>

namespace {

struct Expected {
    const char* name;
    const char* className;
    const char* caption;
    short x, y, cx, cy;
    std::size_t controls;
};

// Every template the program opens, with its place, caption and control count.
const Expected kTemplates[] = {
    {"INTRO_BOX", "", "", 7, 17, 173, 97, 1},
    {"ABOUT", "bordlg", "About Kavelo v.9c", 39, 40, 138, 116, 10},
    {"TextBox", "bordlg", "Text Box", 18, 30, 153, 73, 7},
    {"OPTIONS", "", "Options", 24, 24, 200, 156, 18},
    {"PRINTSET", "", "Print Stereogram", 6, 19, 207, 111, 12},
    {"PRINTING", "bordlg", "Printing", 100, 73, 192, 85, 7},
};

TEST(DialogTemplates, EveryTemplateOfTheProgramReads) {
    RegisterResources();
    for (const Expected& e : kTemplates) {
        // A missing or unreadable template ends the test at once, since the later checks look
        // inside it.
        const platform::Resource* resource = platform::FindResource(ResourceType::Dialog, e.name);
        ASSERT_TRUE(resource) << e.name;
        const auto dialog = platform::user::ReadDialogTemplate(
            {static_cast<const char*>(resource->data), resource->size});
        ASSERT_TRUE(dialog) << e.name;
        EXPECT_EQ(dialog->className, e.className) << e.name;
        EXPECT_EQ(dialog->caption, e.caption) << e.name;
        EXPECT_EQ(dialog->x, e.x) << e.name;
        EXPECT_EQ(dialog->y, e.y) << e.name;
        EXPECT_EQ(dialog->cx, e.cx) << e.name;
        EXPECT_EQ(dialog->cy, e.cy) << e.name;
        EXPECT_EQ(dialog->items.size(), e.controls) << e.name;
        // The std::string makes this compare characters; two plain pointers would compare
        // addresses.
        EXPECT_EQ(dialog->face, e.name == std::string("PRINTING") ? "Helv" : "MS Sans Serif");
    }
}

} // namespace
