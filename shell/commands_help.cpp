// The "Help" menu's "Help...": the help viewer at its index.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "shell/commands.h"

void HelpCommand() {
    WinHelp(MainWnd->hWnd, "KAVELO.HLP", HELP_INDEX, 0);
}
