#pragma once
// Common dialogs: file open and save, their extended errors; the records of
// the font and print dialogs.
//
// Implements: GetOpenFileName and GetSaveFileName on the driver's file dialog
// (window-modal, run by the layer's loop, judging files by their names only),
// starting in the record's directory
// with the name its buffer holds and the filter of its double-zero list at its
// index; the chosen path written back into the buffer. Paths in the record are
// in the local 8-bit encoding (UTF-8 here), and the buffer must hold the
// encoded path and its zero. Opening with OFN_FILEMUSTEXIST refuses a missing
// file; saving takes a new name whatever the flags say, and asks first before
// replacing an existing file. OFN_PATHMUSTEXIST (and OFN_FILEMUSTEXIST, which
// implies it) refuses a missing folder. CommDlgExtendedError: 0 after a cancel.
// A save's name typed without an extension gets the chosen filter's, when
// that filter names one kind of file ("*.bmp"), else lpstrDefExt (given
// without its dot) when set; the chosen filter's place is written into
// nFilterIndex.
// Leaves out: hooks, custom templates, custom filters, multiple selection,
// the file-title buffer.
// PrintDlg on Qt's print dialog, offering the CUPS queues and a PDF file: the
// choice becomes the printer of the settings entry for the rest of the run,
// and with PD_RETURNDC hDC is a new context for it, the caller's to delete;
// a queue gone meanwhile gives PDERR_PRINTERNOTFOUND, a context refused
// PDERR_CREATEICFAILURE. Leaves out: page ranges, copies, the setup dialog,
// hDevMode and hDevNames, hooks and templates.
//
// Implements: ChooseFont on Qt's font dialog (window-modal, run by the
// layer's loop), offering the screen's faces (CF_SCREENFONTS; without it
// CFERR_NOFONTS), only scalable ones with CF_SCALABLEONLY or CF_TTONLY, only
// fixed-pitch ones with CF_FIXEDPITCHONLY, starting from the record's LOGFONT
// with CF_INITTOLOGFONTSTRUCT. On OK the LOGFONT gets the face, a negative
// height (the characters' size in pixels at LOGPIXELSY), width 0, the weight,
// italic, with CF_EFFECTS underline and strike-out, ANSI_CHARSET and the
// pitch; iPointSize and nFontType are set. A face whose name does not fit
// the record is refused and the dialog comes again. FALSE with error 0 on
// cancel. Leaves out: printer fonts, hooks, templates, colours, styles
// (CF_USESTYLE), CF_LIMITSIZE and CF_APPLY.
#include "platform/gdi/gdi.h"
#include "platform/types.h"

using LPOFNHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAME {
    DWORD lStructSize; // 72, the record's size on the 16-bit system, or sizeof
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter; // pairs of zero-ended description and pattern, one more zero
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex; // 1 for the first pair
    LPSTR lpstrFile;    // start name on entry, the full path on return
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    UINT nFileOffset;
    UINT nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
using LPOPENFILENAME = OPENFILENAME*;

constexpr DWORD kOpenFileNameSize16 = 72;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// TRUE with the chosen path in lpstrFile; FALSE on cancel or failure, with
// the reason in CommDlgExtendedError.
BOOL GetOpenFileName(LPOPENFILENAME lpofn);
BOOL GetSaveFileName(LPOPENFILENAME lpofn);

// The extended error of the last common dialog.
DWORD CommDlgExtendedError();

using LPCFHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

struct CHOOSEFONT {
    DWORD lStructSize; // 46, the record's size on the 16-bit system, or sizeof
    HWND hwndOwner;
    HDC hDC; // the printer's, for CF_PRINTERFONTS
    LOGFONT* lpLogFont;
    int iPointSize; // in tenths of a point
    DWORD Flags;
    COLORREF rgbColors; // with CF_EFFECTS
    LPARAM lCustData;
    LPCFHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
    HINSTANCE hInstance;
    LPSTR lpszStyle; // with CF_USESTYLE
    UINT nFontType;
    int nSizeMin; // with CF_LIMITSIZE
    int nSizeMax;
};
using LPCHOOSEFONT = CHOOSEFONT*;

constexpr DWORD kChooseFontSize16 = 46;

// TRUE with the chosen font in lpLogFont; FALSE on cancel or failure, with
// the reason in CommDlgExtendedError.
BOOL ChooseFont(LPCHOOSEFONT lpcf);

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_SHOWHELP = 0x00000004;
constexpr DWORD CF_ENABLEHOOK = 0x00000008;
constexpr DWORD CF_ENABLETEMPLATE = 0x00000010;
constexpr DWORD CF_ENABLETEMPLATEHANDLE = 0x00000020;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_USESTYLE = 0x00000080;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_APPLY = 0x00000200;
constexpr DWORD CF_ANSIONLY = 0x00000400;
constexpr DWORD CF_NOVECTORFONTS = 0x00000800;
constexpr DWORD CF_NOSIMULATIONS = 0x00001000;
constexpr DWORD CF_LIMITSIZE = 0x00002000;
constexpr DWORD CF_FIXEDPITCHONLY = 0x00004000;
constexpr DWORD CF_WYSIWYG = 0x00008000;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
constexpr DWORD CF_SCALABLEONLY = 0x00020000;
constexpr DWORD CF_TTONLY = 0x00040000;
constexpr DWORD CF_NOFACESEL = 0x00080000;
constexpr DWORD CF_NOSTYLESEL = 0x00100000;
constexpr DWORD CF_NOSIZESEL = 0x00200000;

// nFontType
constexpr UINT BOLD_FONTTYPE = 0x0100;
constexpr UINT ITALIC_FONTTYPE = 0x0200;
constexpr UINT REGULAR_FONTTYPE = 0x0400;
constexpr UINT SCREEN_FONTTYPE = 0x2000;
constexpr UINT PRINTER_FONTTYPE = 0x4000;
constexpr UINT SIMULATED_FONTTYPE = 0x8000;

using LPPRINTHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);
using LPSETUPHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

struct PRINTDLG {
    DWORD lStructSize; // 52, the record's size on the 16-bit system, or sizeof
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hDC; // the printer's context on return with PD_RETURNDC
    DWORD Flags;
    UINT nFromPage;
    UINT nToPage;
    UINT nMinPage;
    UINT nMaxPage;
    UINT nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    LPPRINTHOOKPROC lpfnPrintHook;
    LPSETUPHOOKPROC lpfnSetupHook;
    LPCSTR lpPrintTemplateName;
    LPCSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
};
using LPPRINTDLG = PRINTDLG*;

constexpr DWORD kPrintDlgSize16 = 52;

// TRUE with the printer chosen (and its context in hDC with PD_RETURNDC);
// FALSE on cancel or failure, with the reason in CommDlgExtendedError.
BOOL PrintDlg(LPPRINTDLG pd);

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_NOWARNING = 0x00000080;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNIC = 0x00000200;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_SHOWHELP = 0x00000800;
constexpr DWORD PD_ENABLEPRINTHOOK = 0x00001000;
constexpr DWORD PD_ENABLESETUPHOOK = 0x00002000;
constexpr DWORD PD_ENABLEPRINTTEMPLATE = 0x00004000;
constexpr DWORD PD_ENABLESETUPTEMPLATE = 0x00008000;
constexpr DWORD PD_ENABLEPRINTTEMPLATEHANDLE = 0x00010000;
constexpr DWORD PD_ENABLESETUPTEMPLATEHANDLE = 0x00020000;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_NOTEMPLATE = 0x0003;
constexpr DWORD CDERR_NOHINSTANCE = 0x0004;
constexpr DWORD CDERR_LOADSTRFAILURE = 0x0005;
constexpr DWORD CDERR_FINDRESFAILURE = 0x0006;
constexpr DWORD CDERR_LOADRESFAILURE = 0x0007;
constexpr DWORD CDERR_LOCKRESFAILURE = 0x0008;
constexpr DWORD CDERR_MEMALLOCFAILURE = 0x0009;
constexpr DWORD CDERR_MEMLOCKFAILURE = 0x000A;
constexpr DWORD CDERR_NOHOOK = 0x000B;
constexpr DWORD PDERR_SETUPFAILURE = 0x1001;
constexpr DWORD PDERR_PARSEFAILURE = 0x1002;
constexpr DWORD PDERR_RETDEFFAILURE = 0x1003;
constexpr DWORD PDERR_LOADDRVFAILURE = 0x1004;
constexpr DWORD PDERR_GETDEVMODEFAIL = 0x1005;
constexpr DWORD PDERR_INITFAILURE = 0x1006;
constexpr DWORD PDERR_NODEVICES = 0x1007;
constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;
constexpr DWORD PDERR_DNDMMISMATCH = 0x1009;
constexpr DWORD PDERR_CREATEICFAILURE = 0x100A;
constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;
constexpr DWORD CFERR_NOFONTS = 0x2001;
constexpr DWORD CFERR_MAXLESSTHANMIN = 0x2002;
constexpr DWORD FNERR_SUBCLASSFAILURE = 0x3001;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
