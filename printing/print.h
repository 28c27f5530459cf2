#pragma once
// Banded printing of a packed DIB on the default printer, and the printer's
// page information for the print-setup dialog.
#include "common/globals.h"

// Prints the DIB as one page, scaled by whole-number factors for option 3;
// 0 or an error number of DIBError.
short PrintDIB(HANDLE hDIB, WORD wPrintOpt, WORD wXScale, WORD wYScale, LPSTR lpszDocName);
// Whether a job of PrintDIB is running: its abort procedure runs the program's
// commands meanwhile, and the job holds the one progress dialog.
bool PrintJobRunning();
// The area of the page, in printer pixels, that a cx x cy picture covers: for
// option 1 the page's width at the picture's proportions, for option 3 the
// picture times the factors that come in as the rectangle's left and top,
// otherwise the whole page.
void CalculatePrintRect(HDC hDC, LPRECT lpPrintRect, WORD wPrintOpt, DWORD cxDIB, DWORD cyDIB);
// Draws the part of the picture that falls into one band; 0, or 9 if the
// drawing was refused.
short PrintBand(HDC hDC, LPRECT lpRectOut, LPRECT lpRectBand, BOOL fGraphics,
                LPBITMAPINFOHEADER lpDIBHdr, LPSTR lpDIBBits);
// A context for the printer of the settings entry, or 0; sets gszDevice and
// gszOutput.
HDC GetPrinterDC();
// The printer's page, or 640 x 480 at 75 x 44 dots per inch after showing
// error 6 when there is no printer.
PRINFO GetPrinterInfo();
// Shrinks pr_xscale and pr_yscale until the picture fits the page, keeping
// their ratio when `keep` is set.
void CheckPrScale(PRINFO info, short keep);
// The abort procedure of a job: dispatches the program's waiting messages;
// 0 once the user has cancelled.
BOOL PRINTABORTPROC(HDC hPrnDC, short nCode);
// The progress dialog: its printer text at the start; any command cancels the
// job and destroys it.
BOOL PRINTABORTDLG(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
