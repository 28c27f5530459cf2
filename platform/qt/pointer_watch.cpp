#include "platform/qt/pointer_watch.h"
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>

namespace platform::qt {

PointerWatch::PointerWatch() {
    QCoreApplication::instance()->installEventFilter(this);
}

PointerWatch::~PointerWatch() {
    QCoreApplication::instance()->removeEventFilter(this);
}

QPoint PointerWatch::Position() const {
    if (known_) return position_;
    if (!asked_.isValid() || asked_.hasExpired(0)) {
        answer_ = QCursor::pos();
        asked_.start();
    }
    return answer_;
}

// Only the events of the windows themselves: a widget's own enter and leave
// are Qt's, about which widget is under the pointer.
bool PointerWatch::eventFilter(QObject* watched, QEvent* e) {
    if (!watched->isWindowType()) return false;
    switch (e->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        position_ = static_cast<QSinglePointEvent*>(e)->globalPosition().toPoint();
        known_ = true;
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::PlatformSurface:
    case QEvent::WindowBlocked: // Qt drops its moves from now on
    case QEvent::DragEnter:     // a drag holds the pointer
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        known_ = false;
        asked_.invalidate();
        break;
    default:
        break;
    }
    return false;
}

} // namespace platform::qt
