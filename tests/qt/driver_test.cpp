// What the Qt driver does about Qt's own habits: the releases between a held
// key's repeats, the scroll bars' wheel and menu, an empty title, a backing
// store that Qt replaces.
#include "platform/kernel/resource.h"
#include "platform/qt/driver.h"
#include "platform/qt/seam/qt_input.h"
#include "platform/qt/window_frame.h"
#include "platform/user/host.h"
#include "tests/support/recorder.h"
#include "tests/user/window_fixtures.h"
#include <QApplication>
#include <QBackingStore>
#include <QFontDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <cstring>
#include <gtest/gtest.h>

using namespace platform;

namespace {

using Input = test::WindowWithChild;

// A held key repeats as further key-downs with the previous-state bit set;
// the releases Qt reports between repeats are not the key's release.
TEST_F(Input, AHeldKeyRepeatsWithoutKeyUps) {
    SetFocus(child);
    QWindow* window = qt::FrameOf(main)->window()->windowHandle();
    const std::tuple<QEvent::Type, bool> events[] = {{QEvent::KeyPress, false},
                                                     {QEvent::KeyRelease, true},
                                                     {QEvent::KeyPress, true},
                                                     {QEvent::KeyRelease, false}};
    for (auto [type, repeat] : events)
        qt_handleKeyEvent(window, type, Qt::Key_Down, Qt::NoModifier, QString(), repeat, 1);
    seam::PumpUntilIdle();
    std::vector<std::pair<UINT, bool>> keys;
    for (const Seen& s : r.seen)
        if (s.msg == WM_KEYDOWN || s.msg == WM_KEYUP)
            keys.emplace_back(s.msg, (s.lParam & (1L << 30)) != 0);
    EXPECT_EQ(keys, (std::vector<std::pair<UINT, bool>>{
                        {WM_KEYDOWN, false}, {WM_KEYDOWN, true}, {WM_KEYUP, true}}));
}

// A frame is found by its window's handle past the first chunks of slots, and
// is gone once its window is.
TEST(Frames, EveryWindowHasItsFrameUntilDestroyed) {
    Recorder r;
    const HWND top = r.create(WS_OVERLAPPEDWINDOW, 0, 0, 400, 300);
    std::vector<HWND> children;
    for (int i = 0; i < 150; ++i)
        children.push_back(r.create(WS_CHILD, i, 0, 10, 10, top));
    for (const HWND h : children) {
        ASSERT_NE(qt::FrameOf(h), nullptr) << h - children[0];
        EXPECT_EQ(qt::FrameOf(h)->client()->hwnd(), h);
    }
    DestroyWindow(top);
    for (const HWND h : children)
        EXPECT_EQ(qt::FrameOf(h), nullptr) << h - children[0];
}

using Surfaces = test::WindowWithChild;

// Where in Qt's backing store a window's surface lies, or nullptr when it has none.
const uchar* StoreUnder(HWND h) {
    QWidget* client = qt::FrameOf(h)->client();
    QBackingStore* store = client->window()->backingStore();
    if (!store || !store->paintDevice()) return nullptr;
    const auto* image = static_cast<const QImage*>(store->paintDevice());
    const QPoint at = client->mapTo(client->window(), user::SurfaceOrigin(h));
    return image->constBits() + at.y() * image->bytesPerLine() + 4 * at.x();
}

void Blacken(HWND h, int x, int y, int w, int hgt) {
    HDC dc = GetDC(h);
    PatBlt(dc, x, y, w, hgt, BLACKNESS);
    ReleaseDC(h, dc);
}

bool InStore(HWND h) {
    return user::SurfaceOf(h)->constBits() == StoreUnder(h);
}

// A window draws into the backing store that Qt presents from, with no copy of its own, a
// child into its part of its top-level's. What each drew outlives every store Qt drops (at a
// new size, at a hide) and every move of its pixels (a child moved).
TEST_F(Surfaces, WindowsDrawInTheBackingStoreAndKeepTheirPixelsWhenQtReplacesIt) {
    Blacken(main, 5, 5, 10, 10);
    Blacken(child, 0, 0, 3, 3);
    seam::PumpUntilIdle();
    EXPECT_TRUE(InStore(main));
    EXPECT_TRUE(InStore(child));
    const std::function<void()> replacements[] = {
        [this] { MoveWindow(main, 0, 0, 500, 380, FALSE); },
        [this] { MoveWindow(main, 0, 0, 300, 200, FALSE); },
        [this] { MoveWindow(child, 60, 50, 100, 80, FALSE); },
        [this] {
            ShowWindow(main, SW_HIDE);
            seam::PumpUntilIdle();
            ShowWindow(main, SW_SHOW);
        }};
    for (const auto& replace : replacements) {
        replace();
        Blacken(main, 40, 30, 140, 120); // around the child, where it was and where it is
        for (bool pumped : {false, true}) {
            if (pumped) seam::PumpUntilIdle();
            const auto mainPixels = seam::ReadSurface(main);
            const auto childPixels = seam::ReadSurface(child);
            EXPECT_EQ(mainPixels.at(14, 14), 0u);
            EXPECT_EQ(mainPixels.at(15, 15), 0xFFFFFFu);
            EXPECT_EQ(childPixels.at(2, 2), 0u);
            EXPECT_EQ(childPixels.at(3, 3), 0xFFFFFFu);
        }
        EXPECT_EQ(seam::ReadPresented(main, 1).at(14, 14), 0u);
        EXPECT_EQ(seam::ReadPresented(child, 1).at(2, 2), 0u);
        EXPECT_TRUE(InStore(main));
    }
}

// What a parent draws over a child that draws in the store stays off the child's pixels;
// siblings that overlap draw in the store too, each kept off the ones above it.
TEST_F(Surfaces, AParentsDrawingStaysOffItsChildrenAndASiblingsOffTheOnesAboveIt) {
    Blacken(main, 0, 0, 400, 300);
    EXPECT_EQ(seam::ReadSurface(child).at(10, 10), 0xFFFFFFu);
    HWND over = r.create(WS_CHILD | WS_VISIBLE, 120, 90, 60, 60, main);
    seam::PumpUntilIdle();
    EXPECT_TRUE(InStore(child));
    EXPECT_TRUE(InStore(over));
    Blacken(over, 0, 0, 60, 60);
    seam::PumpUntilIdle();
    EXPECT_EQ(seam::ReadSurface(child).at(68, 48), 0xFFFFFFu) << "a sibling drew on the child";
    EXPECT_EQ(seam::ReadSurface(over).at(0, 0), 0u);
    DestroyWindow(over);
    InvalidateRect(child, nullptr, TRUE);
    seam::PumpUntilIdle();
    EXPECT_TRUE(InStore(child));
    Blacken(main, 0, 0, 400, 300);
    EXPECT_EQ(seam::ReadSurface(child).at(10, 10), 0xFFFFFFu);
    EXPECT_EQ(seam::ReadPresented(child, 1).at(10, 10), 0xFFFFFFu);
}

// The pixel of the top-level's backing store at a point of its client area: what Qt puts on
// the screen there.
std::uint32_t InTheStore(HWND top, int x, int y) {
    QWidget* client = qt::FrameOf(top)->client();
    const auto* image = static_cast<const QImage*>(client->window()->backingStore()->paintDevice());
    return image->pixel(client->mapTo(client->window(), QPoint(x, y))) & 0xFFFFFFu;
}

constexpr std::uint32_t kRed = 0xFF0000u;

// Fills the client area red through a window context, and gives the context back once
// `before` has looked at the store.
void Redden(HWND h, const std::function<void()>& before) {
    RECT client;
    GetClientRect(h, &client);
    HDC dc = GetDC(h);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, red);
    PatBlt(dc, 0, 0, client.right, client.bottom, PATCOPY);
    SelectObject(dc, old);
    DeleteObject(red);
    before();
    ReleaseDC(h, dc);
}

// A child drawing in its top-level's store keeps off what a sibling shows over it, whatever
// draws that sibling (the core, a native control, an edge alone), and before Qt paints again.
TEST_F(Surfaces, AChildKeepsOffWhatItsSiblingsShowOverIt) {
    BWCCRegister(0);
    // The child's client area spans (51, 41) to (148, 118) of the main window's.
    const struct {
        const char* what;
        const char* cls;
        DWORD style;
        QPoint covered, open; // main window's client points: the sibling's, the child's
    } cases[] = {{"a plain sibling", r.className(), 0, {130, 100}, {60, 50}},
                 {"a native control", "EDIT", WS_BORDER, {130, 95}, {60, 50}},
                 {"an edge alone", "STATIC", SS_BLACKFRAME, {120, 95}, {130, 100}}};
    for (const auto& c : cases) {
        HWND over = CreateWindow(c.cls, "", WS_CHILD | WS_VISIBLE | c.style, 120, 90, 60, 40, main,
                                 0, 0, nullptr);
        ASSERT_TRUE(over) << c.what;
        InvalidateRect(child, nullptr, TRUE);
        seam::PumpUntilIdle();
        EXPECT_TRUE(InStore(child)) << c.what;
        const std::uint32_t shown = InTheStore(main, c.covered.x(), c.covered.y());
        Redden(child, [&] {
            EXPECT_EQ(InTheStore(main, c.covered.x(), c.covered.y()), shown) << c.what;
            EXPECT_EQ(InTheStore(main, c.open.x(), c.open.y()), kRed) << c.what;
        });
        seam::PumpUntilIdle();
        EXPECT_NE(InTheStore(main, c.covered.x(), c.covered.y()), kRed) << c.what;
        EXPECT_EQ(InTheStore(main, c.open.x(), c.open.y()), kRed) << c.what;
        DestroyWindow(over);
        seam::PumpUntilIdle();
    }
}

// A native control that Qt paints again stays under a sibling above it that draws in the
// store, whose pixels Qt does not paint.
TEST_F(Surfaces, ANativeControlRepaintedStaysUnderTheSiblingAboveIt) {
    BWCCRegister(0);
    HWND field = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 120, 90, 60, 20, main,
                              0, 0, nullptr);
    HWND over = r.create(WS_CHILD | WS_VISIBLE, 110, 85, 40, 40, main);
    seam::PumpUntilIdle();
    EXPECT_TRUE(InStore(over));
    Blacken(over, 0, 0, 40, 40);
    // As at a blink of its caret, and at a paint of the whole window.
    qt::FrameOf(field)->client()->findChild<QWidget*>()->repaint();
    seam::PumpUntilIdle();
    EXPECT_EQ(InTheStore(main, 130, 100), 0u);
    qt::FrameOf(main)->repaint();
    seam::PumpUntilIdle();
    EXPECT_EQ(InTheStore(main, 130, 100), 0u);
    EXPECT_NE(InTheStore(main, 170, 100), 0u);
}

// What a sibling leaves when it goes, moves or hides is the child's to paint again, and the
// child's painting shows there; a sibling made later lies above the ones before it.
TEST_F(Surfaces, WhatASiblingUncoversIsPaintedByTheChildUnderIt) {
    r.answer = [this](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h != child || msg != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(dc, red);
        PatBlt(dc, 0, 0, 98, 78, PATCOPY);
        SelectObject(dc, old);
        DeleteObject(red);
        EndPaint(h, &ps);
        return 0;
    };
    const std::function<void(HWND)> uncover[] = {
        [](HWND over) { ShowWindow(over, SW_HIDE); },
        [](HWND over) { MoveWindow(over, 250, 200, 60, 60, TRUE); },
        [](HWND over) { DestroyWindow(over); }};
    for (const auto& leave : uncover) {
        HWND over = r.create(WS_CHILD | WS_VISIBLE, 120, 90, 60, 60, main);
        HWND above = r.create(WS_CHILD | WS_VISIBLE, 140, 100, 60, 60, main);
        InvalidateRect(child, nullptr, TRUE);
        seam::PumpUntilIdle();
        EXPECT_TRUE(InStore(child));
        EXPECT_TRUE(InStore(over));
        EXPECT_EQ(InTheStore(main, 125, 95), 0xFFFFFFu) << "the child painted over a sibling";
        Blacken(over, 0, 0, 60, 60);
        EXPECT_EQ(InTheStore(main, 125, 95), 0u);
        EXPECT_EQ(InTheStore(main, 150, 105), 0xFFFFFFu) << "a sibling drew on the one above";
        leave(over);
        seam::PumpUntilIdle();
        EXPECT_EQ(InTheStore(main, 125, 95), kRed);
        EXPECT_EQ(InTheStore(main, 145, 105), 0xFFFFFFu);
        if (IsWindow(over)) DestroyWindow(over);
        DestroyWindow(above);
        seam::PumpUntilIdle();
    }
}

// A child that reaches past its parent on every side, as the intro box's picture does, draws
// in its top-level's store where it shows and keeps nothing of the rest; a parent that it
// covers whole, which Qt never paints, lends its pixels with it. When Qt replaces the store,
// what showed is kept and the rest is painted again.
TEST_F(Surfaces, AChildReachingPastItsParentDrawsInTheStoreWhereItShows) {
    // The child's client area spans (51, 41) to (148, 118) of the main window's.
    HWND past = r.create(WS_CHILD | WS_VISIBLE, -5, -5, 108, 88, child);
    seam::PumpUntilIdle();
    qt::FrameOf(main)->repaint();
    Blacken(past, 0, 0, 108, 88);
    for (bool replaced : {false, true}) {
        if (replaced) {
            r.clear();
            MoveWindow(main, 0, 0, 500, 380, FALSE);
            seam::PumpUntilIdle();
            EXPECT_FALSE(r.only(WM_PAINT).empty()) << "what did not show was not painted again";
        }
        EXPECT_TRUE(InStore(past)) << replaced;
        EXPECT_TRUE(InStore(child)) << replaced;
        EXPECT_EQ(user::SurfaceOf(past)->size(), QSize(98, 78)) << replaced;
        HDC dc = GetDC(child);
        PatBlt(dc, 0, 0, 98, 78, WHITENESS);
        ReleaseDC(child, dc);
        EXPECT_EQ(InTheStore(main, 51, 41), 0u) << replaced;
        EXPECT_EQ(InTheStore(main, 148, 118), 0u) << replaced;
        EXPECT_EQ(seam::ReadSurface(past).at(5, 5), 0u) << replaced;
        Blacken(past, 0, 0, 108, 88);
    }
    EXPECT_EQ(seam::ReadSurface(past).at(4, 4), 0xFFFFFFu) << "kept what never showed";
}

// The size limit of an owned window that can be sized reaches its window-system window, and
// leaves its owner's widgets where they were: regions of the owner's window, not native
// windows of their own.
TEST(SizeLimit, OfAnOwnedWindowLeavesTheOwnersWidgetsInItsWindow) {
    Recorder r;
    r.answer = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg != WM_GETMINMAXINFO) return std::nullopt;
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {150, 120};
        return 0;
    };
    HWND owner = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    HWND child = r.create(WS_CHILD | WS_VISIBLE, 10, 10, 100, 80, owner);
    HWND owned = r.create(WS_OVERLAPPEDWINDOW, 50, 50, 200, 150, owner);
    ShowWindow(owned, SW_SHOWNORMAL);
    seam::PumpUntilIdle();
    const QWindow* limited = qt::FrameOf(owned)->windowHandle();
    ASSERT_NE(limited, nullptr);
    // less the frame's margins, whatever the platform makes them
    const QSize margins = QSize(150, 120) - limited->minimumSize();
    EXPECT_TRUE(margins.width() >= 0 && margins.width() < 20 && margins.height() >= 0 &&
                margins.height() < 40)
        << margins.width() << " x " << margins.height();
    for (HWND h : {owner, child})
        EXPECT_EQ(qt::FrameOf(h)->client()->internalWinId(), 0u) << h;
    DestroyWindow(owner);
    seam::PumpUntilIdle();
}

using ScrollBars = test::WindowWithBars;

// A wheel turned over a bar steps a line per notch and leaves the thumb to
// the program.
TEST_F(ScrollBars, WheelNotchesAreLineSteps) {
    QScrollBar* bar = qt::FrameOf(edit)->bar(SB_VERT);
    SetScrollPos(edit, SB_VERT, 100, TRUE);
    for (int delta : {-120, 240, 60, 60}) {
        const QPointF at(5, 20);
        QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &e);
    }
    seam::PumpUntilIdle();
    using C = std::vector<std::pair<WPARAM, short>>;
    EXPECT_EQ(codes(WM_VSCROLL), (C{{SB_LINEDOWN, 100},
                                    {SB_ENDSCROLL, 0},
                                    {SB_LINEUP, 100},
                                    {SB_LINEUP, 100},
                                    {SB_ENDSCROLL, 0},
                                    {SB_LINEUP, 100},
                                    {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(bar->sliderPosition(), 100);
    EXPECT_EQ(bar->value(), 100);
}

// A right click on a bar is a non-client press and nothing more: Qt's own
// menu there would run a loop of its own and move the thumb by itself.
TEST_F(ScrollBars, RightClickOpensNoMenu) {
    QScrollBar* bar = qt::FrameOf(edit)->bar(SB_VERT);
    QWidget* top = bar->window();
    const QPoint local = bar->mapTo(top, bar->rect().center());
    const QPoint global = bar->mapToGlobal(bar->rect().center());
    // A menu would run its loop inside the press; this closes it there.
    bool menuOpened = false;
    QObject guard;
    QTimer::singleShot(200, &guard, [&menuOpened] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuOpened = true;
            popup->close();
        }
    });
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        qt_handleMouseEvent(top->windowHandle(), local, global,
                            type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton,
                            Qt::RightButton, type, Qt::NoModifier, 1);
    seam::PumpUntilIdle();
    EXPECT_FALSE(menuOpened);
    ASSERT_EQ(r.only(WM_NCRBUTTONDOWN).size(), 1u);
    EXPECT_EQ(r.only(WM_NCRBUTTONDOWN)[0].wParam, HTVSCROLL);
}

// What the open box shows as its title: Qt would put the program's file
// name in place of an empty one.
TEST(MessageBox, ShowsAnEmptyCaptionAsNothing) {
    const std::pair<const char*, QString> rows[] = {{"", QString(QChar(0x200B))},
                                                    {nullptr, "Error"},
                                                    {"Create New Bitmap", "Create New Bitmap"}};
    for (const auto& [caption, shown] : rows) {
        Recorder r;
        HWND owner = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
        QStringList titles;
        r.answer = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_USER) return std::nullopt;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    titles << box->windowTitle();
            platform::seam::AnswerOpenMessageBox(IDOK);
            return 0;
        };
        PostMessage(owner, WM_USER, 0, 0);
        MessageBox(owner, "text", caption, MB_ICONHAND);
        EXPECT_EQ(titles, QStringList{shown}) << (caption ? caption : "null");
    }
}

const MENUENTRY kKeyedMenu[] = {
    {MF_POPUP, 0, "&File"}, {MF_STRING, 118, "&New\tCtrl+N"}, {MF_STRING, 105, "E&xit"},
    {MF_END, 0, nullptr},   {MF_POPUP | MF_HELP, 0, "&Help"}, {MF_STRING, 110, "&Help...\tF1"},
    {MF_END, 0, nullptr},
};

// The bar shows each pop-up's letter and each item's key; Alt with the
// letter opens the pop-up, whose items then go by their own letters.
TEST(MenuBar, MnemonicsOpenTheMenusAndItemsShowTheirKeys) {
    platform::AddResource(ResourceType::Menu, "Keyed_Menu", {kKeyedMenu, sizeof kKeyedMenu});
    Recorder r{CS_HREDRAW | CS_VREDRAW, 0, "Keyed_Menu"};
    HWND h = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    SetActiveWindow(h);
    seam::PumpUntilIdle();
    QMenuBar* bar = qt::FrameOf(h)->menuBar();
    ASSERT_NE(bar, nullptr);
    QStringList shown;
    for (QAction* action : bar->findChildren<QAction*>())
        if (!action->menu() && !action->isSeparator())
            shown << action->text() + "|" + action->shortcut().toString();
    EXPECT_EQ(shown, (QStringList{"&New|Ctrl+N", "E&xit|", "&Help...|F1"}));

    r.clear();
    seam::Key(h, 'F', seam::kAlt);
    seam::PumpUntilIdle();
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->title(), "&File");
    seam::Key(h, 'X');
    seam::PumpUntilIdle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(r.only(WM_COMMAND).size(), 1u);
    EXPECT_EQ(r.only(WM_COMMAND)[0].wParam, 105u);
}

// A pop-up marked MF_HELP, and what follows it, stands at the bar's right end.
TEST(MenuBar, TheHelpPopUpStandsAtTheRightEnd) {
    platform::AddResource(ResourceType::Menu, "Help_Right", {kKeyedMenu, sizeof kKeyedMenu});
    Recorder r{CS_HREDRAW | CS_VREDRAW, 0, "Help_Right"};
    HWND h = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    seam::PumpUntilIdle();
    QMenuBar* bar = qt::FrameOf(h)->menuBar();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> items = bar->actions();
    ASSERT_EQ(items.size(), 3); // File, the separator, Help
    EXPECT_LT(bar->actionGeometry(items[0]).right(), bar->width() / 2);
    EXPECT_GT(bar->actionGeometry(items[2]).left(), bar->width() / 2);
}

const MENUENTRY kGreyedMenu[] = {
    {MF_POPUP, 0, "&Edit"},
    {MF_STRING | MF_GRAYED, 119, "&Undo\tCtrl+Z"},
    {MF_END, 0, nullptr},
};

// A greyed item shows greyed, and its key chooses nothing until it is enabled.
TEST(MenuBar, GreyedItemsShowGreyedAndTheirKeysChooseNothing) {
    platform::AddResource(ResourceType::Menu, "Greyed_Keys", {kGreyedMenu, sizeof kGreyedMenu});
    Recorder r{CS_HREDRAW | CS_VREDRAW, 0, "Greyed_Keys"};
    HWND h = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    SetActiveWindow(h);
    seam::PumpUntilIdle();
    QMenuBar* bar = qt::FrameOf(h)->menuBar();
    ASSERT_NE(bar, nullptr);
    QAction* undo = nullptr;
    for (QAction* action : bar->findChildren<QAction*>())
        if (action->data().isValid() && action->data().toUInt() == 119) undo = action;
    ASSERT_NE(undo, nullptr);
    for (const bool enabled : {false, true, false}) {
        if (enabled != undo->isEnabled())
            EnableMenuItem(GetMenu(h), 119, enabled ? MF_ENABLED : MF_GRAYED);
        EXPECT_EQ(undo->isEnabled(), enabled);
        r.clear();
        seam::Key(h, 'Z', seam::kControl);
        seam::PumpUntilIdle();
        EXPECT_EQ(r.only(WM_COMMAND).size(), enabled ? 1u : 0u) << enabled;
    }
}

// A check mark set in the core shows on the item with that command, and
// goes again.
TEST(MenuBar, CheckMarksShowOnTheItem) {
    platform::AddResource(ResourceType::Menu, "Keyed_Menu", {kKeyedMenu, sizeof kKeyedMenu});
    Recorder r{CS_HREDRAW | CS_VREDRAW, 0, "Keyed_Menu"};
    HWND h = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    QMenuBar* bar = qt::FrameOf(h)->menuBar();
    ASSERT_NE(bar, nullptr);
    const auto checked = [bar] {
        QStringList names;
        for (QAction* action : bar->findChildren<QAction*>())
            if (action->isChecked()) names << action->text();
        return names;
    };
    CheckMenuItem(GetMenu(h), 105, MF_CHECKED);
    EXPECT_EQ(checked(), QStringList{"E&xit"});
    CheckMenuItem(GetMenu(h), 105, MF_UNCHECKED);
    EXPECT_EQ(checked(), QStringList{});
}

// Qt's font dialog starts at the record's face and size and gives back what
// the user picked there; a rejected one is a cancel.
TEST(FontDialog, QtsDialogStartsFromTheRecordAndGivesTheChoice) {
    Recorder r;
    HWND owner = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    LOGFONT lf{};
    lf.lfHeight = -20;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    CHOOSEFONT cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    for (const bool accept : {true, false}) {
        QFont started;
        QObject guard;
        QTimer::singleShot(50, &guard, [&started, accept] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFontDialog*>(w); dialog && dialog->isVisible()) {
                    started = dialog->currentFont();
                    dialog->setCurrentFont(QFont("DejaVu Serif", 12));
                    accept ? dialog->accept() : dialog->reject();
                }
        });
        EXPECT_EQ(ChooseFont(&cf), accept ? TRUE : FALSE);
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_EQ(started.family(), accept ? "DejaVu Sans" : "DejaVu Serif");
        EXPECT_EQ(started.pointSize(), accept ? 15 : 12);
        EXPECT_STREQ(lf.lfFaceName, "DejaVu Serif");
        EXPECT_EQ(lf.lfHeight, -16);
    }
}

} // namespace
