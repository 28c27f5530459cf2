/*
 * Carries out the window layer's calls on Qt widgets, with window handles as keys. CreateFrame
 * stores a WindowFrame in frames_, and calls such as PlaceFrame and ShowFrame find it there
 * through FrameOf and do nothing when there is none. Cursors and icons wait in images_ under their
 * own handles until a window or the override cursor uses them. WaitForEvents makes a due capture
 * real, lets Qt deliver events, then carries out deferred deletions.
 */
#pragma once
// The Qt driver of the window layer: frames of QWidgets, Qt's event loop,
// cursors, message boxes, file and font dialogs.
#include "platform/qt/pointer_watch.h"
#include "platform/user/driver.h"
#include <QCursor>
#include <QElapsedTimer>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <map>
#include <set>
#include <variant>
#include <vector>

namespace platform::qt {

class WindowFrame;

class QtDriver final : public user::Driver {
  public:
    // One driver at a time: the constructor asserts it and sets the pointer that the free FrameOf
    // reads, which answers nullptr without a driver.
    QtDriver();
    ~QtDriver() override;

    void CreateFrame(HWND hWnd, HWND parent, DWORD style) override;
    void DestroyFrame(HWND hWnd) override;
    // For a top-level window outer includes the window system's frame, so its margins come off
    // first: with margins of 10 by 30, an outer size of 400 by 300 makes the widget 390 by 270.
    void PlaceFrame(HWND hWnd, const QRect& outer) override;
    QRect FrameRect(HWND hWnd) const override;
    QSize ClientSize(HWND hWnd) const override;
    void LayOut(HWND hWnd) override;
    void ShowFrame(HWND hWnd, int command) override;
    bool IsMaximized(HWND hWnd) const override;
    void SetMinimumSize(HWND hWnd, QSize outer) override;
    QRect WorkArea() const override;
    QSize ScreenSize() const override;
    void SetTitle(HWND hWnd, const std::string& title) override;
    void ShowEdgeOnly(HWND hWnd) override;
    void SetMenuBar(HWND hWnd, const MENUENTRY* entries, std::size_t count) override;
    void EnableMenuItem(HWND hWnd, UINT id, bool enabled) override;
    void CheckMenuItem(HWND hWnd, UINT id, bool checked) override;
    void SetScrollBar(HWND hWnd, int bar, const user::ScrollState& state) override;
    void AcceptFiles(HWND hWnd, bool accept) override;

    bool MakeSystemCursor(HANDLE handle, LPCSTR id) override;
    void MakeCursor(HANDLE handle, const QImage& image, QPoint hotSpot) override;
    void MakeIcon(HANDLE handle, const QImage& image) override;
    void SetClassCursor(HWND hWnd, HCURSOR cursor) override;
    void SetIcon(HWND hWnd, HICON icon) override;
    // A null cursor hides the pointer. Repeated calls replace the one override on Qt's stack, so a
    // single EndOverrideCursor undoes them all.
    void OverrideCursor(HCURSOR cursor) override;
    void EndOverrideCursor() override;

    void Capture(HWND hWnd) override;
    void Release(HWND hWnd) override;
    void Focus(HWND hWnd) override;
    void Activate(HWND hWnd) override;
    HWND WindowAt(QPoint screen) const override;
    QPoint ToScreen(HWND hWnd, QPoint client) const override;
    QPoint FromScreen(HWND hWnd, QPoint screen) const override;
    QPoint PointerPosition() const override;
    DWORD Time() const override;

    void Present(HWND hWnd, const QRegion& region, bool now) override;
    // A timeout of zero handles what is pending and returns, a positive one also starts wake_ so
    // that the wait ends in time, and a negative one waits for an event without limit.
    void WaitForEvents(int timeoutMs) override;

    void AttachControl(HWND control, const user::NativeLook& look) override;
    void SetControlText(HWND control, const std::string& text) override;
    void SetControlCheck(HWND control, bool checked) override;
    void SetControlRange(HWND control, int min, int max, int pos) override;
    void SetControlFont(HWND control, const LOGFONT& font) override;
    void SetControlSelection(HWND control, int first, int last) override;
    void SetControlDefault(HWND control, bool isDefault) override;
    bool ShiftHeld() const override;
    void BlockOwnerInput(HWND dialog) override;

    std::optional<printer::Queue> DefaultQueue() const override;
    std::vector<printer::Queue> Queues() const override;
    std::unique_ptr<printer::PageOutput> OpenQueueOutput(const std::string& queue) override;
    std::unique_ptr<printer::PageOutput> OpenPdfOutput(const std::string& path) override;

    std::unique_ptr<user::MessageBoxWindow>
    ShowMessageBox(const user::MessageBoxRequest& request) override;
    std::unique_ptr<user::FileDialogWindow>
    MakeFileDialog(const user::FileDialogRequest& request) override;
    std::unique_ptr<user::PrintDialogWindow>
    MakePrintDialog(const user::PrintDialogRequest& request) override;

    void ClearClipboard() override;
    bool OfferClipboardPicture(const QImage& picture) override;
    QImage ClipboardPicture() const override;

    void ShowHelpPage(LPCSTR page) override;
    void CloseHelp() override;
    std::unique_ptr<user::FontDialogWindow>
    MakeFontDialog(const user::FontDialogRequest& request) override;

    WindowFrame* FrameOf(HWND hWnd) const;

  private:
    void GrabForCapture();                  // asks the server for the capture still due
    QCursor CursorOf(HCURSOR cursor) const; // the arrow for a bad handle
    QIcon IconOf(HICON icon) const;         // a null icon for a bad handle

    // Indexed by handle from kWindowFirst: a frame is found in one step.
    static constexpr std::size_t kFrameChunk = 64;
    // Slot 70 grows the vector to (70 / 64 + 1) * 64 = 128 entries. A QPointer turns null when Qt
    // deletes a child frame with its parent, so the old handle finds nothing.
    std::vector<QPointer<WindowFrame>> frames_;
    std::map<HANDLE, std::variant<QCursor, QIcon>> images_;
    // While a handle is here PlaceFrame maximises the window again after placing it; ShowFrame and
    // DestroyFrame take the handle out.
    std::set<HWND> maximizeAtShow_; // made maximised (WS_MAXIMIZE) and not shown yet
    bool overriding_ = false;
    HWND captureDue_ = 0; // captured, and not yet grabbed on the server
    QElapsedTimer clock_;
    QTimer wake_; // ends a wait for events at the next timer's expiry
    PointerWatch pointer_;
};

// The frame of a window, or nullptr.
WindowFrame* FrameOf(HWND hWnd);

} // namespace platform::qt
