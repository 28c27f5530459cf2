// The keys of the main window's menu: each sends the WM_COMMAND of its item,
// and only while the main window has the keyboard.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/miscmain.h"
#include "resources/menu.h"
#include "tests/shell/drawing.h"

namespace {

using platform::seam::kControl;
using platform::seam::kShift;
using test::Drawing;
using test::Program;

constexpr WORD kF1 = 0x70, kF5 = 0x74;

// The command a key posts to the main window, taken from the queue before
// anything runs it; 0 for none.
WPARAM CommandOf(HWND main, WORD key, unsigned modifiers) {
    platform::seam::Key(main, key, modifiers);
    MSG m;
    WPARAM id = 0;
    while (PeekMessage(&m, 0, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        if (m.hwnd == main && id == 0) id = m.wParam;
    platform::seam::PumpUntilIdle();
    return id;
}

TEST_F(Program, EachShortcutSendsItsMenuItemsCommand) {
    const struct {
        WORD key;
        unsigned modifiers;
        WPARAM id;
    } cases[] = {
        {'N', kControl, IDM_NEW},
        {'O', kControl, IDM_OPEN},
        {'S', kControl, IDM_SAVE},
        {'S', kControl | kShift, IDM_SAVEAS},
        {'P', kControl, IDM_PRINTRDS},
        {'Q', kControl, IDM_EXIT},
        {'C', kControl, IDM_COPY},
        {'X', kControl, IDM_CUT},
        {'V', kControl, IDM_PASTE},
        {kF1, 0, IDM_HELP},
        {'M', kControl, IDM_MAKERDS},
        {kF5, 0, IDM_MAKERDS},
        {'N', 0, 0},
        {'M', kShift, 0},
        {'Z', kShift, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandOf(Main(), c.key, c.modifiers), c.id)
            << "key " << c.key << " with " << c.modifiers;
}

// "Undo" and "Redo" are greyed while they have no step to take: their keys
// choose them only then.
TEST_F(Drawing, UndoAndRedoKeysChooseThemOnlyWithAStepToTake) {
    const struct {
        WORD key;
        unsigned modifiers;
    } undo{'Z', kControl}, redo[] = {{'Z', kControl | kShift}, {'Y', kControl}};
    const auto expect = [this, &undo, &redo](WPARAM undoes, WPARAM redoes, const char* when) {
        EXPECT_EQ(CommandOf(Main(), undo.key, undo.modifiers), undoes) << when;
        for (const auto& key : redo)
            EXPECT_EQ(CommandOf(Main(), key.key, key.modifiers), redoes) << when;
    };
    expect(0, 0, "at the start");
    PressButton(toolOval);
    Gesture({{200, 150}, {260, 190}});
    expect(IDM_UNDO, 0, "after a shape");
    Command(IDM_UNDO);
    expect(0, IDM_REDO, "after undoing it");
    Command(IDM_REDO);
    expect(IDM_UNDO, 0, "after redoing it");
}

// While a dialog of the program is open, the main window's keys choose
// nothing: a command would run inside the dialog's loop.
TEST_F(Program, NoShortcutWhileADialogIsOpen) {
    WPARAM id = 0;
    test::Script({
        [&id, this] {
            platform::seam::Key(Main(), 'O', kControl);
            MSG m;
            while (PeekMessage(&m, 0, WM_COMMAND, WM_COMMAND, PM_REMOVE))
                id = m.wParam;
        },
        [] { platform::seam::Key(test::OpenDialog(), 0x0D); },
    });
    Command(IDM_ABOUT);
    EXPECT_EQ(id, 0u);
    EXPECT_TRUE(platform::seam::FileDialogsShown().empty());
}

// A key runs the command as the menu does: Ctrl+M makes the stereogram,
// Ctrl+Q asks about it, unsaved, and ends the program.
TEST_F(Program, ShortcutsRunTheirCommands) {
    platform::seam::Key(Main(), 'M', kControl);
    Pump();
    EXPECT_EQ(firsttime, VIEW_STEREO);
    platform::seam::AnswerNextMessageBox(IDNO);
    platform::seam::Key(Main(), 'Q', kControl);
    Pump();
    ASSERT_EQ(platform::seam::MessageBoxesShown().size(), 1u);
    EXPECT_EQ(MainWnd, nullptr);
    EXPECT_EQ(platform::seam::TakeQuit(), 0);
}

} // namespace
