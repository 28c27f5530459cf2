/*
 * Ties menu command ids to the functions that carry them out, in one table that MainCommand
 * searches from the top.
 */
#include "shell/commands.h"
#include "common/globals.h"
#include "editor/child.h"
#include "editor/gestures.h"
#include "editor/live_window.h"
#include "generator/ui/options.h"
#include "resources/menu.h"
#include "shell/intro.h"
#include <array>

namespace {

struct Command {
    WPARAM id;
    void (*run)(); // nullptr: the item stands in the menu and does nothing yet
};

// The count must match the entries: with too few, the rest would be zero-filled and id 0 would be
// taken as a command.
const std::array<Command, 21> kCommands = {{
    {IDM_NEW, FileNew},
    {IDM_OPEN, FileOpen},
    {IDM_CLOSE, [] {}},
    {IDM_SAVE, FileSave},
    {IDM_SAVEAS, FileSave},
    {IDM_SAVERDS, FileSaveStereogram},
    {IDM_PRINTRDS, FilePrintStereogram},
    {IDM_SETUPPRINTER, FileSetupPrinter},
    {IDM_EXIT, FileExit},
    {IDM_COPY, CopyToClipboard},
    {IDM_CUT, CutToClipboard},
    {IDM_PASTE, PasteFromClipboard},
    {IDM_UNDO, UndoCommand},
    {IDM_REDO, RedoCommand},
    {IDM_OPTIONS, OptionsCommand},
    {IDM_FONT, ChangeFont},
    {IDM_SHOWRDS, ShowStereogram},
    {IDM_MAKERDS, MakeStereogramCommand},
    {IDM_LIVERDS, ToggleLiveStereogram},
    {IDM_HELP, HelpCommand},
    {IDM_ABOUT, AboutCommand},
}};

} // namespace

// An id not in the table returns 1 and leaves a gesture running; for one that is, ChldWnd must
// already be set.
LRESULT MainCommand(WPARAM id) {
    for (const Command& command : kCommands) {
        if (command.id == id) {
            // A key can bring a command in the middle of a drag.
            EndGesture(ChldWnd->hWnd);
            // An entry without a function still returns 0, as handled.
            if (command.run) command.run();
            return 0;
        }
    }
    return 1;
}
