/*
 * Wraps the driver in place at construction and installs itself instead, so the core's calls pass
 * through here on their way to it. A few calls leave a record in public containers that a test
 * reads afterwards; most are forwarded with their arguments and results unchanged. Two are
 * answered without the inner driver: the screen size, fixed by the test, and message boxes.
 * Records pile up for the life of the object unless the test clears them.
 */
#pragma once
// A driver for the core's tests: it keeps what the core decided and asked for
// (message boxes, cursor and icon images, help pages, presentations) and answers the screen's
// size itself, handing everything else to the driver it replaces. A message
// box is answered at once, as by Escape, unless an answer is pressed into it.
#include "platform/user/driver.h"
#include <map>
#include <string>
#include <utility>
#include <vector>

class RecordingDriver final : public platform::user::Driver {
  public:
    // Installed while it lives; the driver it replaces is installed again after.
    explicit RecordingDriver(QSize screen);
    // Puts back the driver found at construction, so recorders that overlap must go in the reverse
    // order of their making; otherwise a dead one could be installed again.
    ~RecordingDriver() override;
    // The installed driver is a pointer to this very object, and a copy's destructor would put the
    // old driver back too early.
    RecordingDriver(const RecordingDriver&) = delete;
    RecordingDriver& operator=(const RecordingDriver&) = delete;

    // In the order asked. These requests stop here, so the inner driver shows no box and a test
    // cannot hang on one.
    std::vector<platform::user::MessageBoxRequest> boxes;
    // Keyed by handle: a second image made for the same handle replaces the first, so this holds
    // the latest picture and not a history.
    std::map<HANDLE, std::pair<QImage, QPoint>> cursors; // image and hot spot
    std::map<HANDLE, QImage> icons;
    std::vector<std::string> helpPages; // by name, a context number as "#n"
    // One call to Present. The region is kept as an object of its own, so a test can compare it
    // after the call is over.
    struct Presentation {
        HWND hwnd;
        QRegion region;
        bool now;
    };
    // In call order with repeats kept: two requests for the same window give two entries, even
    // where their regions overlap.
    std::vector<Presentation> presentations; // as asked, before the driver joins any

    // The size given at construction, whatever the real screen is. The work area still comes from
    // the inner driver, so the two need not agree.
    QSize ScreenSize() const override { return screen_; }
    void MakeCursor(HANDLE handle, const QImage& image, QPoint hotSpot) override;
    void MakeIcon(HANDLE handle, const QImage& image) override;
    std::unique_ptr<platform::user::MessageBoxWindow>
    ShowMessageBox(const platform::user::MessageBoxRequest& request) override;
    void ShowHelpPage(LPCSTR page) override;

    // The inner driver makes the real frame. Later calls for this window must reach the same
    // driver, which is why the frame calls are all forwarded.
    void CreateFrame(HWND hWnd, HWND parent, DWORD style) override {
        inner_.CreateFrame(hWnd, parent, style);
    }
    void DestroyFrame(HWND hWnd) override { inner_.DestroyFrame(hWnd); }
    void PlaceFrame(HWND hWnd, const QRect& outer) override { inner_.PlaceFrame(hWnd, outer); }
    QRect FrameRect(HWND hWnd) const override { return inner_.FrameRect(hWnd); }
    QSize ClientSize(HWND hWnd) const override { return inner_.ClientSize(hWnd); }
    void LayOut(HWND hWnd) override { inner_.LayOut(hWnd); }
    void ShowFrame(HWND hWnd, int command) override { inner_.ShowFrame(hWnd, command); }
    bool IsMaximized(HWND hWnd) const override { return inner_.IsMaximized(hWnd); }
    void SetMinimumSize(HWND hWnd, QSize outer) override { inner_.SetMinimumSize(hWnd, outer); }
    QRect WorkArea() const override { return inner_.WorkArea(); }
    void SetTitle(HWND hWnd, const std::string& title) override { inner_.SetTitle(hWnd, title); }
    void ShowEdgeOnly(HWND hWnd) override { inner_.ShowEdgeOnly(hWnd); }
    void SetMenuBar(HWND hWnd, const MENUENTRY* entries, std::size_t count) override {
        inner_.SetMenuBar(hWnd, entries, count);
    }
    void EnableMenuItem(HWND hWnd, UINT id, bool enabled) override {
        inner_.EnableMenuItem(hWnd, id, enabled);
    }
    void CheckMenuItem(HWND hWnd, UINT id, bool checked) override {
        inner_.CheckMenuItem(hWnd, id, checked);
    }
    void SetScrollBar(HWND hWnd, int bar, const platform::user::ScrollState& state) override {
        inner_.SetScrollBar(hWnd, bar, state);
    }
    void AcceptFiles(HWND hWnd, bool accept) override { inner_.AcceptFiles(hWnd, accept); }
    // Leaves no entry in the cursor map, which holds only cursors made from an image.
    bool MakeSystemCursor(HANDLE handle, LPCSTR id) override {
        return inner_.MakeSystemCursor(handle, id);
    }
    void SetClassCursor(HWND hWnd, HCURSOR cursor) override { inner_.SetClassCursor(hWnd, cursor); }
    void SetIcon(HWND hWnd, HICON icon) override { inner_.SetIcon(hWnd, icon); }
    void OverrideCursor(HCURSOR cursor) override { inner_.OverrideCursor(cursor); }
    void EndOverrideCursor() override { inner_.EndOverrideCursor(); }
    void Capture(HWND hWnd) override { inner_.Capture(hWnd); }
    void Release(HWND hWnd) override { inner_.Release(hWnd); }
    void Focus(HWND hWnd) override { inner_.Focus(hWnd); }
    void Activate(HWND hWnd) override { inner_.Activate(hWnd); }
    // Hit tests and the conversions between client and screen points come from the inner driver's
    // real frames, not from the fixed screen size above.
    HWND WindowAt(QPoint screen) const override { return inner_.WindowAt(screen); }
    QPoint ToScreen(HWND hWnd, QPoint client) const override {
        return inner_.ToScreen(hWnd, client);
    }
    QPoint FromScreen(HWND hWnd, QPoint screen) const override {
        return inner_.FromScreen(hWnd, screen);
    }
    QPoint PointerPosition() const override { return inner_.PointerPosition(); }
    // The inner driver's clock; a test cannot set the time through this class.
    DWORD Time() const override { return inner_.Time(); }
    // Recorded before it is forwarded, so the entry is there even while the inner driver is still
    // handling the call, and calls nested in it come later in the list.
    void Present(HWND hWnd, const QRegion& region, bool now) override {
        presentations.push_back({hWnd, region, now});
        inner_.Present(hWnd, region, now);
    }
    // Waits for real in the inner driver, up to whatever it makes of the timeout; nothing here
    // cuts it short.
    void WaitForEvents(int timeoutMs) override { inner_.WaitForEvents(timeoutMs); }
    void AttachControl(HWND control, const platform::user::NativeLook& look) override {
        inner_.AttachControl(control, look);
    }
    void SetControlText(HWND control, const std::string& text) override {
        inner_.SetControlText(control, text);
    }
    void SetControlCheck(HWND control, bool checked) override {
        inner_.SetControlCheck(control, checked);
    }
    void SetControlRange(HWND control, int min, int max, int pos) override {
        inner_.SetControlRange(control, min, max, pos);
    }
    void SetControlFont(HWND control, const LOGFONT& font) override {
        inner_.SetControlFont(control, font);
    }
    void SetControlSelection(HWND control, int first, int last) override {
        inner_.SetControlSelection(control, first, last);
    }
    void SetControlDefault(HWND control, bool isDefault) override {
        inner_.SetControlDefault(control, isDefault);
    }
    bool ShiftHeld() const override { return inner_.ShiftHeld(); }
    void BlockOwnerInput(HWND dialog) override { inner_.BlockOwnerInput(dialog); }
    // Queues are those the inner driver finds, so a test that needs a certain printer must arrange
    // it there and not here.
    std::optional<platform::printer::Queue> DefaultQueue() const override {
        return inner_.DefaultQueue();
    }
    std::vector<platform::printer::Queue> Queues() const override { return inner_.Queues(); }
    // The output belongs to the caller and talks to the inner driver's queue directly, so pages
    // sent to it leave no record here.
    std::unique_ptr<platform::printer::PageOutput>
    OpenQueueOutput(const std::string& queue) override {
        return inner_.OpenQueueOutput(queue);
    }
    std::unique_ptr<platform::printer::PageOutput> OpenPdfOutput(const std::string& path) override {
        return inner_.OpenPdfOutput(path);
    }
    // Unlike a message box, this is the inner driver's own dialog and is not answered in advance;
    // a test has to drive it. The print and font dialogs below work the same way.
    std::unique_ptr<platform::user::FileDialogWindow>
    MakeFileDialog(const platform::user::FileDialogRequest& request) override {
        return inner_.MakeFileDialog(request);
    }
    // Clipboard calls reach the inner driver's clipboard, so what a test leaves there is not
    // undone when this object goes.
    void ClearClipboard() override { inner_.ClearClipboard(); }
    bool OfferClipboardPicture(const QImage& picture) override {
        return inner_.OfferClipboardPicture(picture);
    }
    QImage ClipboardPicture() const override { return inner_.ClipboardPicture(); }
    // Not recorded: the list of help pages shows what was opened, not whether help was closed
    // again.
    void CloseHelp() override { inner_.CloseHelp(); }
    std::unique_ptr<platform::user::PrintDialogWindow>
    MakePrintDialog(const platform::user::PrintDialogRequest& request) override {
        return inner_.MakePrintDialog(request);
    }
    std::unique_ptr<platform::user::FontDialogWindow>
    MakeFontDialog(const platform::user::FontDialogRequest& request) override {
        return inner_.MakeFontDialog(request);
    }

  private:
    // Not owned. The replaced driver must outlive this object, since calls are forwarded to it
    // throughout and the destructor installs it again.
    platform::user::Driver& inner_;
    QSize screen_;
};
