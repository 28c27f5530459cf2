/*
 * Feeds template text to ReadDialogTemplate and checks the parsed dialog field by field. The first
 * test covers a whole template with its comment and blank line, the second gives one bad line at a
 * time and expects a result that tests false.
 */
#include "platform/user/dialog_template.h"
#include "platform/win16.h"
#include <gtest/gtest.h>

namespace {

using platform::user::ReadDialogTemplate;

TEST(DialogTemplate, ReadsEveryLineKind) {
    const auto dialog = ReadDialogTemplate(R"(# a comment
class bordlg
caption "Text Box"
style WS_POPUP WS_CAPTION 0x80
font 8 "MS Sans Serif"
place 18 30 153 73

control -1 BorStatic "Enter Text String" 5 2 99 8 SS_LEFT
control 101 EDIT "" 7 17 128 12 WS_BORDER WS_TABSTOP
control 1 BorBtn "" 21 48 27 17 BS_DEFPUSHBUTTON
control 7 BorShade "" -1 -3 139 119 0x4001
)");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->className, "bordlg");
    EXPECT_EQ(dialog->caption, "Text Box");
    // Style words are combined with OR, and names and plain numbers may be mixed on one line.
    EXPECT_EQ(dialog->style, WS_POPUP | WS_CAPTION | 0x80u);
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->face, "MS Sans Serif");
    EXPECT_EQ(dialog->x, 18);
    EXPECT_EQ(dialog->cy, 73);
    ASSERT_EQ(dialog->items.size(), 4u);
    // Ids are signed: the usual -1 of a label stays -1 and does not become 65535.
    EXPECT_EQ(dialog->items[0].id, -1);
    EXPECT_EQ(dialog->items[0].text, "Enter Text String");
    EXPECT_EQ(dialog->items[1].className, "EDIT");
    EXPECT_EQ(dialog->items[1].text, "");
    // WS_CHILD and WS_VISIBLE are added to each control, though the template names neither.
    EXPECT_EQ(dialog->items[1].style, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    // BS_DEFPUSHBUTTON has the value 1.
    EXPECT_EQ(dialog->items[2].style, WS_CHILD | WS_VISIBLE | 1u);
    const auto& shade = dialog->items[3];
    EXPECT_EQ(shade.style, WS_CHILD | WS_VISIBLE | 0x4001u);
    EXPECT_EQ(shade.x, -1);
    EXPECT_EQ(shade.y, -3);
    EXPECT_EQ(shade.cx, 139);
    EXPECT_EQ(shade.cy, 119);
}

TEST(DialogTemplate, RefusesMalformedLines) {
    // Each text holds a single line, so the refusal can only come from that line. The place with
    // 40000 fails because a signed 16-bit number ends at 32767.
    for (const char* text : {
             "colour red",                         // unknown keyword
             "style WS_POPUP WS_NOSUCH",           // unknown style name
             "place 1 2 3",                        // a number missing
             "place 1 2 3 40000",                  // past 16 bits
             "caption \"open",                     // unclosed text
             "caption plain",                      // text without quotes
             "font eight \"Helv\"",                // not a number
             "control 1 BorBtn 21 48 27 17",       // no text
             "control 1 BorBtn \"\" 21 48 27 x17", // a bad place
         })
        EXPECT_FALSE(ReadDialogTemplate(text)) << text;
}

} // namespace
