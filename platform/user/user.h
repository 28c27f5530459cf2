#pragma once
// Windows, messages, painting, input, timers, scroll bars, menus, message boxes.
//
// Implements: window classes with extra bytes, windows hosted by the driver's
// frames (top-level windows as the window system's windows, child windows
// inside their parents, every one with a backing surface of its client area),
// the message queue with posted messages first, then due timers, then paints;
// update regions, BeginPaint with erasing by the class brush, GetDC whose
// drawing shows while the program keeps the thread, at most about once a
// display frame and always before control returns to the loop; mouse
// messages to the window under the pointer (children first) or the capture,
// key messages with MK_* flags, capture, cursors, focus; the smallest size a
// top-level window may be given by the user (WM_GETMINMAXINFO); the scroll bars of
// WS_HSCROLL/WS_VSCROLL windows; the class menu as a menu bar from a resource
// table; MessageBox and the custom-control library's BWCCMessageBox, run by
// the layer's own nested loop; greyed and disabled menu items, which the
// user cannot choose (MF_GRAYED in the table, EnableMenuItem), and their check
// marks (CheckMenuItem); window texts
// (WM_SETTEXT, WM_GETTEXT); the system class "STATIC", without class background, with left or
// centred text and the black frame, whose inside shows its parent's drawing; WM_ENDSESSION to every
// top-level window when the process is told to end (SIGTERM, SIGHUP) or loses its display, just
// before it ends. Differs: a scroll range of min = max disables the bar instead of hiding it, so
// that setting the same range at every paint never resizes the client area. Leaves out: dialog
// templates and the other controls, the other "STATIC" styles, the clipboard, the help viewer,
// window-procedure subclassing, negative GetWindowLong indexes, menu calls
// besides GetMenu, EnableMenuItem and CheckMenuItem by command (accelerators,
// items by position), double clicks (no class asks for them).
#include "platform/kernel/resource.h"
#include "platform/types.h"

// The program's entry point, called once by the process entry of the layer;
// its result is the exit status.
int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// ---- Messages (published numbers) ----
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C; // lParam the text
constexpr UINT WM_GETTEXT = 0x000D; // wParam the buffer size, lParam the buffer
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_ENDSESSION = 0x0016; // wParam TRUE: the session, and the program, end now
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_USER = 0x0400;

// Hit-test codes that non-client presses carry in wParam.
constexpr WPARAM HTCLIENT = 1;
constexpr WPARAM HTCAPTION = 2;
constexpr WPARAM HTMENU = 5;
constexpr WPARAM HTHSCROLL = 6;
constexpr WPARAM HTVSCROLL = 7;

// Mouse-message wParam flags.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// WM_SIZE wParam.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// ---- Records ----
using WNDPROCPTR = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROCPTR = void (*)(HWND, UINT, UINT, DWORD);

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

struct WNDCLASS {
    UINT style;
    WNDPROCPTR lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground; // a brush, or a system colour index + 1
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
using LPWNDCLASS = WNDCLASS*;

// WM_CREATE's and WM_NCCREATE's lParam points at this record.
struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy, cx, y, x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase; // TRUE when the window procedure still has to erase
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// WM_WINDOWPOSCHANGING's lParam points at this record.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x, y, cx, cy;
    UINT flags;
};
using LPWINDOWPOS = WINDOWPOS*;

// WM_GETMINMAXINFO's lParam points at this record, sent as a top-level window
// is shown; outer sizes in pixels. Only ptMinTrackSize, the smallest size the
// user may give the window, is used.
struct MINMAXINFO {
    POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};
using LPMINMAXINFO = MINMAXINFO*;

// ---- Window styles ----
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr int CW_USEDEFAULT = -32768; // 0x8000 as a 16-bit number

// ---- ShowWindow commands ----
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// ---- System colours (a class background may be index + 1) ----
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;

// ---- Classes and windows ----
// 0 when the class name is taken or the record is unusable.
BOOL RegisterClass(const WNDCLASS* lpWndClass);
// Sends WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE (its lParam the CREATESTRUCT
// whose first field is lpParam), then WM_SIZE and WM_MOVE; 0 when the class is
// unknown, the parent stale, or WM_NCCREATE (FALSE) or WM_CREATE (-1) refuse.
HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth,
                  int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
BOOL DestroyWindow(HWND hWnd); // children first; WM_DESTROY then WM_NCDESTROY
BOOL IsWindow(HWND hWnd);
HWND GetParent(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
// Outer size; a child's place in its parent's client area, a top-level
// window's on the screen. Nothing changes, nothing is repainted, when the
// place and size stay.
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
void GetClientRect(HWND hWnd, LPRECT lpRect);
void GetWindowRect(HWND hWnd, LPRECT lpRect);
void ScreenToClient(HWND hWnd, LPPOINT lpPoint);
void ClientToScreen(HWND hWnd, LPPOINT lpPoint);
// Index 0 .. cbWndExtra - 4 of the window's extra bytes; 0 when out of range.
LONG GetWindowLong(HWND hWnd, int nIndex);
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong);
LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The title of a top-level window, the text of a control. GetWindowText
// copies at most nMaxCount - 1 characters and a zero; it returns how many.
void SetWindowText(HWND hWnd, LPCSTR lpString);
int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);

// ---- The system class "STATIC" ----
// Text in the system font and the window text colour over the class
// background (the window colour), repainted at once when the text changes.
// SS_BLACKFRAME draws a one-pixel frame in the window-frame colour and covers
// nothing inside it: the parent's drawing, also through GetDC, shows there.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_BLACKFRAME = 0x0007;

// ---- Messages ----
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// Posted messages first, then a due WM_TIMER, then WM_PAINT for a window with
// a non-empty update region, else waits. 0 for WM_QUIT (wParam the exit code).
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DispatchMessage(const MSG* lpMsg);
BOOL TranslateMessage(const MSG* lpMsg); // WM_KEYDOWN of a character posts WM_CHAR
void PostQuitMessage(int nExitCode);

// ---- Painting ----
// A null rectangle means the whole client area; parts outside it are ignored.
void InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
void InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
void ValidateRect(HWND hWnd, const RECT* lpRect);
void UpdateWindow(HWND hWnd); // sends WM_PAINT now when the update region is not empty
// Clips to the update region, erases (WM_ERASEBKGND) when an erasing
// invalidation is pending, validates; rcPaint is the region's bounding box.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
void EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
// Window 0 is the screen. A window's context gathers what it draws and
// ReleaseDC shows it all in one repaint, unless the screen was given drawing
// less than a display frame ago: then it shows at the next such release, or
// at the end of the paint or loop turn that drew it; what a context still
// held has drawn shows when the loop lets the driver run.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);

// ---- Input, capture, cursors, focus ----
HWND SetCapture(HWND hWnd);
void ReleaseCapture(); // harmless without capture
HWND GetCapture();
HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();

// System cursors, loaded with instance 0.
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCE(32515);
inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);

// The program's cursors and icons come from the resource registry
// (ResourceType::Cursor, ResourceType::Icon): a packed DIB in the cursor image
// layout, biHeight twice the image's height, the colour rows then the 1-bit
// transparency mask rows (mask 1 and colour 0: transparent).
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName);
// Shown until the pointer next moves over a window without capture (the
// class cursor comes back then); returns the previous cursor.
HCURSOR SetCursor(HCURSOR hCursor);

// ---- Timers ----
// WM_TIMER comes through the queue; with a callback, DispatchMessage calls it.
UINT SetTimer(HWND hWnd, UINT nIDEvent, UINT uElapse, TIMERPROCPTR lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT uIDEvent);

// ---- Scroll bars of WS_HSCROLL / WS_VSCROLL windows ----
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINELEFT = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_LINERIGHT = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGELEFT = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_PAGERIGHT = 3;
constexpr WPARAM SB_THUMBPOSITION = 4; // lParam low word: the position, on release
constexpr WPARAM SB_THUMBTRACK = 5;    // while the thumb is dragged
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_LEFT = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_RIGHT = 7;
constexpr WPARAM SB_ENDSCROLL = 8;

// Range and position change only the bar; a call that changes nothing
// invalidates nothing. Showing or hiding a bar resizes the client area.
void SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw); // clamps the thumb; old position
int GetScrollPos(HWND hWnd, int nBar);
void ShowScrollBar(HWND hWnd, int wBar, BOOL bShow);

// ---- Menus ----
// A menu resource (ResourceType::Menu) is a flat array of MENUENTRY; its size
// in bytes is the resource's size. An entry with MF_POPUP opens a pop-up named
// by its text, the entries up to the matching MF_END entry are its items;
// MF_SEPARATOR is a separator line; any other entry is an item that sends
// WM_COMMAND with its id to the window. MF_HELP on a pop-up of the bar puts it
// at the right end.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_END = 0x0080;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_HELP = 0x4000;

struct MENUENTRY {
    UINT flags;
    UINT id;
    LPCSTR text;
};

// The menu bar of a top-level window, 0 for a window without one.
HMENU GetMenu(HWND hWnd);
// Makes item `uIDEnableItem` MF_ENABLED, MF_GRAYED or MF_DISABLED (with
// MF_BYCOMMAND); a greyed or disabled item sends nothing. The item's state
// before, or -1 for an item the menu does not hold or MF_BYPOSITION.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
// Puts a check mark by the item of command id `uIDCheckItem` (MF_CHECKED) or
// takes it away (MF_UNCHECKED); MF_BYCOMMAND only. The item's state before,
// or -1 for a bad menu, an id not in it or MF_BYPOSITION.
BOOL CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);

// ---- Message boxes ----
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Modal, with the style's buttons and icon; paints and timers go on while it
// is open. An empty caption stays empty. Returns the id of the button pressed.
int MessageBox(HWND hWndParent, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
// The custom-control library's message box: the same contract.
int BWCCMessageBox(HWND hWndParent, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
