/*
 * Looks up the code of the last failed common dialog in a fixed table and shows the matching text
 * in a message box owned by the main window. The callers run it after a common dialog returned
 * FALSE, without first telling a cancel from a failure. A cancel gives code 0, which matches no
 * entry, so the loop ends silently, as it does for a code the table lacks.
 */
#include "shell/dialog_errors.h"
#include "common/globals.h"
#include "common/mainwindow.h"

namespace {

struct CommDlgErrorText {
    DWORD code;
    const char* text;
};

const CommDlgErrorText kCommDlgErrors[] = {
    {CDERR_STRUCTSIZE, "Invalid structure size"},
    {CDERR_INITIALIZATION, "Unable to initialize dialog box"},
    {CDERR_NOTEMPLATE, "Template was not supplied"},
    {CDERR_NOHINSTANCE, "Instance variable not supplied"},
    {CDERR_LOADSTRFAILURE, "Unable to load string"},
    {CDERR_FINDRESFAILURE, "Resource Not Found"},
    {CDERR_LOADRESFAILURE, "Resource loading failed"},
    {CDERR_LOCKRESFAILURE, "Unable to lock resource"},
    {CDERR_MEMALLOCFAILURE, "Unable to allocate memory"},
    {CDERR_MEMLOCKFAILURE, "Unable to lock memory"},
    {CDERR_NOHOOK, "Pointer to hook not supplied"},
    {CFERR_NOFONTS, "No fonts found"},
    {CFERR_MAXLESSTHANMIN, "Max size less than min size"},
    {FNERR_SUBCLASSFAILURE, "Could not subclass list box"},
    {FNERR_INVALIDFILENAME, "Invalid file name"},
    {FNERR_BUFFERTOOSMALL, "File name buffer too small"},
};

} // namespace

void FindCommDlgErr() {
    // Must be read before another common dialog runs, since that one's result replaces the code.
    DWORD code = CommDlgExtendedError();
    for (const CommDlgErrorText& error : kCommDlgErrors) {
        if (error.code == code) {
            MessageBox(MainWnd->hWnd, error.text, "Error", MB_ICONHAND);
            return;
        }
    }
}
