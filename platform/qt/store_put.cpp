#include "platform/qt/store_put.h"
#include "platform/qt/window_frame.h"
#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace platform::qt {
namespace {

bool OnX() {
    static const bool x = QGuiApplication::platformName() == QLatin1String("xcb");
    return x;
}

// Whether all of `part` shows: inside each of its ancestors, with nothing over it. Qt
// stacks a widget's children in their order: the later ones lie above.
bool Uncovered(const QWidget& part, const QWidget& window) {
    for (const QWidget* w = &part; w != &window; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        const QRect inParent(part.mapTo(parent, QPoint(0, 0)), part.size());
        if (!w->mask().isEmpty() || !parent->rect().contains(inParent)) return false;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const QObject* o = siblings[i];
            const auto* above = o->isWidgetType() ? static_cast<const QWidget*>(o) : nullptr;
            if (above && !above->isHidden() && !above->isWindow() &&
                above->geometry().intersects(inParent))
                return false;
        }
    }
    return window.mask().isEmpty();
}

} // namespace

bool StorePut::takes(const QWidget& part) const {
    const QWindow* handle = window_.windowHandle();
    return OnX() && part.isVisible() && part.window() == &window_ && window_.backingStore() &&
           handle && handle->isExposed() && (&part == &window_ || !part.internalWinId()) &&
           (&part == &window_ || part.nativeParentWidget() == &window_);
}

QImage* StorePut::pixelsFor(const QWidget& part) const {
    if (!takes(part) || !Uncovered(part, window_)) return nullptr;
    QPaintDevice* device = window_.backingStore()->paintDevice();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QRect inside(part.mapTo(&window_, QPoint(0, 0)), part.size());
    if (image->devicePixelRatio() != 1 || !image->rect().contains(inside)) return nullptr;
    return image;
}

void StorePut::hold(QWidget& part, const QRegion& region, bool now) {
    const bool posted = !held_.isEmpty();
    held_ += region.translated(part.mapTo(&window_, QPoint(0, 0)));
    if (std::find(parts_.begin(), parts_.end(), &part) == parts_.end()) parts_.emplace_back(&part);
    if (now)
        put();
    else if (!posted)
        QMetaObject::invokeMethod(
            &window_, [this] { put(); }, Qt::QueuedConnection);
}

// A part that can no longer be put this way (its window hidden, a client's pixels taken
// back) is left to Qt's paint, which draws the region from where its pixels now are.
void StorePut::put() {
    const QRegion region = std::exchange(held_, QRegion());
    const std::vector<QPointer<QWidget>> parts = std::exchange(parts_, {});
    if (region.isEmpty()) return;
    bool still = true;
    for (const QPointer<QWidget>& part : parts) {
        const auto* client = dynamic_cast<const ClientWidget*>(part.data());
        if (part && (!takes(*part) || (client && !client->inPlace()))) still = false;
    }
    if (!still) {
        window_.update(region);
        return;
    }
    window_.backingStore()->flush(region, window_.windowHandle());
    for (const QPointer<QWidget>& part : parts)
        if (auto* client = dynamic_cast<ClientWidget*>(part.data())) client->countPresentation();
}

} // namespace platform::qt
