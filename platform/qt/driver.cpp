#include "platform/qt/driver.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/window_frame.h"
#include "platform/qt/window_title.h"
#include "platform/user/host.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QSignalBlocker>
#include <QWindow>
#include <algorithm>
#include <cassert>
#include <utility>

namespace platform::qt {
namespace {

// The one live driver, through which the free FrameOf works; set by the constructor and cleared
// last in the destructor, so that frames can still be looked up while they are being deleted.
QtDriver* g_driver = nullptr;

// Compares the pointers themselves, not text. BitmapCursor is no system shape here and serves as
// the answer for an unknown id.
Qt::CursorShape SystemShape(LPCSTR id) {
    struct Row {
        LPCSTR id;
        Qt::CursorShape shape;
    };
    const Row rows[] = {{IDC_ARROW, Qt::ArrowCursor},
                        {IDC_IBEAM, Qt::IBeamCursor},
                        {IDC_WAIT, Qt::WaitCursor},
                        {IDC_CROSS, Qt::CrossCursor}};
    for (const Row& row : rows)
        if (row.id == id) return row.shape;
    return Qt::BitmapCursor;
}

// Asks the window manager to maximise and takes the screen's work area itself
// as well, so that the window is maximised also where no window manager
// answers (a bare X server). The state goes first: Qt keeps the size before
// it as the one to restore. The client leaves room for the frame the window
// system has told of, where it would put the window itself, so that the
// window is not laid out again when it does.
void Maximize(WindowFrame& frame) {
    frame.setWindowState((frame.windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                         Qt::WindowMaximized);
    // the window system's window tells the frame it puts around it
    const QWindow* window = frame.systemWindow();
    if (const QScreen* screen = frame.screen(); screen && window)
        frame.setGeometry(screen->availableGeometry().marginsRemoved(window->frameMargins()));
}

void ShowMaximized(WindowFrame& frame) {
    Maximize(frame);
    frame.show();
}

} // namespace

QtDriver::QtDriver() {
    assert(!g_driver && "a second Qt driver");
    g_driver = this;
    clock_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer); // the coarse default fires up to 5% early
}

QtDriver::~QtDriver() {
    // Deleting a frame also deletes the frames parented to it. Their pointers turn null at once,
    // so reaching them later in the loop deletes nothing twice.
    for (QPointer<WindowFrame>& frame : frames_)
        delete frame.data();
    g_driver = nullptr;
}

WindowFrame* QtDriver::FrameOf(HWND h) const {
    if (h < kWindowFirst || h > kWindowLast) return nullptr;
    const std::size_t slot = static_cast<std::size_t>(h - kWindowFirst);
    return slot < frames_.size() ? frames_[slot].data() : nullptr;
}

// Answers nullptr before a driver exists and after it is gone, so callers need no check of their
// own.
WindowFrame* FrameOf(HWND h) {
    return g_driver ? g_driver->FrameOf(h) : nullptr;
}

void QtDriver::CreateFrame(HWND h, HWND parent, DWORD style) {
    QWidget* host = nullptr;
    if (WindowFrame* p = FrameOf(parent)) {
        // A child lives in its parent's client area; an owned window stays
        // above its owner.
        host = (style & WS_CHILD) ? static_cast<QWidget*>(p->client()) : p->window();
    }
    assert(h >= kWindowFirst && h <= kWindowLast && "a frame for a handle that is no window's");
    auto* frame = new WindowFrame(h, style, host);
    frame->setVisible(false);
    // The core gives window handles out in turn from the first, so the slots
    // come a chunk at a time as they are reached.
    const std::size_t slot = static_cast<std::size_t>(h - kWindowFirst);
    if (slot >= frames_.size()) frames_.resize((slot / kFrameChunk + 1) * kFrameChunk);
    frames_[slot] = frame;
    if (!(style & WS_CHILD) && (style & WS_MAXIMIZE)) maximizeAtShow_.insert(h);
}

void QtDriver::DestroyFrame(HWND h) {
    maximizeAtShow_.erase(h);
    delete FrameOf(h); // its slot, a QPointer, empties itself
}

void QtDriver::PlaceFrame(HWND h, const QRect& outer) {
    WindowFrame* frame = FrameOf(h);
    if (!frame) return;
    if (!frame->isWindow()) {
        frame->setGeometry(outer);
        return;
    }
    const QSize margins = frame->frameGeometry().size() - frame->size();
    frame->move(outer.topLeft());
    if (frame->sizable())
        frame->resize(outer.size() - margins);
    else
        frame->setFixedSize(outer.size() - margins);
    // A window made maximised is laid out at the size it is shown at; the place given is
    // where it restores to.
    if (maximizeAtShow_.contains(h)) Maximize(*frame);
}

QRect QtDriver::FrameRect(HWND h) const {
    const WindowFrame* frame = FrameOf(h);
    if (!frame) return {};
    return frame->isWindow() ? frame->frameGeometry() : frame->geometry();
}

QSize QtDriver::ClientSize(HWND h) const {
    const WindowFrame* frame = FrameOf(h);
    return frame ? frame->client()->size() : QSize();
}

void QtDriver::LayOut(HWND h) {
    if (WindowFrame* frame = FrameOf(h)) frame->layoutParts();
}

void QtDriver::ShowFrame(HWND h, int command) {
    WindowFrame* frame = FrameOf(h);
    if (!frame) return;
    if (!frame->isWindow()) {
        frame->setVisible(command != SW_HIDE);
        return;
    }
    maximizeAtShow_.erase(h);
    switch (command) {
    case SW_HIDE:
        frame->hide();
        break;
    case SW_SHOWMAXIMIZED:
        ShowMaximized(*frame);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        frame->showMinimized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        frame->showNormal();
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        // the window manager is asked to leave the keyboard where it is
        frame->setAttribute(Qt::WA_ShowWithoutActivating, true);
        frame->show();
        frame->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    default:
        frame->show();
        break;
    }
}

// Qt drops a widget's maximised state when its geometry is set, as Maximize does, until the
// window system tells the state again; the widget's window keeps the state asked of it.
bool QtDriver::IsMaximized(HWND h) const {
    const WindowFrame* frame = FrameOf(h);
    if (!frame) return false;
    const QWindow* window = frame->windowHandle();
    return frame->isMaximized() || (window && (window->windowStates() & Qt::WindowMaximized));
}

void QtDriver::SetMinimumSize(HWND h, QSize outer) {
    WindowFrame* frame = FrameOf(h);
    if (!frame || !frame->sizable()) return;
    const QSize margins = frame->frameGeometry().size() - frame->size();
    frame->setWindowMinimum((outer - margins).expandedTo(QSize(0, 0)));
}

QRect QtDriver::WorkArea() const {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QSize QtDriver::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

void QtDriver::SetTitle(HWND h, const std::string& title) {
    if (WindowFrame* frame = FrameOf(h)) frame->setWindowTitle(WindowTitle(title.c_str()));
}

void QtDriver::ShowEdgeOnly(HWND h) {
    if (WindowFrame* frame = FrameOf(h)) frame->showEdgeOnly();
}

void QtDriver::SetMenuBar(HWND h, const MENUENTRY* entries, std::size_t count) {
    WindowFrame* frame = FrameOf(h);
    if (!frame) return;
    QMenuBar* bar =
        BuildMenuBar(entries, count, frame, [h](UINT id) { user::OnMenuCommand(h, id); });
    if (!bar) return;
    ReportShortcutKeys(bar, h);
    frame->setMenuBar(bar);
}

void QtDriver::EnableMenuItem(HWND h, UINT id, bool enabled) {
    WindowFrame* frame = FrameOf(h);
    if (frame && frame->menuBar()) EnableItem(frame->menuBar(), id, enabled);
}

void QtDriver::CheckMenuItem(HWND h, UINT id, bool checked) {
    WindowFrame* frame = FrameOf(h);
    QMenuBar* bar = frame ? frame->menuBar() : nullptr;
    if (!bar) return;
    for (QAction* item : bar->findChildren<QAction*>()) {
        if (item->menu() || item->isSeparator() || item->data().toUInt() != id) continue;
        item->setCheckable(true);
        item->setChecked(checked);
    }
}

void QtDriver::SetScrollBar(HWND h, int bar, const user::ScrollState& s) {
    WindowFrame* frame = FrameOf(h);
    WindowScrollBar* q = frame ? frame->bar(bar) : nullptr;
    if (!q) return;
    const QSignalBlocker block(q);
    q->showState(s);
}

bool QtDriver::MakeSystemCursor(HANDLE handle, LPCSTR id) {
    const Qt::CursorShape shape = SystemShape(id);
    if (shape == Qt::BitmapCursor) return false;
    // emplace leaves an existing entry alone, so each handle must be new; the same goes for
    // MakeCursor and MakeIcon.
    images_.emplace(handle, QCursor(shape));
    return true;
}

void QtDriver::MakeCursor(HANDLE handle, const QImage& image, QPoint hotSpot) {
    images_.emplace(handle, QCursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y()));
}

void QtDriver::MakeIcon(HANDLE handle, const QImage& image) {
    images_.emplace(handle, QIcon(QPixmap::fromImage(image)));
}

// Cursors and icons share one map, so a handle may be present and still be of the wrong kind; the
// type test keeps std::get from throwing.
QCursor QtDriver::CursorOf(HCURSOR h) const {
    auto it = images_.find(h);
    if (it == images_.end() || !std::holds_alternative<QCursor>(it->second))
        return QCursor(Qt::ArrowCursor);
    return std::get<QCursor>(it->second);
}

QIcon QtDriver::IconOf(HICON h) const {
    auto it = images_.find(h);
    if (it == images_.end() || !std::holds_alternative<QIcon>(it->second)) return QIcon();
    return std::get<QIcon>(it->second);
}

void QtDriver::SetClassCursor(HWND h, HCURSOR cursor) {
    if (WindowFrame* frame = FrameOf(h)) frame->client()->setCursor(CursorOf(cursor));
}

void QtDriver::SetIcon(HWND h, HICON icon) {
    if (WindowFrame* frame = FrameOf(h)) frame->setWindowIcon(IconOf(icon));
}

// A null cursor hides the pointer. Qt stacks override cursors, so a second call changes the top
// one instead of pushing another, and a single restore in EndOverrideCursor is enough.
void QtDriver::OverrideCursor(HCURSOR cursor) {
    const QCursor shape = cursor ? CursorOf(cursor) : QCursor(Qt::BlankCursor);
    if (overriding_)
        QGuiApplication::changeOverrideCursor(shape);
    else
        QGuiApplication::setOverrideCursor(shape);
    overriding_ = true;
}

void QtDriver::EndOverrideCursor() {
    if (!overriding_) return;
    QGuiApplication::restoreOverrideCursor();
    overriding_ = false;
}

// The pointer is grabbed when the driver next runs its events, as no input comes in sooner: a
// capture let go within the turn that set it (a command that works and lets go) asks nothing
// of the server, where a grab, its release and the enter and leave they bring are round trips.
// A press already holds the pointer for its window until the grab comes.
void QtDriver::Capture(HWND h) {
    captureDue_ = h;
}

void QtDriver::Release(HWND h) {
    if (captureDue_ == h) {
        captureDue_ = 0;
        return;
    }
    if (WindowFrame* frame = FrameOf(h)) frame->client()->releaseMouse();
}

void QtDriver::GrabForCapture() {
    WindowFrame* frame = FrameOf(std::exchange(captureDue_, HWND(0)));
    if (frame && frame->client()->isVisible()) frame->client()->grabMouse();
}

void QtDriver::Focus(HWND h) {
    if (WindowFrame* frame = FrameOf(h)) frame->client()->setFocus(Qt::OtherFocusReason);
}

void QtDriver::Activate(HWND h) {
    WindowFrame* frame = FrameOf(h);
    if (!frame) return;
    frame->raise();
    frame->activateWindow();
    // Owned windows stay above their owner, with no window manager to see to it.
    for (const QPointer<WindowFrame>& other : frames_)
        if (other && other != frame && other->isWindow() && other->isVisible() &&
            other->parentWidget() && other->parentWidget()->window() == frame)
            other->raise();
}

// Only client widgets carry a handle. Anything else under the point, such as the native widget of
// a dialog control or another program's window, gives 0.
HWND QtDriver::WindowAt(QPoint screen) const {
    auto* under = dynamic_cast<ClientWidget*>(QApplication::widgetAt(screen));
    return under ? under->hwnd() : 0;
}

// Without a frame the point comes back unchanged, here and in FromScreen.
QPoint QtDriver::ToScreen(HWND h, QPoint client) const {
    const WindowFrame* frame = FrameOf(h);
    return frame ? frame->client()->mapToGlobal(client) : client;
}

QPoint QtDriver::FromScreen(HWND h, QPoint screen) const {
    const WindowFrame* frame = FrameOf(h);
    return frame ? frame->client()->mapFromGlobal(screen) : screen;
}

QPoint QtDriver::PointerPosition() const {
    return pointer_.Position();
}

DWORD QtDriver::Time() const {
    return static_cast<DWORD>(clock_.elapsed());
}

void QtDriver::Present(HWND h, const QRegion& region, bool now) {
    if (WindowFrame* frame = FrameOf(h)) frame->client()->present(region, now);
}

void QtDriver::WaitForEvents(int timeoutMs) {
    GrabForCapture();
    if (timeoutMs > 0) wake_.start(timeoutMs);
    QCoreApplication::processEvents(timeoutMs == 0 ? QEventLoop::AllEvents
                                                   : QEventLoop::WaitForMoreEvents);
    wake_.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace platform::qt
