#pragma once
// The Qt widgets that host one window: the frame (outer rectangle, border,
// menu bar, scroll bars) and the client widget, which shows the window's
// surface and turns Qt input into messages.
#include "platform/qt/store_put.h"
#include "platform/qt/window_scroll_bar.h"
#include "platform/user/user.h"
#include <QWidget>

#include <functional>

class QKeyEvent;
class QMenuBar;
class QMouseEvent;
class QWheelEvent;
class QWindow;

namespace platform::qt {

class ClientWidget : public QWidget {
  public:
    ClientWidget(HWND hwnd, QWidget* parent);
    HWND hwnd() const { return hwnd_; }
    int presented() const { return presented_; }
    // The core draws straight into the backing store under this client.
    bool inPlace() const;
    // Puts a region of the window's surface on the screen: now, or when the
    // driver next runs its events, with all else presented until then.
    void present(const QRegion& region, bool now);
    // Its surface has reached the screen.
    void countPresentation();

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void childEvent(QChildEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool focusNextPrevChild(bool next) override;

  private:
    QRect shownRect() const;
    uchar* storePixels() const;
    bool ownsStorePixels() const;
    ClientWidget* parentClient() const; // a child's parent's client
    bool lend();
    bool drawsInPlace(const QPaintEvent& e, const QImage& surface);
    bool clearOfChildren(const QRegion& region) const;

    HWND hwnd_;
    int presented_ = 0;
};

// While set, `hook` runs each time a window's surface has been put on the
// screen; an empty function ends it.
void WatchPresentations(std::function<void(HWND)> hook);

class WindowFrame : public QWidget {
  public:
    // A child frame lives in its parent's client widget; a top-level frame
    // is a Qt window (above its owner's, when it has one).
    WindowFrame(HWND hwnd, DWORD style, QWidget* parent);
    ~WindowFrame() override;

    HWND hwnd() const { return hwnd_; }
    // A top-level frame without a sizing border keeps the size the program
    // gives it: the user cannot resize or maximise it.
    bool sizable() const { return sizable_; }
    // A top-level's smallest size, told to the window system's window alone: the widget's
    // own minimum would also hold back the program's moves, which the limit leaves free.
    void setWindowMinimum(QSize size);
    // The window system's window, made as a show makes it: asked for as a native window
    // instead, an owned window would make its owner's widgets native windows too, each its
    // own window on the server, put to and exposed apart.
    QWindow* systemWindow();
    ClientWidget* client() const { return client_; }
    WindowScrollBar* bar(int which) const { return bars_[which]; }
    QMenuBar* menuBar() const { return menuBar_; }
    void setMenuBar(QMenuBar* bar);
    // Places the menu bar, the scroll bars and the client widget.
    void layoutParts();
    // The client widget's rectangle for an outer size, without placing it.
    QRect clientRectFor(QSize outer) const;
    // From now on only the frame's one-pixel edge covers the parent; inside
    // it, the parent's own drawing shows and gets the mouse.
    void showEdgeOnly();
    bool edgeOnly() const { return edgeOnly_; }
    // A top-level frame's puts from its backing store.
    StorePut& storePut() { return put_; }

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void connectBar(int which);
    // Before Qt frees the backing store or the pixels under a client change hands (a new
    // size, a move, a hide, a sibling that comes or goes), the core takes what it was lent
    // back as copies of its own: for this frame's client and every window inside it, and
    // with the siblings' too for a child frame.
    void reclaimSurfaces();
    void reclaimWithSiblings();

    HWND hwnd_;
    bool border_;
    bool sizable_;
    ClientWidget* client_;
    WindowScrollBar* bars_[2] = {nullptr, nullptr};
    QMenuBar* menuBar_ = nullptr;
    bool edgeOnly_ = false;
    StorePut put_{*this};
};

// A press, release or move, or a key, of a window's widgets, told to the
// window layer in its terms.
void ReportMouse(HWND hwnd, const QMouseEvent& e);
void ReportKey(HWND hwnd, const QKeyEvent& e, bool down);

} // namespace platform::qt
