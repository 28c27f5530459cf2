// The tables that turn Qt's input into the layer's terms.
#include "platform/qt/key_table.h"
#include "platform/qt/menu_text.h"
#include "platform/qt/mouse_table.h"
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(MouseTable, ButtonsAndModifiersBecomeFlags) {
    struct Row {
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers mods;
        WPARAM flags;
    };
    // Held buttons and modifiers are or-ed into one value, so left with Shift gives MK_LBUTTON |
    // MK_SHIFT. Alt has no flag of its own and leaves 0.
    const Row rows[] = {
        {Qt::LeftButton, {}, MK_LBUTTON},
        {Qt::LeftButton, Qt::ShiftModifier, MK_LBUTTON | MK_SHIFT},
        {Qt::LeftButton | Qt::RightButton, {}, MK_LBUTTON | MK_RBUTTON},
        {Qt::MiddleButton, Qt::ControlModifier, MK_MBUTTON | MK_CONTROL},
        {Qt::NoButton, Qt::AltModifier, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(qt::MouseKeyFlags(row.buttons, row.mods), row.flags);
    EXPECT_EQ(qt::MouseMessage(QEvent::MouseButtonPress, Qt::LeftButton), WM_LBUTTONDOWN);
    // Qt reports the second press of a double click as an event type of its own; the table makes
    // it a plain button-down.
    EXPECT_EQ(qt::MouseMessage(QEvent::MouseButtonDblClick, Qt::LeftButton), WM_LBUTTONDOWN);
    EXPECT_EQ(qt::MouseMessage(QEvent::MouseButtonRelease, Qt::RightButton), WM_RBUTTONUP);
    EXPECT_EQ(qt::MouseMessage(QEvent::MouseButtonPress, Qt::MiddleButton), WM_MBUTTONDOWN);
    EXPECT_EQ(qt::MouseMessage(QEvent::MouseMove, Qt::NoButton), WM_MOUSEMOVE);
    // A button the table has no message for gives 0.
    EXPECT_EQ(qt::MouseMessage(QEvent::MouseButtonPress, Qt::BackButton), 0);
}

TEST(KeyTable, QtKeysBecomeVirtualKeysAndBack) {
    // Each row is checked in both directions, so a pair belongs here only if the virtual key leads
    // back to the same Qt key.
    const std::pair<int, WORD> rows[] = {
        {Qt::Key_A, 'A'},
        {Qt::Key_7, '7'},
        {Qt::Key_Return, qt::VK_RETURN},
        {Qt::Key_Escape, qt::VK_ESCAPE},
        {Qt::Key_Tab, qt::VK_TAB},
        {Qt::Key_F1, qt::VK_F1},
        {Qt::Key_Alt, qt::VK_MENU},
        {Qt::Key_Down, qt::VK_DOWN},
        {Qt::Key_Space, qt::VK_SPACE},
    };
    for (auto [key, vk] : rows) {
        EXPECT_EQ(qt::VirtualKey(key), vk) << key;
        EXPECT_EQ(qt::QtKey(vk), key) << vk;
    }
    // A key without a counterpart gives 0, and is therefore checked one way only.
    EXPECT_EQ(qt::VirtualKey(Qt::Key_VolumeUp), 0);
}

TEST(MenuText, TheLabelKeepsItsMnemonicAndTheTabTextGivesTheKeys) {
    const struct {
        const char* text;
        const char* label;
        QStringList keys;
    } rows[] = {
        {"&New\tCtrl+N", "&New", {"Ctrl+N"}},
        {"Save &As...\tCtrl+Shift+S", "Save &As...", {"Ctrl+Shift+S"}},
        {"&Make Stereogram\tCtrl+M; F5", "&Make Stereogram", {"Ctrl+M", "F5"}},
        {"&Help...\tF1", "&Help...", {"F1"}},
        {"Salt && Pepper", "Salt && Pepper", {}},
        {"&Close", "&Close", {}},
        {"Odd\tNoSuchKey+Q", "Odd", {}},
    };
    for (const auto& row : rows) {
        // The tab divides the text: "&Make Stereogram\tCtrl+M; F5" gives the label "&Make
        // Stereogram" and two key sequences. Key text that names no real key, as in
        // "Odd\tNoSuchKey+Q", is dropped while the label stays.
        const qt::MenuText split = qt::SplitMenuText(row.text);
        EXPECT_EQ(split.label, row.label) << row.text;
        QStringList keys;
        // The portable form is the same in every language and on every platform, so it can be
        // compared with fixed strings.
        for (const QKeySequence& k : split.keys)
            keys << k.toString(QKeySequence::PortableText);
        EXPECT_EQ(keys, row.keys) << row.text;
    }
}

} // namespace
