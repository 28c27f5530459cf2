/*
 * Prints a packed DIB as a one-page document and works out how large it comes out on the page.
 * PrintDIB runs the job: it opens the printer, fixes the target rectangle, shows the progress
 * dialog, and has PrintBand draw either each band the driver hands out or the whole picture at
 * once. Meanwhile the abort procedure keeps messages moving, and bAbort carries a cancel from the
 * dialog or a quit back to the job. GetPrinterDC has to succeed before the dialog is created,
 * because it fills in the device and output names the dialog shows.
 */
#include "printing/print.h"

#include "images/dibutil.h"
#include "images/errors.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The longest document name a job carries.
constexpr int kDocNameMax = 31;

// The progress dialog's texts.
constexpr int kDocText = 401, kPrinterText = 402, kBandText = 403;

// Set just before the progress dialog is created and cleared in freeJob, which every later exit of
// PrintDIB passes through.
bool jobRunning = false;

// Inverted rectangles count as empty too. PrintBand relies on this: a picture ending at 400 and a
// band starting at 500 intersect to left 500, right 400.
BOOL RectEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// A floating-point result as a 16-bit integer: truncated toward zero, then cut
// to 16 bits; what no integer holds (a picture of width 0) becomes 0.
short Truncate(double v) {
    // Written as a negated range test so that NaN, for which every comparison is false, is caught
    // as well; converting such values to an integer would be undefined.
    if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
    return static_cast<short>(static_cast<long>(v));
}

} // namespace

short PrintDIB(HANDLE hDIB, WORD wPrintOpt, WORD wXScale, WORD wYScale, LPSTR lpszDocName) {
    if (!hDIB) return 20;
    const LPSTR lpDIBHdr = static_cast<LPSTR>(GlobalLock(hDIB));
    if (!lpDIBHdr) return 3;
    const LPSTR lpBits = FindDIBBits(lpDIBHdr);
    const auto* lpbi = reinterpret_cast<LPBITMAPINFOHEADER>(lpDIBHdr);

    const HDC hPrnDC = GetPrinterDC();
    if (!hPrnDC) {
        GlobalUnlock(hDIB);
        return 6;
    }
    SetStretchBltMode(hPrnDC, COLORONCOLOR);

    RECT rPrint;
    // The scale factors travel in left and top; CalculatePrintRect reads them there and then
    // resets both to 0.
    rPrint.left = static_cast<short>(wXScale);
    rPrint.top = static_cast<short>(wYScale);
    CalculatePrintRect(hPrnDC, &rPrint, wPrintOpt, static_cast<DWORD>(lpbi->biWidth),
                       static_cast<DWORD>(lpbi->biHeight));

    jobRunning = true;
    const FARPROC lpAbortProc = MakeProcInstance(reinterpret_cast<FARPROC>(PRINTABORTPROC), hInst);
    const FARPROC lpAbortDlg = MakeProcInstance(reinterpret_cast<FARPROC>(PRINTABORTDLG), hInst);
    hDlgAbort = CreateDialog(hInst, szPrintDlg, GetFocus(), lpAbortDlg);

    char szDocName[kDocNameMax + 1];
    std::snprintf(szDocName, sizeof szDocName, "%s", lpszDocName ? lpszDocName : "");
    char szText[kDocNameMax + 16];
    std::snprintf(szText, sizeof szText, "Printing '%s'", szDocName);
    SetDlgItemText(hDlgAbort, kDocText, szText);

    short result = 0;
    // Cleared before the abort procedure is registered, since a cancel left over from an earlier
    // job would stop this one at once.
    bAbort = 0;
    // Leaves the dialog alone, because after a cancel it is already gone; endJob is the variant
    // for exits where it may still be open.
    const auto freeJob = [&](short code) {
        jobRunning = false;
        FreeProcInstance(lpAbortDlg);
        FreeProcInstance(lpAbortProc);
        DeleteDC(hPrnDC);
        GlobalUnlock(hDIB);
        return code;
    };
    // A cancel has destroyed the dialog already; destroying it again is harmless.
    const auto endJob = [&](short code) {
        DestroyWindow(hDlgAbort);
        return freeJob(code);
    };
    // Registered ahead of STARTDOC, so that the document can be cancelled from its beginning.
    if (Escape(hPrnDC, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(lpAbortProc), nullptr) < 0)
        return endJob(13);
    if (Escape(hPrnDC, STARTDOC, static_cast<int>(std::strlen(szDocName)), szDocName, nullptr) < 0)
        return endJob(11);

    // The driver is asked whether it supports NEXTBAND; if not, the page is sent in one piece and
    // ended with NEWFRAME.
    short query = NEXTBAND;
    if (Escape(hPrnDC, QUERYESCSUPPORT, sizeof query, reinterpret_cast<LPCSTR>(&query), nullptr)) {
        query = BANDINFO;
        const BOOL fBandInfo = Escape(hPrnDC, QUERYESCSUPPORT, sizeof query,
                                      reinterpret_cast<LPCSTR>(&query), nullptr) != 0;
        // Graphics starts out as TRUE, so a driver without BANDINFO gets the picture in every
        // band. One that has it may overwrite the flag, and PrintBand draws nothing in a band
        // where it is FALSE.
        BANDINFOSTRUCT bi{TRUE, TRUE, rPrint};
        RECT rBand;
        int nBand = 0;
        // An empty rectangle is the driver's sign that the page has no more bands.
        while (Escape(hPrnDC, NEXTBAND, 0, nullptr, &rBand) > 0 && !RectEmpty(rBand)) {
            if (fBandInfo) Escape(hPrnDC, BANDINFO, sizeof bi, reinterpret_cast<LPCSTR>(&bi), &bi);
            std::snprintf(szText, sizeof szText, "Printing Band Number %d", ++nBand);
            SetDlgItemText(hDlgAbort, kBandText, szText);
            result = PrintBand(hPrnDC, &rPrint, &rBand, bi.fGraphicsFlag,
                               const_cast<LPBITMAPINFOHEADER>(lpbi), lpBits);
        }
    } else {
        SetDlgItemText(hDlgAbort, kBandText, "Sending bitmap to printer...");
        // The print rectangle doubles as the band, so the clipping in PrintBand removes nothing.
        result =
            PrintBand(hPrnDC, &rPrint, &rPrint, TRUE, const_cast<LPBITMAPINFOHEADER>(lpbi), lpBits);
        if (Escape(hPrnDC, NEWFRAME, 0, nullptr, nullptr) < 0) return endJob(15);
    }

    if (!bAbort) {
        // a cancel while the spooler takes the job is a cancel, not a failure
        if (Escape(hPrnDC, ENDDOC, 0, nullptr, nullptr) < 0 && !bAbort) result = 17;
        DestroyWindow(hDlgAbort);
    }
    return freeJob(result);
}

bool PrintJobRunning() {
    return jobRunning;
}

void CalculatePrintRect(HDC hDC, LPRECT lpPrintRect, WORD wPrintOpt, DWORD cxDIB, DWORD cyDIB) {
    if (!hDC) return;
    const int cxPage = GetDeviceCaps(hDC, HORZRES);
    const int cyPage = GetDeviceCaps(hDC, VERTRES);
    const int cxInch = GetDeviceCaps(hDC, LOGPIXELSX);
    const int cyInch = GetDeviceCaps(hDC, LOGPIXELSY);
    const short xFactor = lpPrintRect->left, yFactor = lpPrintRect->top;
    switch (wPrintOpt) {
    case 1:
        lpPrintRect->right = static_cast<short>(cxPage);
        // The ratio of the resolutions corrects for dots that are not square: a 400 x 300 picture
        // on a page 2400 wide is 1800 high at 300 x 300 dots per inch, but 900 high at 300 across
        // and 150 down.
        lpPrintRect->bottom = Truncate(static_cast<double>(cyDIB) * cxPage * cyInch /
                                       (static_cast<double>(cxDIB) * cxInch));
        break;
    case 3:
        lpPrintRect->right = static_cast<short>(xFactor * LOWORD(cxDIB));
        lpPrintRect->bottom = static_cast<short>(yFactor * LOWORD(cyDIB));
        break;
    default:
        lpPrintRect->right = static_cast<short>(cxPage);
        lpPrintRect->bottom = static_cast<short>(cyPage);
        break;
    }
    lpPrintRect->left = 0;
    lpPrintRect->top = 0;
}

short PrintBand(HDC hDC, LPRECT lpRectOut, LPRECT lpRectBand, BOOL fGraphics,
                LPBITMAPINFOHEADER lpDIBHdr, LPSTR lpDIBBits) {
    if (!fGraphics) return 0;
    const RECT& out = *lpRectOut;
    // Printer pixels per picture pixel; dividing by them takes a printer distance back to the
    // picture.
    const double sx = static_cast<double>(out.right - out.left) / lpDIBHdr->biWidth;
    const double sy = static_cast<double>(out.bottom - out.top) / lpDIBHdr->biHeight;

    RECT clip;
    clip.left = std::max(out.left, lpRectBand->left);
    clip.top = std::max(out.top, lpRectBand->top);
    clip.right = std::min(out.right, lpRectBand->right);
    clip.bottom = std::min(out.bottom, lpRectBand->bottom);
    if (RectEmpty(clip)) return 0;

    // Adding 0.5 before truncating rounds to the nearest picture pixel. The far edges are counted
    // from the rounded near ones, not from the clip's own far edges.
    const short x0 = Truncate((clip.left - out.left) / sx + 0.5);
    const short y0 = Truncate((clip.top - out.top) / sy + 0.5);
    const short x1 = Truncate(x0 + (clip.right - clip.left) / sx + 0.5);
    const short y1 = Truncate(y0 + (clip.bottom - clip.top) / sy + 0.5);

    // The source rows are counted from the bottom of the picture. For 300 rows printed 600 high,
    // the band from 0 to 200 gives y0 = 0 and y1 = 100, so the source starts at 300 - 0 - 100 =
    // 200.
    const short sourceY =
        static_cast<short>(static_cast<short>(LOWORD(lpDIBHdr->biHeight)) - y0 - (y1 - y0));
    if (!StretchDIBits(hDC, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, x0,
                       sourceY, x1 - x0, y1 - y0, lpDIBBits,
                       reinterpret_cast<const BITMAPINFO*>(lpDIBHdr), DIB_RGB_COLORS, SRCCOPY))
        return 9;
    return 0;
}

HDC GetPrinterDC() {
    static char szPrinter[64];
    GetProfileString("windows", "device", "", szPrinter, sizeof szPrinter);
    // The first cut is at a comma alone, so the device name may hold spaces: "My
    // Printer,DRV,LPT1:" gives "My Printer", "DRV" and "LPT1:". If a part is missing the result is
    // 0 and both global names stay as they were. The caller deletes the context.
    char* lpDevice = std::strtok(szPrinter, ",");
    char* lpDriver = lpDevice ? std::strtok(nullptr, ", ") : nullptr;
    char* lpOutput = lpDriver ? std::strtok(nullptr, ", ") : nullptr;
    if (!lpDevice || !lpDriver || !lpOutput) return 0;
    std::snprintf(gszDevice, sizeof gszDevice, "%s", lpDevice);
    std::snprintf(gszOutput, sizeof gszOutput, "%s", lpOutput);
    return CreateDC(lpDriver, lpDevice, lpOutput, nullptr);
}

PRINFO GetPrinterInfo() {
    PRINFO info;
    const HDC hDC = GetPrinterDC();
    if (!hDC) {
        DIBError(6);
        info.pagewidth = 640;
        info.pageheight = 480;
        info.xdpi = 75;
        info.ydpi = 44;
        return info;
    }
    info.pagewidth = static_cast<short>(GetDeviceCaps(hDC, HORZRES));
    info.pageheight = static_cast<short>(GetDeviceCaps(hDC, VERTRES));
    info.xdpi = static_cast<short>(GetDeviceCaps(hDC, LOGPIXELSX));
    info.ydpi = static_cast<short>(GetDeviceCaps(hDC, LOGPIXELSY));
    DeleteDC(hDC);
    return info;
}

void CheckPrScale(PRINFO info, short keep) {
    // A scale that fits is left alone. A picture 400 wide at scale 3 needs 1200 pixels, so a page
    // of 1000 brings the scale down to 2.5.
    if (info.pagewidth < bmpx * pr_xscale) {
        pr_xscale = static_cast<float>(info.pagewidth) / bmpx;
        if (keep) pr_yscale = bmpy * pr_xscale / bmpx;
    }
    if (info.pageheight < bmpy * pr_yscale) {
        pr_yscale = static_cast<float>(info.pageheight) / bmpy;
        if (keep) pr_xscale = bmpx * pr_yscale / bmpy;
    }
}

BOOL PRINTABORTPROC(HDC, short) {
    MSG msg;
    // Returns as soon as the queue is empty, so printing is not held up; bAbort is tested first,
    // so a cancel just dispatched ends the loop.
    while (!bAbort && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        // The program ends under the job: the job is given up, and the quit
        // is left for the main loop, which would otherwise wait for ever.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            bAbort = 1;
            DestroyWindow(hDlgAbort);
            break;
        }
        // The progress dialog is modeless, so its keyboard handling works only if messages are
        // offered to it here first.
        if (!IsDialogMessage(hDlgAbort, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return !bAbort;
}

BOOL PRINTABORTDLG(HWND hDlg, UINT msg, WPARAM, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        char szText[2 * sizeof gszDevice + 8];
        std::snprintf(szText, sizeof szText, "on %s on %s", gszDevice, gszOutput);
        SetDlgItemText(hDlg, kPrinterText, szText);
        SetFocus(GetDlgItem(hDlg, IDCANCEL));
        return TRUE;
    }
    case WM_COMMAND:
        // Set before the dialog goes, so that whatever runs during its destruction already sees
        // the cancel.
        bAbort = 1;
        DestroyWindow(hDlg);
        return TRUE;
    default:
        return FALSE;
    }
}
