// What the layer draws into the backing store reaches the X server put from there, outside
// Qt's paint: a scroll bar's new place, a parent's drawing over the place of a child whose
// pixels the core keeps apart. Read back from the server, the pixels are the ones Qt's own
// paint of the window puts there.
#include "platform/qt/driver.h"
#include "platform/qt/window_frame.h"
#include "platform/win16.h"
#include "tests/support/recorder.h"
#include "tests/user/window_fixtures.h"
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>

using namespace platform;

namespace {

using ScrollBars = test::WindowWithBars;

// The window as the X server holds it.
QImage OnTheServer(HWND h) {
    QWidget* top = qt::FrameOf(h)->window();
    return top->screen()->grabWindow(top->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts the paints Qt asks of a window.
class PaintCount : public QObject {
  public:
    explicit PaintCount(QWidget* window) { window->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest) ++paints;
        return false;
    }
};

// Under a window manager the window is framed, moved, exposed and activated after it is
// shown: waits until it is active and a while passes with no paint asked, a few seconds at
// most.
void Settle(QWidget* window) {
    for (int round = 0, quiet = 0; round < 100 && quiet < 5; ++round) {
        PaintCount count(window);
        QThread::msleep(30);
        seam::PumpUntilIdle();
        quiet = count.paints == 0 && window->isActiveWindow() ? quiet + 1 : 0;
    }
}

TEST_F(ScrollBars, AMovedThumbReachesTheServerAsQtPaintsIt) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QWidget* bar = qt::FrameOf(edit)->bar(SB_VERT);
    const QRect where(bar->mapTo(bar->window(), QPoint(0, 0)), bar->size());
    Settle(bar->window());
    for (int pos : {140, 280, 7, 0}) {
        const QImage before = OnTheServer(main).copy(where);
        PaintCount count(bar->window());
        SetScrollPos(edit, SB_VERT, pos, TRUE);
        seam::PumpUntilIdle();
        EXPECT_EQ(count.paints, 0) << pos;
        const QImage put = OnTheServer(main);
        bar->repaint();
        const QImage painted = OnTheServer(main);
        EXPECT_NE(put.copy(where), before) << pos;
        EXPECT_EQ(put, painted) << pos;
    }
}

// A parent drawn over the place of a lent child with no border and over a child that shows
// its edge only: the core keeps its drawing off the one and off the other's edge, and the
// other's inside is its own.
TEST(ParentDrawing, OverChildrenItKeepsOffReachesTheServerAsQtPaintsIt) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Recorder r;
    HWND main = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    r.create(WS_CHILD | WS_VISIBLE, 50, 40, 100, 80, main);
    CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 200, 40, 100, 80, main, 0, 1,
                 nullptr);
    Settle(qt::FrameOf(main)->window());
    for (COLORREF colour : {RGB(200, 0, 0), RGB(0, 0, 200)}) {
        PaintCount count(qt::FrameOf(main)->window());
        HDC dc = GetDC(main);
        const HBRUSH brush = CreateSolidBrush(colour);
        const HGDIOBJ old = SelectObject(dc, brush);
        PatBlt(dc, 40, 30, 120, 100, PATCOPY);  // over the lent child
        PatBlt(dc, 210, 50, 80, 60, PATCOPY);   // inside the edge
        PatBlt(dc, 195, 100, 110, 30, PATCOPY); // across the edge's lower part
        SelectObject(dc, old);
        DeleteObject(brush);
        ReleaseDC(main, dc);
        seam::PumpUntilIdle();
        EXPECT_EQ(count.paints, 0) << colour;
        const QImage put = OnTheServer(main);
        qt::FrameOf(main)->window()->repaint();
        EXPECT_EQ(put, OnTheServer(main)) << colour;
    }
}

} // namespace
