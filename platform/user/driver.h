#pragma once
// The window-system driver: what the window layer's core asks of the window
// system under it. The core decides which window goes where, what it shows
// and which message follows; the driver carries it out and reports what the
// user does through host.h, already in the layer's terms. Surfaces and
// update regions pass as QImage and QRegion values; nothing else of the
// window system reaches the core. One driver is installed at a time.
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/printer/page_output.h"
#include "platform/user/message_box_rules.h"
#include "platform/user/native_controls.h"
#include "platform/user/user.h"
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <cassert>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct Resource;
}

namespace platform::user {

struct ScrollState {
    int min = 0, max = 100, pos = 0;
    bool shown = false;
};

struct MessageBoxRequest {
    HWND owner; // 0 for none
    std::string text, caption;
    BoxLayout layout;
};

// A message box on the screen. The core's loop runs until it is done.
class MessageBoxWindow {
  public:
    virtual ~MessageBoxWindow() = default;
    // Done once a button ended it or its owner took it away.
    virtual bool Done() const = 0;
    // The id of the button pressed, or the layout's escape.
    virtual int Result() const = 0;
    // Presses the button with that id; an id the box does not offer closes it
    // as Escape would.
    virtual void Press(int id) = 0;
};

// Texts in UTF-8.
struct FileDialogRequest {
    HWND owner;
    bool save;
    std::string title, directory, name;
    std::vector<std::string> filters; // "description (patterns)"
    int filterIndex;
};

// A file dialog set up and not yet shown: Show shows it; the core's loop
// runs until it is done.
class FileDialogWindow {
  public:
    virtual ~FileDialogWindow() = default;
    // The folder and filters as the dialog took them.
    virtual std::string Directory() const = 0;
    virtual std::vector<std::string> Filters() const = 0;
    virtual std::string SelectedFilter() const = 0;
    virtual void Show() = 0;
    virtual bool Done() const = 0;
    // The path chosen, or nothing after a cancel or when the owner took the
    // dialog away.
    virtual std::optional<std::string> Chosen() const = 0;
};

// A printer as the print dialog names it: a CUPS queue, or a PDF file when
// the queue is empty.
struct DialogPrinter {
    std::string queue, file;
};

// The print dialog starts at `printer`, or at the default destination.
struct PrintDialogRequest {
    HWND owner; // 0 for none
    std::optional<DialogPrinter> printer;
};

// A print dialog set up and not yet shown: Show shows it; the core's loop
// runs until it is done.
class PrintDialogWindow {
  public:
    virtual ~PrintDialogWindow() = default;
    virtual void Show() = 0;
    virtual bool Done() const = 0;
    // The printer chosen, or nothing after a cancel or when the owner took
    // the dialog away.
    virtual std::optional<DialogPrinter> Chosen() const = 0;
};

// A font as the window system's font dialog shows and gives it.
struct FontChoice {
    std::string family; // UTF-8
    int pointSize;      // in tenths of a point
    int weight;         // 400 regular, 700 bold
    bool italic, underline, strikeOut;
};

struct FontDialogRequest {
    HWND owner;
    FontChoice initial;  // an empty family: the window system's own start
    bool scalableOnly;   // faces drawn at any size only
    bool fixedPitchOnly; // faces of one width for every character only
};

// A font dialog set up and not yet shown: Show shows it; the core's loop
// runs until it is done.
class FontDialogWindow {
  public:
    virtual ~FontDialogWindow() = default;
    virtual void Show() = 0;
    virtual bool Done() const = 0;
    // The font chosen, or nothing after a cancel or when the owner took the
    // dialog away.
    virtual std::optional<FontChoice> Chosen() const = 0;
};

class Driver {
  public:
    virtual ~Driver() = default;

    // Frames. A child's rectangles are in its parent's client coordinates, a
    // top-level window's on the screen with its frame.
    virtual void CreateFrame(HWND hWnd, HWND parent, DWORD style) = 0;
    virtual void DestroyFrame(HWND hWnd) = 0;
    virtual void PlaceFrame(HWND hWnd, const QRect& outer) = 0;
    virtual QRect FrameRect(HWND hWnd) const = 0;
    virtual QSize ClientSize(HWND hWnd) const = 0;
    // Places the menu bar, the scroll bars and the client area in the frame;
    // the core hears of a new client size through host.h.
    virtual void LayOut(HWND hWnd) = 0;
    // SW_* commands; a child is only shown or hidden.
    virtual void ShowFrame(HWND hWnd, int command) = 0;
    virtual bool IsMaximized(HWND hWnd) const = 0;
    // The smallest outer size the user may give a top-level window.
    virtual void SetMinimumSize(HWND hWnd, QSize outer) = 0;
    // The screen's area for windows, the task bars left out, and its whole
    // size (empty when there is no screen).
    virtual QRect WorkArea() const = 0;
    virtual QSize ScreenSize() const = 0;
    virtual void SetTitle(HWND hWnd, const std::string& title) = 0;
    // From now on only the frame's one-pixel edge covers the parent.
    virtual void ShowEdgeOnly(HWND hWnd) = 0;
    // A table that is not a well-formed menu gives no bar.
    virtual void SetMenuBar(HWND hWnd, const MENUENTRY* entries, std::size_t count) = 0;
    // Shows the bar's item `id` as one the user can choose, or greyed.
    virtual void EnableMenuItem(HWND hWnd, UINT id, bool enabled) = 0;
    // A check mark by the bar's items of command `id`, or none.
    virtual void CheckMenuItem(HWND hWnd, UINT id, bool checked) = 0;
    virtual void SetScrollBar(HWND hWnd, int bar, const ScrollState& state) = 0;
    // Whether drops of files are offered to the core anywhere over the
    // top-level window (host.h decides which window of it takes them).
    virtual void AcceptFiles(HWND hWnd, bool accept) = 0;

    // Cursors and icons under handles the core hands out, from the images it
    // decoded (ARGB32); FALSE when the system has no such cursor.
    virtual bool MakeSystemCursor(HANDLE handle, LPCSTR id) = 0;
    virtual void MakeCursor(HANDLE handle, const QImage& image, QPoint hotSpot) = 0;
    virtual void MakeIcon(HANDLE handle, const QImage& image) = 0;
    virtual void SetClassCursor(HWND hWnd, HCURSOR cursor) = 0;
    virtual void SetIcon(HWND hWnd, HICON icon) = 0;
    // One cursor over every window (0: none shown) until EndOverrideCursor.
    virtual void OverrideCursor(HCURSOR cursor) = 0;
    virtual void EndOverrideCursor() = 0;

    // Input.
    virtual void Capture(HWND hWnd) = 0;
    virtual void Release(HWND hWnd) = 0;
    virtual void Focus(HWND hWnd) = 0;
    virtual void Activate(HWND hWnd) = 0;
    // The window whose client area lies under a screen point, or 0.
    virtual HWND WindowAt(QPoint screen) const = 0;
    virtual QPoint ToScreen(HWND hWnd, QPoint client) const = 0;
    virtual QPoint FromScreen(HWND hWnd, QPoint screen) const = 0;
    virtual QPoint PointerPosition() const = 0;
    // Milliseconds since the layer started, for message times.
    virtual DWORD Time() const = 0;

    // Puts a region of the window's surface on the screen: now, or when the
    // driver next runs its events.
    virtual void Present(HWND hWnd, const QRegion& region, bool now) = 0;
    // Handles the window system's events: until at least one was handled
    // or `timeoutMs` passed (-1: no limit), or only those already there (0).
    virtual void WaitForEvents(int timeoutMs) = 0;

    // Dialog controls shown by the window system's own widgets, laid over the
    // control's whole client area; they follow its size and take its focus.
    virtual void AttachControl(HWND control, const NativeLook& look) = 0;
    virtual void SetControlText(HWND control, const std::string& text) = 0;
    virtual void SetControlCheck(HWND control, bool checked) = 0;
    virtual void SetControlRange(HWND control, int min, int max, int pos) = 0;
    virtual void SetControlFont(HWND control, const LOGFONT& font) = 0;
    // Selects an edit field's text from `first` to `last` (-1: to the end).
    virtual void SetControlSelection(HWND control, int first, int last) = 0;
    // Whether a push button shows itself as the one Enter presses.
    virtual void SetControlDefault(HWND control, bool isDefault) = 0;
    // Whether a Shift key is held now.
    virtual bool ShiftHeld() const = 0;
    // The dialog's owner and its other windows take no input while it is shown.
    virtual void BlockOwnerInput(HWND dialog) = 0;

    // Printers: the CUPS destinations and page outputs (platform/printer).
    virtual std::optional<printer::Queue> DefaultQueue() const = 0;
    virtual std::vector<printer::Queue> Queues() const = 0;
    virtual std::unique_ptr<printer::PageOutput> OpenQueueOutput(const std::string& queue) = 0;
    virtual std::unique_ptr<printer::PageOutput> OpenPdfOutput(const std::string& path) = 0;

    virtual std::unique_ptr<MessageBoxWindow> ShowMessageBox(const MessageBoxRequest& request) = 0;
    virtual std::unique_ptr<FileDialogWindow> MakeFileDialog(const FileDialogRequest& request) = 0;

    // The desktop's clipboard, shared with every program: emptied; a picture
    // offered as image/png and image/bmp (false when it cannot be encoded);
    // the picture on it in any format the driver reads (null when none).
    virtual void ClearClipboard() = 0;
    virtual bool OfferClipboardPicture(const QImage& picture) = 0;
    virtual QImage ClipboardPicture() const = 0;

    // The help viewer, a window of its own on the program's help pages: shows
    // the page of that resource name or id, opening the viewer or bringing it
    // to the front; closes it.
    virtual void ShowHelpPage(LPCSTR page) = 0;
    virtual void CloseHelp() = 0;

    virtual std::unique_ptr<PrintDialogWindow>
    MakePrintDialog(const PrintDialogRequest& request) = 0;
    virtual std::unique_ptr<FontDialogWindow> MakeFontDialog(const FontDialogRequest& request) = 0;
};

// The installed driver, inline: every call of the layer goes through it.
inline Driver* installedDriver = nullptr;

// Installs the driver (nullptr: none); the caller keeps it alive.
inline void SetDriver(Driver* driver) {
    installedDriver = driver;
    gdi::SetScreenSizeSource(driver ? [] { return installedDriver->ScreenSize(); }
                                    : std::function<QSize()>());
}
// The installed driver; using the window layer without one is a fault.
inline Driver& driver() {
    assert(installedDriver && "the window layer is used before a driver is installed");
    return *installedDriver;
}

} // namespace platform::user
