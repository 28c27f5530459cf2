#pragma once
// Every program-wide variable, with the width the program gives it: short for
// its 16-bit integers, DWORD for 32-bit codes, float for 32-bit floats; the
// overflow and truncation of these widths are part of the behaviour.
// The variables are inline so that every subsystem that shares them links
// without the shell. WINMAIN sets the start values; the others start at 0.
#include "generator/random.h"
#include "platform/win16.h"

class MainWindow;
class ChildWindow;

// The edit window's view state.
constexpr short VIEW_DEPTH = 0;    // the depth canvas is shown and edited
constexpr short VIEW_GENERATE = 1; // the stereogram is computed at the next paint
constexpr short VIEW_STEREO = 2;   // the stereogram is shown
constexpr short VIEW_RESHOW = 3;   // the stored stereogram is shown at the next paint

// The printer's page information.
struct PRINFO {
    short pagewidth;
    short pageheight;
    short xdpi;
    short ydpi;
};

// Window objects and start-up.
inline MainWindow* MainWnd = nullptr;
inline ChildWindow* ChldWnd = nullptr;
inline HINSTANCE hInst = 0;
inline HWND hIntroDlg = 0;
inline FARPROC introprc = nullptr;
inline HWND hWndProgress = 0;
inline HWND hWndLive = 0; // the live stereogram beside the main window, once it was shown

// Bitmaps and palettes.
inline HBITMAP hArrow = 0, hArrow1 = 0, hOval = 0, hBox = 0, hPoly = 0, hText = 0, hCross = 0;
inline HBITMAP bmpout = 0;  // the stereogram, 640 x 480, 1 bit
inline HBITMAP bmptmp = 0;  // the depth canvas, 640 x 480, 8 bits, pixel = grey = height
inline HBITMAP bmptxt = 0;  // the floating image being placed
inline HPALETTE bwpal = 0;  // 256 greys
inline HPALETTE rdspal = 0; // black and white

// Main-window geometry: the gauges' arrow columns and the tool palette.
inline RECT rectArrow{}, rectArrow1{}, rectOval{}, rectBox{}, rectPoly{}, rectText{}, rectCross{},
    ButtonRect{};

// Height gauges.
inline short ary = 0, ary1 = 0;       // top and base height level, 0 to 255
inline short oldary = 0, oldary1 = 0; // levels at which the arrows were last painted
inline short buttondown = 0;          // gauge being dragged: 0 none, 1 right (ary), 2 left (ary1)

// Tool palette: the raster operation of each button, SRCINVERT for the current tool.
inline DWORD hitoval = 0, hitbox = 0, hitpoly = 0, hittext = 0, hitcross = 0;

// Status line.
inline char StatusString[100] = "";
inline RECT StatusRect{};

// Gestures of the edit window.
inline RECT CutRect{};
inline short markx = 0, marky = 0;
inline short edgex = 0, edgey = 0;
inline short oldx = 0, oldy = 0;
inline short pnum = 0;
inline POINT last[50] = {};
inline RECT rectFill{};
inline short object = 0;
inline short drawcenter = 0;
inline signed char drawtext = 0;
inline char TextString[80] = "";
inline short pastebmp = 0;
// 1 from a gesture ended by a command while its button is still held until
// that button's release: the rest of its drag draws nothing.
inline short gestureEnded = 0;

// Edit window view.
inline short start = 0;
inline short firsttime = VIEW_DEPTH;
inline short resize = 0;
inline short relx = 0, rely = 0;

// The progress bar's percentage drawn last; changed only by a drawing update.
inline short lastpercent = 0;

// The one random generator, shared by the synthesis and the Options preview.
inline Random rdsRandom;

// Drawing and generator settings.
inline short step = 0;
inline short angle = 0;
inline short FarorX = 0; // 103 cross-eyed, 104 far-eyed: the ids of the Options radio buttons
inline short dot_density = 0;
inline short offset = 0;
inline short show_focaldots = 0;
inline short bmpx = 0, bmpy = 0;

// Printing settings and state.
inline float pr_xscale = 0, pr_yscale = 0;
inline short pr_aspect = 0;
inline short pr_fullscreen = 0;
inline PRINFO prinfo{};
inline short bAbort = 0;
inline HWND hDlgAbort = 0;
inline const char szPrintDlg[] = "Printing";
inline char gszDevice[50] = "";
inline char gszOutput[50] = "";

// Working state of the Options and print-setup dialogs.
// tmpchecked: the viewing mode the open Options dialog shows, 0 while it is closed.
inline short tmpangle = 0, tmpstep = 0, tmpchecked = 0;
inline HRGN RgnDotDens = 0, RgnDotDist = 0;
inline RECT DotDistRect{}, DotDensRect{}; // the previews, in preview units
inline short first = 0;
inline HRGN RgnPrint = 0;
inline RECT PrintRect{}; // the page preview's corner, in preview units

// The common dialogs: the records, the filter text, the shared file-name
// buffer and the initial directory, each with room for a whole Linux path.
constexpr int kPathBufferSize = 4096;
inline char szFilter[121] = {};
inline char szFileName[kPathBufferSize] = "";
inline char szDirName[kPathBufferSize] = "";
inline OPENFILENAME ofn{}, ofn1{};
inline LOGFONT lf{};
inline CHOOSEFONT cf{};
inline PRINTDLG pd{};

// Work not yet in a file, 1 from a change until it is saved or replaced by an
// opened picture; "Exit", closing the window, "New" and "Open..." ask first.
// The canvas's history (editor/history.h) sets depthChanged at each step, at
// "Undo" and "Redo": 0 in the state last saved or opened, or just made new.
inline short depthChanged = 0;  // the depth canvas: a commit, a placed paste, "Cut"
inline short stereoChanged = 0; // the stereogram: each one made

// Has the live stereogram made again from the depth and the options as they
// are now, both parameters 0; a hidden one ignores it.
constexpr UINT WM_REMAKELIVE = 310;
// Called after each change the live stereogram shows: a paint of the edit
// window, an option changed.
inline void RemakeLiveStereogram() {
    if (hWndLive) SendMessage(hWndLive, WM_REMAKELIVE, 0, 0);
}

// The caption of the error message boxes: never filled.
inline char szAppName[20] = "";

// Returns every variable above to the value it has when the program is
// loaded, before WINMAIN runs; the tests start the program more than once in
// one process.
void ClearSharedVariables();
