#include "shell/commands.h"
#include "resources/menu.h"
#include "shell/intro.h"
#include <array>

namespace {

struct Command {
    WPARAM id;
    void (*run)(); // nullptr: the item stands in the menu and does nothing yet
};

const std::array<Command, 18> kCommands = {{
    {IDM_NEW, FileNew},
    {IDM_OPEN, FileOpen},
    {IDM_CLOSE, [] {}},
    {IDM_SAVE, FileSave},
    {IDM_SAVEAS, FileSave},
    {IDM_SAVERDS, FileSaveStereogram},
    {IDM_PRINTRDS, nullptr},
    {IDM_SETUPPRINTER, nullptr},
    {IDM_EXIT, FileExit},
    {IDM_COPY, nullptr},
    {IDM_CUT, nullptr},
    {IDM_PASTE, nullptr},
    {IDM_OPTIONS, nullptr},
    {IDM_FONT, ChangeFont},
    {IDM_SHOWRDS, ShowStereogram},
    {IDM_MAKERDS, MakeStereogramCommand},
    {IDM_HELP, nullptr},
    {IDM_ABOUT, AboutCommand},
}};

} // namespace

LRESULT MainCommand(WPARAM id) {
    for (const Command& command : kCommands) {
        if (command.id == id) {
            if (command.run) command.run();
            return 0;
        }
    }
    return 1;
}
