// "Change Font...": the font of the text tool.
#include "common/globals.h"
#include "shell/commands.h"
#include "shell/dialog_errors.h"

void ChangeFont() {
    // On OK the dialog has written the font into lf, which the next text uses.
    if (!ChooseFont(&cf)) FindCommDlgErr();
}
