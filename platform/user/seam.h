#pragma once
// Test seam of the window layer: run the queue until nothing waits, answer
// the next message box or file dialog, give input as a user would (through
// Qt's window-system events, so modality holds), read a window's surface.
// A box or dialog that no answer waits for stays open for the user. Only tests
// and benchmarks link it (library platform_seam, on the Qt driver).
#include "platform/types.h"
#include "platform/user/shown.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::seam {

using DialogFont = user::FontInDialog;
using user::ShownFileDialog;
using user::ShownFontDialog;
using user::ShownMessageBox;

// Dispatches sends, posted messages, due timers and paints and lets Qt run,
// until none of them is left. A quit message ends it; TakeQuit tells its code.
void PumpUntilIdle();
std::optional<int> TakeQuit();

// The next message box is answered with this button id (IDOK, IDCANCEL ...).
void AnswerNextMessageBox(int buttonId);
const std::vector<ShownMessageBox>& MessageBoxesShown();
// Presses a button of the innermost message box open now (from a window
// procedure that its loop runs); FALSE when none is open.
BOOL AnswerOpenMessageBox(int buttonId);

// The next file dialog chooses this path, or is cancelled. The path is
// chosen with the record's filter at place `filter` (1 for the first), or
// with the one the dialog shows for 0.
void AnswerNextFileDialog(const std::string& path, int filter = 0);
void CancelNextFileDialog();
const std::vector<ShownFileDialog>& FileDialogsShown();

// The next print dialog chooses this CUPS queue, or printing to this PDF
// file, or is cancelled.
void AnswerNextPrintDialogWithQueue(const std::string& queue);
void AnswerNextPrintDialogWithFile(const std::string& path);
void CancelNextPrintDialog();
// The next font dialog chooses this font, or is cancelled.
void AnswerNextFontDialog(const DialogFont& font);
void CancelNextFontDialog();
const std::vector<ShownFontDialog>& FontDialogsShown();

void ForgetShownDialogs();
// Forgets the answers given for boxes and dialogs that did not come, so that
// one test's spare answer does not answer the next test's box.
void DropUnusedAnswers();

// Mouse input at a client point of a window; the buttons stay held between
// MouseDown and MouseUp, as do the modifiers given.
enum class Button { Left, Right, Middle };
constexpr unsigned kShift = 1, kControl = 2, kAlt = 4;
void MouseDown(HWND hWnd, int x, int y, Button button = Button::Left, unsigned modifiers = 0);
void MouseUp(HWND hWnd, int x, int y, Button button = Button::Left, unsigned modifiers = 0);
void MouseMove(HWND hWnd, int x, int y, unsigned modifiers = 0);
void Click(HWND hWnd, int x, int y, Button button = Button::Left, unsigned modifiers = 0);
// A key press and release in the window's top-level window, by virtual-key
// code ('A' to 'Z', '0' to '9', or a VK_ value).
void Key(HWND hWnd, WORD virtualKey, unsigned modifiers = 0);
// The user asks the window manager to close a top-level window (its close
// button, Alt+F4 on most desktops).
void RequestClose(HWND hWnd);

// The wheel turned over a client point of a window by `turn` 120ths of a
// notch, away from the user (negative: towards), with the modifiers held.
void Wheel(HWND hWnd, int x, int y, int turn, unsigned modifiers = 0);

// Chooses a menu item of a window's menu bar; FALSE when it has none with that id.
BOOL ChooseMenuItem(HWND hWnd, UINT id);

// The user's actions on a window scroll bar (SB_HORZ, SB_VERT).
enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, Top, Bottom };
void Scroll(HWND hWnd, int bar, ScrollAction action);
// Drags the thumb through the positions and lets it go at the last one.
void DragThumb(HWND hWnd, int bar, const std::vector<int>& positions);

// The windows the program made, as a user sees them on the screen: the
// shown top-level windows that `owner` owns, and the children of a window.
std::vector<HWND> ShownWindowsOwnedBy(HWND owner);
std::vector<HWND> ChildWindows(HWND parent);

// Timers set from now on fire `divisor` times sooner than asked, so that a
// test need not wait out a program's long periods; 1 restores them.
void ShortenTimers(int divisor);

// A window's client area as the program drew it: 0x00RRGGBB per pixel.
struct Surface {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
Surface ReadSurface(HWND hWnd);
// The client area as the window shows it on a screen whose pixels are
// `scale` times smaller: width x scale by height x scale pixels.
Surface ReadPresented(HWND hWnd, int scale);
// How often Qt has put the window's surface on the screen so far.
int PresentCount(HWND hWnd);

// The desktop's clipboard as another program sees it. It holds the clipboard
// open: OpenClipboard fails for every window of ours until it lets go.
void HoldClipboardElsewhere(bool held);
// It puts these bytes on the clipboard under one type; an empty type empties it.
void PutOnClipboard(const std::string& mimeType, const std::string& bytes);
// It puts a picture there, encoded in a format Qt writes ("PNG", "BMP",
// "JPEG" ...) under the type image/<format in lower case>.
void PutPictureOnClipboard(const Surface& picture, const std::string& format);
// What it reads as a picture under that type; width 0 when there is none.
Surface ClipboardPicture(const std::string& mimeType);

// The title of the help page on show, empty when the help viewer is closed.
std::string HelpShown();
// The user follows a link of the page on show (an href as the page writes it);
// FALSE when the viewer is closed.
BOOL FollowHelpLink(const std::string& href);
// The user closes the help viewer.
void CloseHelpWindow();

// While set, `hook` runs after each release of a window context (GetDC),
// standing in for the work a program does between two drawings; an empty
// function ends it.
void AfterContextRelease(std::function<void(HWND)> hook);
// While set, `hook` runs each time a window's surface has been put on the
// screen, when ReadSurface gives what the screen shows; an empty function
// ends it.
void AfterPresentation(std::function<void(HWND)> hook);

} // namespace platform::seam
