#include "platform/qt/window_frame.h"
#include "platform/qt/key_table.h"
#include "platform/qt/mouse_table.h"
#include "platform/user/host.h"
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>
#include <QWindow>

namespace platform::qt {
namespace {

// One hook serves all client widgets, which is why it is given the handle.
std::function<void(HWND)>& PresentationHook() {
    static std::function<void(HWND)> hook;
    return hook;
}

// A window with an owner is the desktop's dialog: tied to its owner as a
// transient, so that every window manager keeps it above the owner, and
// without minimise and maximise buttons.
Qt::WindowFlags TopLevelFlags(DWORD style, bool owned) {
    const Qt::WindowFlags type = owned ? Qt::Dialog : Qt::Window;
    if ((style & WS_CAPTION) == WS_CAPTION) return type;
    return type | Qt::FramelessWindowHint;
}

// Whether a modal window keeps this one from taking input.
bool BlockedBy(const QWidget* window, const QWidget* modal) {
    if (modal == window) return false;
    if (modal->windowModality() == Qt::ApplicationModal) return true;
    for (const QWidget* owner = modal->parentWidget(); owner; owner = owner->parentWidget())
        if (owner->window() == window) return true;
    return false;
}

// Qt repaints every widget of a window that is activated or deactivated, for a look that
// may change with it. The widgets of ours that look the same either way pass the news on to
// their children and leave their own pixels alone: a frame's repaint would put the whole
// window to the screen again.
bool PassActivationOn(QWidget& widget, QEvent& e) {
    if (e.type() != QEvent::WindowActivate && e.type() != QEvent::WindowDeactivate) return false;
    for (QObject* o : widget.children()) {
        auto* child = o->isWidgetType() ? static_cast<QWidget*>(o) : nullptr;
        if (child && child->isVisible() && !child->isWindow())
            QCoreApplication::sendEvent(child, &e);
    }
    return true;
}

Qt::WindowFlags FlagsFor(DWORD style, QWidget* parent) {
    return (style & WS_CHILD) ? Qt::Widget : TopLevelFlags(style, parent != nullptr);
}

} // namespace

void ReportMouse(HWND hwnd, const QMouseEvent& e) {
    const UINT msg = MouseMessage(e.type(), e.button());
    if (!msg) return;
    user::OnMouse(hwnd, msg, MouseKeyFlags(e.buttons(), e.modifiers()),
                  e.globalPosition().toPoint());
}

void ReportKey(HWND hwnd, const QKeyEvent& e, bool down) {
    const WORD vk = VirtualKey(e.key());
    // A held key repeats as key-downs alone; Qt's releases between them are not real.
    if (!vk || (!down && e.isAutoRepeat())) return;
    const QString text = e.text();
    // Only a single character below 0x100 is passed on: 'é' (0xE9) is, while '€' (0x20AC) gives 0.
    const unsigned ch = text.size() == 1 && text[0].unicode() < 0x100 ? text[0].unicode() : 0;
    // The Alt key and F10 count as Alt keys even without the modifier, as they are system keys in
    // Windows.
    const bool alt = (e.modifiers() & Qt::AltModifier) || vk == VK_MENU || vk == VK_F10;
    user::OnKey(hwnd, {vk, ch, down, alt, e.isAutoRepeat()});
}

ClientWidget::ClientWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt would send moves only while a button is down.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

// The part of this client that its window shows: its rectangle cut by its parents'.
QRect ClientWidget::shownRect() const {
    QRect shown = rect();
    QPoint at;
    for (const QWidget* w = this; !w->isWindow(); w = w->parentWidget()) {
        at += w->pos();
        shown &= w->parentWidget()->rect().translated(-at);
    }
    return shown;
}

// Where the part of this client that shows lies in its window's backing store, when the store
// holds it at one pixel a point, as RGB32 or premultiplied ARGB32 (on X): the layer's pixels
// are all opaque, and an opaque pixel is the same four bytes in both. nullptr otherwise.
uchar* ClientWidget::storePixels() const {
    QBackingStore* store = window()->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    const QRect shown = shownRect();
    const QRect inside(mapTo(window(), shown.topLeft()), shown.size());
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        image->devicePixelRatio() != 1 || shown.isEmpty() || !image->rect().contains(inside))
        return nullptr;
    return const_cast<uchar*>(image->constBits()) + inside.y() * image->bytesPerLine() +
           4 * inside.x();
}

bool ClientWidget::inPlace() const {
    const QImage* surface = user::SurfaceOf(hwnd_);
    uchar* first = storePixels();
    return surface && first && surface->constBits() == first;
}

// Whether the store's pixels under this client are the window's alone: Qt paints nothing
// there but whole frames, and a child's parent is in place, so that nothing Qt draws from
// another surface lands on it. Siblings may overlap it: the core keeps its drawing off the
// ones above, and what Qt paints of the ones below stays under it.
bool ClientWidget::ownsStorePixels() const {
    const auto* frame = static_cast<const WindowFrame*>(parentWidget());
    if (frame->edgeOnly()) return false;
    for (const QObject* o : children())
        if (o->isWidgetType() && !dynamic_cast<const WindowFrame*>(o)) return false;
    if (frame->isWindow()) return true;
    const ClientWidget* parent = parentClient();
    return parent && parent->inPlace();
}

ClientWidget* ClientWidget::parentClient() const {
    const QWidget* frame = parentWidget();
    return frame->isWindow() ? nullptr : dynamic_cast<ClientWidget*>(frame->parentWidget());
}

bool ClientWidget::lend() {
    uchar* first = storePixels();
    const QRect shown = shownRect();
    const auto* store = static_cast<const QImage*>(window()->backingStore()->paintDevice());
    return first && user::LendSurface(hwnd_,
                                      QImage(first, shown.width(), shown.height(),
                                             store->bytesPerLine(), QImage::Format_RGB32),
                                      shown.topLeft());
}

// A client whose store pixels are its own lends them to the core, once a paint into the
// store covers all of it that shows, so that the core draws where Qt presents from and no copy
// is kept between. Qt paints no client that a child's covers whole: such a parent lends its
// pixels with the child's, whose paint covers them. Any other client, and any paint into
// something else (a render), draws from the core's surface.
bool ClientWidget::drawsInPlace(const QPaintEvent& e, const QImage& surface) {
    QBackingStore* store = window()->backingStore();
    QPoint offset;
    if (!store || redirected(&offset) != store->paintDevice()) return false;
    uchar* first = storePixels();
    if (!first) return false;
    if (surface.constBits() == first) return true;
    const QRect shown = shownRect();
    if (!e.region().contains(shown)) return false;
    ClientWidget* parent = parentClient();
    if (parent && !parent->inPlace() && parent->ownsStorePixels() &&
        shown.translated(mapTo(parent, QPoint(0, 0))).contains(parent->shownRect()))
        parent->lend();
    return ownsStorePixels() && lend();
}

// On X a client drawn in place is put from the store as it is, outside Qt's paint (see
// StorePut): the core has drawn over those pixels already. Where Qt paints a child widget,
// what the core drew may cover it in the store until Qt paints the child again.
void ClientWidget::present(const QRegion& region, bool now) {
    StorePut& put = static_cast<WindowFrame*>(window())->storePut();
    if (put.takes(*this) && inPlace() && clearOfChildren(region)) {
        put.hold(*this, region & rect(), now);
        return;
    }
    if (now)
        repaint(region);
    else
        update(region);
}

// The core's drawing keeps off a lent child's client area and off the edge of a child that
// shows its edge only, so a child frame that is its lent client alone, and one that shows its
// edge only, hold nothing it drew: the store has what Qt last painted of them.
bool ClientWidget::clearOfChildren(const QRegion& region) const {
    for (const QObject* o : children()) {
        const auto* child = o->isWidgetType() ? static_cast<const QWidget*>(o) : nullptr;
        if (!child || child->isHidden() || !region.intersects(child->geometry())) continue;
        const auto* frame = dynamic_cast<const WindowFrame*>(child);
        if (!frame) return false;
        if (!frame->edgeOnly() &&
            (frame->client()->geometry() != frame->rect() || !frame->client()->inPlace()))
            return false;
    }
    return true;
}

void ClientWidget::countPresentation() {
    ++presented_;
    if (const auto& hook = PresentationHook()) hook(hwnd_);
}

// The client shows the window's surface, whatever the palette.
bool ClientWidget::event(QEvent* e) {
    return PassActivationOn(*this, *e) || QWidget::event(e);
}

void ClientWidget::paintEvent(QPaintEvent* e) {
    const QImage* surface = user::SurfaceOf(hwnd_);
    if (!surface) return;
    if (drawsInPlace(*e, *surface)) {
        countPresentation();
        return;
    }
    // Whole-factor scaling without smoothing keeps every pixel crisp.
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // One rectangle at a time under its own clip: under the update region's many rectangles
    // Qt blends span by span on a pool of threads instead of copying rows.
    const QPoint at = user::SurfaceOrigin(hwnd_);
    for (const QRect& r : e->region() & QRect(at, surface->size())) {
        p.setClipRect(r);
        p.drawImage(r, *surface, r.translated(-at));
    }
    countPresentation();
}

void WatchPresentations(std::function<void(HWND)> hook) {
    PresentationHook() = std::move(hook);
}

// A widget of Qt's own over the client (a native control) paints over the client's pixels.
void ClientWidget::childEvent(QChildEvent* e) {
    QWidget::childEvent(e);
    if (e->type() == QEvent::ChildPolished && e->child()->isWidgetType() &&
        !dynamic_cast<WindowFrame*>(e->child()))
        user::ReclaimSurface(hwnd_);
}

void ClientWidget::mousePressEvent(QMouseEvent* e) {
    ReportMouse(hwnd_, *e);
}
void ClientWidget::mouseReleaseEvent(QMouseEvent* e) {
    ReportMouse(hwnd_, *e);
}
void ClientWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    ReportMouse(hwnd_, *e);
}
void ClientWidget::mouseMoveEvent(QMouseEvent* e) {
    ReportMouse(hwnd_, *e);
}
void ClientWidget::keyPressEvent(QKeyEvent* e) {
    ReportKey(hwnd_, *e, true);
}
void ClientWidget::keyReleaseEvent(QKeyEvent* e) {
    ReportKey(hwnd_, *e, false);
}
void ClientWidget::wheelEvent(QWheelEvent* e) {
    // An ignored turn would go on to the parent widgets, and a parent window's client would report
    // it again.
    e->accept();
    user::OnWheel(hwnd_, e->angleDelta(), MouseKeyFlags(e->buttons(), e->modifiers()),
                  e->globalPosition().toPoint());
}
bool ClientWidget::focusNextPrevChild(bool) {
    return false;
} // Tab is a key like any other

WindowFrame::WindowFrame(HWND hwnd, DWORD style, QWidget* parent)
    : QWidget(parent, FlagsFor(style, parent)), hwnd_(hwnd),
      border_((style & WS_CHILD) && (style & WS_BORDER)),
      sizable_((style & WS_CHILD) || (style & WS_THICKFRAME)),
      client_(new ClientWidget(hwnd, this)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (style & WS_HSCROLL) connectBar(SB_HORZ);
    if (style & WS_VSCROLL) connectBar(SB_VERT);
}

WindowFrame::~WindowFrame() {
    reclaimSurfaces();
}

void WindowFrame::reclaimSurfaces() {
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* client = dynamic_cast<ClientWidget*>(w);
        // The next paint covers it whole, and lends the pixels again where they now are.
        if (client && w->window() == window() && user::ReclaimSurface(client->hwnd()))
            client->update();
    }
}

void WindowFrame::reclaimWithSiblings() {
    if (isWindow() || !parentWidget()) {
        reclaimSurfaces();
        return;
    }
    for (QObject* o : parentWidget()->children())
        if (auto* frame = dynamic_cast<WindowFrame*>(o)) frame->reclaimSurfaces();
}

QWindow* WindowFrame::systemWindow() {
    create();
    return windowHandle();
}

void WindowFrame::setWindowMinimum(QSize size) {
    if (QWindow* window = systemWindow()) window->setMinimumSize(size);
}

void WindowFrame::connectBar(int which) {
    bars_[which] = new WindowScrollBar(hwnd_, which, this);
    bars_[which]->installEventFilter(this);
}

void WindowFrame::setMenuBar(QMenuBar* bar) {
    menuBar_ = bar;
    bar->installEventFilter(this);
    layoutParts();
}

// Takes the border, menu bar and shown scroll bars off in turn. An outer size of 200 by 100 with a
// menu 20 high and a vertical bar 16 wide, without border, leaves 184 by 80 at (0, 20). Sizes too
// small for the parts end at 0, not below.
QRect WindowFrame::clientRectFor(QSize outer) const {
    QRect r(QPoint(0, 0), outer);
    if (border_) r.adjust(1, 1, -1, -1);
    if (menuBar_) {
        const int h = menuBar_->heightForWidth(r.width());
        r.setTop(r.top() + (h > 0 ? h : menuBar_->sizeHint().height()));
    }
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // isHidden asks about the bar itself; isVisible would also be false while the frame is not on
    // screen.
    if (bars_[SB_VERT] && !bars_[SB_VERT]->isHidden()) r.setRight(r.right() - extent);
    if (bars_[SB_HORZ] && !bars_[SB_HORZ]->isHidden()) r.setBottom(r.bottom() - extent);
    if (r.width() < 0) r.setWidth(0);
    if (r.height() < 0) r.setHeight(0);
    return r;
}

void WindowFrame::layoutParts() {
    const QRect c = clientRectFor(size());
    if (menuBar_) menuBar_->setGeometry(c.left(), border_ ? 1 : 0, c.width(), c.top());
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (bars_[SB_VERT]) bars_[SB_VERT]->setGeometry(c.right() + 1, c.top(), extent, c.height());
    if (bars_[SB_HORZ]) bars_[SB_HORZ]->setGeometry(c.left(), c.bottom() + 1, c.width(), extent);
    if (client_->geometry() != c) reclaimSurfaces();
    client_->setGeometry(c);
    if (edgeOnly_) setMask(QRegion(rect()) - QRegion(rect().adjusted(1, 1, -1, -1)));
    user::OnClientLaidOut(hwnd_);
}

void WindowFrame::showEdgeOnly() {
    edgeOnly_ = true;
    reclaimSurfaces();
    layoutParts();
}

// The frame fills with the window colour, the same in an active window and an inactive one.
bool WindowFrame::event(QEvent* e) {
    const QPalette& colours = palette();
    if (colours.color(QPalette::Active, QPalette::Window) ==
            colours.color(QPalette::Inactive, QPalette::Window) &&
        PassActivationOn(*this, *e))
        return true;
    return QWidget::event(e);
}

void WindowFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (border_) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void WindowFrame::resizeEvent(QResizeEvent*) {
    reclaimWithSiblings(); // a top-level's store is made anew for the new size
    if (isWindow()) user::OnFrameChanged(hwnd_);
    layoutParts();
}

void WindowFrame::hideEvent(QHideEvent*) {
    reclaimWithSiblings();
}

void WindowFrame::showEvent(QShowEvent*) {
    if (!isWindow()) reclaimWithSiblings();
}

void WindowFrame::moveEvent(QMoveEvent* e) {
    if (!isWindow()) reclaimWithSiblings();
    if (!isWindow() || !e->spontaneous()) return;
    user::OnFrameChanged(hwnd_);
}

void WindowFrame::closeEvent(QCloseEvent* e) {
    // The window procedure decides: WM_CLOSE's default handling destroys.
    e->ignore();
    user::OnCloseRequested(hwnd_);
}

void WindowFrame::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // A window under a modal dialog hands the activation on to the dialog,
    // as a window manager would, so that the program never looks frozen.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && BlockedBy(this, modal)) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    user::OnActivated(hwnd_);
}

// Presses on the menu bar and the scroll bars are the window's non-client
// presses.
bool WindowFrame::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress) return false;
    const auto& press = *static_cast<QMouseEvent*>(e);
    const UINT msg = press.button() == Qt::LeftButton    ? WM_NCLBUTTONDOWN
                     : press.button() == Qt::RightButton ? WM_NCRBUTTONDOWN
                                                         : 0;
    // The filter is installed on the menu bar and the two scroll bars only, so what is neither of
    // the first two is the vertical bar.
    const WPARAM hit = watched == menuBar_         ? HTMENU
                       : watched == bars_[SB_HORZ] ? HTHSCROLL
                                                   : HTVSCROLL;
    // The report precedes the widget's own handling; returning false then lets the widget have the
    // press too.
    if (msg) user::OnNonClientPress(hwnd_, msg, hit, press.globalPosition().toPoint());
    return false;
}

} // namespace platform::qt
