#pragma once
// On X, what is drawn straight into a top-level's backing store is put to the server from
// there, outside Qt's paint: a paint would first wait for the server to finish reading the
// store's last put (a round trip each time), and what it would paint is there already. A
// window's parts drawn in one turn go to the server in one put.
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <vector>

class QImage;

namespace platform::qt {

class StorePut {
  public:
    explicit StorePut(QWidget& window) : window_(window) {}
    // Whether `part`, a widget of this window drawn into the store, can be put from it: on
    // X, shown, in the window's own window system window.
    bool takes(const QWidget& part) const;
    // The store's pixels, where the widget `part` may paint itself and be put from them:
    // it is taken, the store holds it at one pixel a point, and nothing lies over it (no
    // later sibling of it or of its ancestors, no mask). nullptr otherwise.
    QImage* pixelsFor(const QWidget& part) const;
    // Puts `region` of `part` now, or when the driver next runs its events, with every
    // other region held until then.
    void hold(QWidget& part, const QRegion& region, bool now);

  private:
    void put();

    QWidget& window_;
    QRegion held_; // in the window's coordinates
    std::vector<QPointer<QWidget>> parts_;
};

} // namespace platform::qt
