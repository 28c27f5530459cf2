#include "platform/qt/window_scroll_bar.h"
#include "platform/qt/scroll_table.h"
#include "platform/qt/store_put.h"
#include "platform/qt/window_frame.h"
#include "platform/user/host.h"
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace platform::qt {

WindowScrollBar::WindowScrollBar(HWND hwnd, int which, QWidget* parent)
    : QScrollBar(which == SB_VERT ? Qt::Vertical : Qt::Horizontal, parent), hwnd_(hwnd),
      which_(which) {
    setTracking(false);
    setFocusPolicy(Qt::NoFocus);
    // Qt's menu on the bar would run its own loop and move the thumb itself.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QAbstractSlider::actionTriggered, this, &WindowScrollBar::acted);
    connect(this, &QAbstractSlider::sliderMoved, this, &WindowScrollBar::dragged);
    connect(this, &QAbstractSlider::sliderReleased, this, &WindowScrollBar::released);
}

void WindowScrollBar::showState(const user::ScrollState& s) {
    const int low = std::min(s.min, s.max), high = std::max(s.min, s.max);
    const bool enabled = s.min != s.max;
    // A bar being dragged or held pressed keeps Qt's own handling of the press.
    held_ = enabled == isEnabled() && s.shown == !isHidden() && !isSliderDown() &&
            repeatAction() == SliderNoAction;
    changed_ = false;
    setRange(low, high);
    setPageStep(std::max(1, (high - low) / 8));
    setValue(s.pos);
    setSliderPosition(s.pos);
    held_ = false;
    // An empty range leaves the bar in place (hiding it would change the client area at
    // every call) but disabled.
    setEnabled(enabled);
    setHidden(!s.shown);
    if (changed_) paintIntoStore();
}

void WindowScrollBar::sliderChange(SliderChange change) {
    if (held_)
        changed_ = true;
    else
        QScrollBar::sliderChange(change);
}

void WindowScrollBar::paintIntoStore() {
    StorePut& put = static_cast<WindowFrame*>(window())->storePut();
    QImage* store = put.pixelsFor(*this);
    if (!store) {
        update();
        return;
    }
    render(store, mapTo(window(), QPoint(0, 0)));
    put.hold(*this, rect(), false);
}

void WindowScrollBar::mouseReleaseEvent(QMouseEvent* e) {
    QScrollBar::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    user::OnScroll(hwnd_, which_, SB_ENDSCROLL, 0);
}

// Qt's own wheel handling would move the thumb behind the program's back: each notch is a
// line step instead, which the program answers.
void WindowScrollBar::wheelEvent(QWheelEvent* e) {
    e->accept();
    const QPoint angle = e->angleDelta();
    wheel_ += angle.y() ? angle.y() : angle.x();
    const int notches = wheel_ / QWheelEvent::DefaultDeltasPerStep;
    if (!notches) return;
    wheel_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    for (int i = 0; i < std::abs(notches); ++i)
        user::OnScroll(hwnd_, which_, notches > 0 ? SB_LINEUP : SB_LINEDOWN, value());
    user::OnScroll(hwnd_, which_, SB_ENDSCROLL, 0);
}

// Line and page steps leave the thumb alone: the program moves it.
void WindowScrollBar::acted(int action) {
    if (action == SliderMove) return;
    const WPARAM code = ScrollCode(static_cast<SliderAction>(action));
    setSliderPosition(value());
    if (code != SB_ENDSCROLL) user::OnScroll(hwnd_, which_, code, value());
}

void WindowScrollBar::dragged(int pos) {
    user::OnScroll(hwnd_, which_, SB_THUMBTRACK, pos);
}

void WindowScrollBar::released() {
    const int pos = sliderPosition();
    setSliderPosition(value());
    user::OnScroll(hwnd_, which_, SB_THUMBPOSITION, pos);
}

QScrollBar* MakeWindowScrollBar(HWND hwnd, int which, QWidget* parent) {
    return new WindowScrollBar(hwnd, which, parent);
}

} // namespace platform::qt
