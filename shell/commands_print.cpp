// The printing commands of the "File" menu.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "images/dibutil.h"
#include "images/errors.h"
#include "images/file.h"
#include "printing/print.h"
#include "printing/printset.h"
#include "shell/commands.h"

void FilePrintStereogram() {
    // chosen from the menu while a job runs: one job at a time
    if (PrintJobRunning()) return;
    prinfo = GetPrinterInfo();
    const FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(SETPRINTDLG), Main::hInstance);
    const int print = DialogBox(Main::hInstance, "PRINTSET", MainWnd->hWnd, proc);
    FreeProcInstance(proc);
    if (print <= 0) return;
    HANDLE dib = BitmapToDIB(bmpout, rdspal);
    char name[] = "Stereogram";
    const short error = PrintDIB(dib, 3, static_cast<WORD>(static_cast<int>(pr_xscale)),
                                 static_cast<WORD>(static_cast<int>(pr_yscale)), name);
    if (error != 0) DIBError(error);
    DestroyDIB(dib);
}

void FileSetupPrinter() {
    // The context of the last choice is ours to delete; printing makes its own.
    DeleteDC(pd.hDC);
    pd.hDC = 0;
    PrintDlg(&pd);
}
