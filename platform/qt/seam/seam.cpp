// The test seam on the Qt driver: it answers the dialogs in place of a user
// and gives input through Qt's window-system entry points.
#include "platform/user/seam.h"
#include "platform/qt/clipboard_desktop.h"
#include "platform/qt/driver.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/key_table.h"
#include "platform/qt/seam/qt_input.h"
#include "platform/qt/window_frame.h"
#include "platform/user/answers.h"
#include "platform/user/clipboard_hold.h"
#include "platform/user/host.h"
#include "platform/user/queue.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBrowser>
#include <QWheelEvent>
#include <QWindow>
#include <deque>

namespace platform::seam {
namespace {

// Holds what a test has prepared and what the dialogs have reported. The functions below fill the
// answer queues, and the dialog layer empties them through the overrides, oldest first and one
// queue per kind of dialog. An empty queue gives nullopt, which says that no answer was prepared,
// not that the user cancelled.
struct SeamState final : user::SeamWatcher {
    std::deque<int> boxAnswers;
    std::deque<user::FileAnswer> fileAnswers;
    std::deque<user::PrintAnswer> printAnswers;
    std::vector<ShownMessageBox> boxes;
    std::vector<ShownFileDialog> dialogs;
    std::deque<std::optional<DialogFont>> fontAnswers;
    std::vector<ShownFontDialog> fontDialogs;
    // Exit code of the last WM_QUIT that PumpUntilIdle met, kept until TakeQuit collects it.
    std::optional<int> quit;
    // The buttons now down. They outlive a single call, so that a move between MouseDown and
    // MouseUp reaches Qt as a drag.
    Qt::MouseButtons held;
    int timestamp = 0;
    std::function<void(HWND)> afterRelease;

    std::optional<int> TakeMessageBoxAnswer() override {
        if (boxAnswers.empty()) return std::nullopt;
        const int id = boxAnswers.front();
        boxAnswers.pop_front();
        return id;
    }
    void MessageBoxShown(const ShownMessageBox& shown) override { boxes.push_back(shown); }
    std::optional<user::FileAnswer> TakeFileDialogAnswer() override {
        if (fileAnswers.empty()) return std::nullopt;
        user::FileAnswer a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
    void FileDialogShown(const ShownFileDialog& shown) override { dialogs.push_back(shown); }
    void ContextReleased(HWND h) override {
        if (afterRelease) afterRelease(h);
    }
    std::optional<user::PrintAnswer> TakePrintDialogAnswer() override {
        if (printAnswers.empty()) return std::nullopt;
        user::PrintAnswer a = printAnswers.front();
        printAnswers.pop_front();
        return a;
    }
    // The outer optional is empty when no answer is queued, the inner one when the queued answer
    // is a cancel. Flattening the two would make a prepared cancel look like no answer at all.
    std::optional<std::optional<DialogFont>> TakeFontDialogAnswer() override {
        if (fontAnswers.empty()) return std::nullopt;
        std::optional<DialogFont> a = fontAnswers.front();
        fontAnswers.pop_front();
        return a;
    }
    void FontDialogShown(const ShownFontDialog& shown) override { fontDialogs.push_back(shown); }
};

// Built at first use, because `watching` below already needs it while the program's statics are
// being initialized.
SeamState& state() {
    static SeamState s;
    return s;
}

// Linked into a test, the seam watches every dialog from the start.
[[maybe_unused]] const bool watching = (user::WatchLayer(&state()), true);

} // namespace
} // namespace platform::seam

namespace platform::seam {
namespace {

Qt::MouseButton QtButton(Button b) {
    switch (b) {
    case Button::Right:
        return Qt::RightButton;
    case Button::Middle:
        return Qt::MiddleButton;
    default:
        return Qt::LeftButton;
    }
}

Qt::KeyboardModifiers QtModifiers(unsigned m) {
    Qt::KeyboardModifiers q;
    if (m & kShift) q |= Qt::ShiftModifier;
    if (m & kControl) q |= Qt::ControlModifier;
    if (m & kAlt) q |= Qt::AltModifier;
    return q;
}

// Takes client coordinates and turns them into the two that Qt wants, relative to the top-level
// window and to the screen. A window without a frame, or one whose native window does not exist
// yet, gets no event. `held` must already be up to date when this is called.
void SendMouse(HWND h, int x, int y, QEvent::Type type, Qt::MouseButton button, unsigned mods) {
    qt::WindowFrame* frame = qt::FrameOf(h);
    if (!frame) return;
    qt::ClientWidget* client = frame->client();
    QWidget* top = client->window();
    QWindow* window = top->windowHandle();
    if (!window) return;
    const QPoint local = client->mapTo(top, QPoint(x, y));
    const QPoint global = client->mapToGlobal(QPoint(x, y));
    // A second apart, so that no two presses make a double click.
    state().timestamp += 1000;
    qt_handleMouseEvent(window, local, global, state().held, button, type, QtModifiers(mods),
                        state().timestamp);
}

} // namespace

void ShortenTimers(int divisor) {
    user::DivideTimerPeriods(divisor);
}

// Empties the message queue first, then lets the driver run its events, which may post new
// messages; only when none is waiting after that is the program idle. A timer or handler that
// keeps posting messages therefore keeps this loop running.
void PumpUntilIdle() {
    for (;;) {
        MSG m;
        if (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            if (m.message == WM_QUIT) {
                // The pump stops at once here, and messages still queued behind WM_QUIT stay for
                // the next call.
                state().quit = m.wParam;
                return;
            }
            TranslateMessage(&m);
            DispatchMessage(&m);
            continue;
        }
        user::RunDriverEvents(false);
        if (!PeekMessage(&m, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD)) return;
    }
}

// Collecting the code clears it, so a second call gives nullopt until another WM_QUIT is pumped.
std::optional<int> TakeQuit() {
    std::optional<int> code = state().quit;
    state().quit.reset();
    return code;
}

void AnswerNextMessageBox(int buttonId) {
    state().boxAnswers.push_back(buttonId);
}
// A reference to the live record, not a copy: it grows with each box reported and is emptied by
// ForgetShownDialogs.
const std::vector<ShownMessageBox>& MessageBoxesShown() {
    return state().boxes;
}

// Answers a box that is already open, unlike AnswerNextMessageBox, which prepares the answer
// beforehand. With several open, the last in the list gets it; with none, nothing happens and the
// result is FALSE.
BOOL AnswerOpenMessageBox(int buttonId) {
    auto& open = user::OpenMessageBoxes();
    if (open.empty()) return FALSE;
    open.back()(buttonId);
    return TRUE;
}

void AnswerNextFileDialog(const std::string& path, int filter) {
    state().fileAnswers.push_back({false, path, filter});
}
void CancelNextFileDialog() {
    // The leading true marks a cancel; the path beside it stays empty.
    state().fileAnswers.push_back({true, {}});
}
const std::vector<ShownFileDialog>& FileDialogsShown() {
    return state().dialogs;
}

// A print answer carries a queue or a file, and the other string stays empty. A cancel leaves both
// empty and sets the leading flag.
void AnswerNextPrintDialogWithQueue(const std::string& queue) {
    state().printAnswers.push_back({false, queue, {}});
}
void AnswerNextPrintDialogWithFile(const std::string& path) {
    state().printAnswers.push_back({false, {}, path});
}
void CancelNextPrintDialog() {
    state().printAnswers.push_back({true, {}, {}});
}

void AnswerNextFontDialog(const DialogFont& font) {
    state().fontAnswers.push_back(font);
}
void CancelNextFontDialog() {
    state().fontAnswers.push_back(std::nullopt);
}
const std::vector<ShownFontDialog>& FontDialogsShown() {
    return state().fontDialogs;
}

// Empties the records only. Answers still queued remain and would go to the next dialogs;
// DropUnusedAnswers removes those and leaves the records alone.
void ForgetShownDialogs() {
    state().boxes.clear();
    state().dialogs.clear();
    state().fontDialogs.clear();
}

void DropUnusedAnswers() {
    state().boxAnswers.clear();
    state().fileAnswers.clear();
    state().printAnswers.clear();
    state().fontAnswers.clear();
}

void MouseDown(HWND h, int x, int y, Button button, unsigned modifiers) {
    // Changed before the event is sent, because Qt's button state on a press already includes the
    // button pressed. MouseUp likewise removes its button first, as the state on a release no
    // longer holds it.
    state().held |= QtButton(button);
    SendMouse(h, x, y, QEvent::MouseButtonPress, QtButton(button), modifiers);
}

void MouseUp(HWND h, int x, int y, Button button, unsigned modifiers) {
    state().held &= ~QtButton(button);
    SendMouse(h, x, y, QEvent::MouseButtonRelease, QtButton(button), modifiers);
}

void MouseMove(HWND h, int x, int y, unsigned modifiers) {
    SendMouse(h, x, y, QEvent::MouseMove, Qt::NoButton, modifiers);
}

void Click(HWND h, int x, int y, Button button, unsigned modifiers) {
    MouseDown(h, x, y, button, modifiers);
    MouseUp(h, x, y, button, modifiers);
}

// Sends one whole keystroke, press and release, to the frame's top-level window. A virtual key
// that has no Qt key, or a window without a native one, sends nothing.
void Key(HWND h, WORD virtualKey, unsigned modifiers) {
    qt::WindowFrame* frame = qt::FrameOf(h);
    QWindow* window = frame ? frame->window()->windowHandle() : nullptr;
    const int key = qt::QtKey(virtualKey);
    if (!window || !key) return;
    // Stays empty for keys that type nothing, such as arrows. Letters come in as capitals and are
    // lowered by 32 without Shift: 'A' is 65 and gives 97, 'a'.
    QString text;
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        text = QChar((modifiers & kShift) ? virtualKey : virtualKey + 32);
    else if ((virtualKey >= '0' && virtualKey <= '9') || virtualKey == ' ')
        text = QChar(virtualKey);
    else if (virtualKey == qt::VK_RETURN)
        text = QChar('\r');
    else if (virtualKey == qt::VK_ESCAPE)
        text = QChar(0x1B);
    // X gives Alt+letter its letter too; Control makes it a control code.
    if (modifiers & kControl) text.clear();
    qt_handleKeyEvent(window, QEvent::KeyPress, key, QtModifiers(modifiers), text, false, 1);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, QtModifiers(modifiers), text, false, 1);
}

void RequestClose(HWND h) {
    qt::WindowFrame* frame = qt::FrameOf(h);
    QWindow* window = frame ? frame->window()->windowHandle() : nullptr;
    if (!window) return;
    QCloseEvent close;
    // sendEvent delivers at once, so the window's answer to the close request has been given when
    // this returns, and the event can live on the stack.
    QCoreApplication::sendEvent(window, &close);
}

// Qt gives the wheel to the widget under the pointer, as here.
void Wheel(HWND h, int x, int y, int turn, unsigned modifiers) {
    qt::WindowFrame* frame = qt::FrameOf(h);
    if (!frame) return;
    QWidget* top = frame->window();
    const QPoint global = frame->client()->mapToGlobal(QPoint(x, y));
    // childAt gives nullptr where no child lies under the point; the top-level widget then takes
    // the wheel itself.
    QWidget* under = top->childAt(top->mapFromGlobal(global));
    QWidget* target = under ? under : top;
    // `turn` goes in as Qt's angle delta, where a usual wheel notch is 120. The pixel delta is
    // left null, as with a plain mouse.
    QWheelEvent wheel(target->mapFromGlobal(global), global, QPoint(), QPoint(0, turn),
                      state().held, QtModifiers(modifiers), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &wheel);
}

// Looks through the menu bar's actions, submenus included, for the one whose data is the command
// id. Actions that open a submenu, separators and actions without data are passed over. TRUE says
// that the item was found, not that its command ran, since Qt ignores the trigger of a disabled
// action.
BOOL ChooseMenuItem(HWND h, UINT id) {
    qt::WindowFrame* frame = qt::FrameOf(h);
    if (!frame || !frame->menuBar()) return FALSE;
    for (QAction* action : frame->menuBar()->findChildren<QAction*>()) {
        if (action->menu() || action->isSeparator() || !action->data().isValid()) continue;
        if (action->data().toUInt() != id) continue;
        action->trigger();
        // Returning right after the trigger matters: its handler may rebuild the menu and leave
        // the other pointers in the list dangling.
        return TRUE;
    }
    return FALSE;
}

void Scroll(HWND h, int bar, ScrollAction action) {
    qt::WindowFrame* frame = qt::FrameOf(h);
    QScrollBar* q = frame && (bar == SB_HORZ || bar == SB_VERT) ? frame->bar(bar) : nullptr;
    if (!q) return;
    // Indexed by the value of ScrollAction, so the order here must follow that enumeration.
    static constexpr QAbstractSlider::SliderAction kActions[] = {
        QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderSingleStepAdd,
        QAbstractSlider::SliderPageStepSub,   QAbstractSlider::SliderPageStepAdd,
        QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum,
    };
    q->triggerAction(kActions[static_cast<int>(action)]);
    user::OnScroll(h, bar, SB_ENDSCROLL, 0); // the user lets the button go
}

// Moves the thumb through the positions in turn, as one drag. While the slider counts as down, Qt
// reports each change of position as a thumb movement; releasing it ends the drag, and
// SB_ENDSCROLL follows as it does after a click on the bar. An empty list does not even press the
// thumb.
void DragThumb(HWND h, int bar, const std::vector<int>& positions) {
    qt::WindowFrame* frame = qt::FrameOf(h);
    QScrollBar* q = frame && (bar == SB_HORZ || bar == SB_VERT) ? frame->bar(bar) : nullptr;
    if (!q || positions.empty()) return;
    q->setSliderDown(true);
    for (int pos : positions)
        q->setSliderPosition(pos);
    q->setSliderDown(false);
    user::OnScroll(h, bar, SB_ENDSCROLL, 0);
}

namespace {

// Copies row by row from the top, so pixel (x, y) lands at y * width + x: in a surface 4 wide, (1,
// 2) is entry 9. The image must have 32 bits a pixel, as each row is read as QRgb; the mask drops
// the alpha byte, so that tests compare colour alone. No image gives a surface of 0 by 0.
Surface Copy(const QImage* image) {
    Surface s;
    if (!image) return s;
    s.width = image->width();
    s.height = image->height();
    s.pixels.reserve(static_cast<std::size_t>(s.width * s.height));
    for (int y = 0; y < s.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image->constScanLine(y));
        for (int x = 0; x < s.width; ++x)
            s.pixels.push_back(row[x] & 0xFFFFFF);
    }
    return s;
}

} // namespace

// Of a window that lends only the part of its client area that shows, the rest reads white:
// nothing was kept of it.
Surface ReadSurface(HWND h) {
    const QImage* surface = user::SurfaceOf(h);
    RECT client;
    GetClientRect(h, &client);
    // A surface as large as the client area is copied as it stands, and a missing one becomes an
    // empty result.
    if (!surface || surface->size() == QSize(client.right, client.bottom)) return Copy(surface);
    QImage whole(client.right, client.bottom, QImage::Format_RGB32);
    whole.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so it has let go of the image
    // before Copy reads it.
    QPainter(&whole).drawImage(user::SurfaceOrigin(h), *surface);
    return Copy(&whole);
}

// Has the client widget paint itself anew into an image, where ReadSurface reads the window's kept
// surface. With scale 2, a client of 100 by 50 gives 200 by 100 pixels, and the pixel ratio lets
// the widget go on painting in its own units.
Surface ReadPresented(HWND h, int scale) {
    qt::WindowFrame* frame = qt::FrameOf(h);
    if (!frame || scale < 1) return {};
    QWidget* client = frame->client();
    QImage shown(client->size() * scale, QImage::Format_RGB32);
    shown.setDevicePixelRatio(scale);
    client->render(&shown);
    shown.setDevicePixelRatio(1);
    return Copy(&shown);
}

// Replaces the hook set before; an empty function turns it off, as ContextReleased tests it before
// calling.
void AfterContextRelease(std::function<void(HWND)> hook) {
    state().afterRelease = std::move(hook);
}

void AfterPresentation(std::function<void(HWND)> hook) {
    qt::WatchPresentations(std::move(hook));
}

// A window without a frame also counts 0, the same as one that has not been presented yet.
int PresentCount(HWND h) {
    qt::WindowFrame* frame = qt::FrameOf(h);
    return frame ? frame->client()->presented() : 0;
}

// Goes by the WS_VISIBLE style bit of each owned window, so one that is covered by others still
// counts as shown.
std::vector<HWND> ShownWindowsOwnedBy(HWND owner) {
    std::vector<HWND> shown;
    for (HWND h : user::OwnedBy(owner))
        if (const user::Window* w = user::Lookup(h); w && (w->style & WS_VISIBLE))
            shown.push_back(h);
    return shown;
}

std::vector<HWND> ChildWindows(HWND parent) {
    return user::ChildrenOf(parent);
}

void HoldClipboardElsewhere(bool held) {
    user::HoldClipboardElsewhere(held);
}

// Empty both when there is no viewer and when it is hidden, but also when the page shown has no
// title.
std::string HelpShown() {
    const QTextBrowser* viewer = qt::HelpViewer();
    return viewer && viewer->isVisible() ? viewer->documentTitle().toStdString() : std::string();
}

BOOL FollowHelpLink(const std::string& href) {
    QTextBrowser* viewer = qt::HelpViewer();
    if (!viewer || !viewer->isVisible()) return FALSE;
    // Resolved against the current page, as a click would be: "b.html" on a page help/a.html leads
    // to help/b.html.
    viewer->setSource(viewer->source().resolved(QUrl(QString::fromStdString(href))));
    return TRUE;
}

void CloseHelpWindow() {
    if (QTextBrowser* viewer = qt::HelpViewer()) viewer->close();
}

void PutOnClipboard(const std::string& mimeType, const std::string& bytes) {
    // An empty type stands for an empty clipboard, and `bytes` is then ignored.
    if (mimeType.empty()) {
        QGuiApplication::clipboard()->clear();
        return;
    }
    auto* data = new QMimeData;
    data->setData(QString::fromStdString(mimeType),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

void PutPictureOnClipboard(const Surface& picture, const std::string& format) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            image.setPixel(x, y, 0xFF000000u | picture.at(x, y));
    const QByteArray bytes = qt::Encoded(image, format.c_str());
    // The format names both the encoder and the type: "PNG" is offered as image/png.
    PutOnClipboard("image/" + QString::fromStdString(format).toLower().toStdString(),
                   bytes.toStdString());
}

Surface ClipboardPicture(const std::string& mimeType) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString type = QString::fromStdString(mimeType);
    if (!data || !data->hasFormat(type)) return Surface{};
    // Bytes that Qt cannot decode give a null image, which comes out as 0 by 0, like a clipboard
    // without that type. The conversion gives the pixels one layout, whatever the picture was
    // stored as.
    const QImage image = QImage::fromData(data->data(type)).convertToFormat(QImage::Format_RGB32);
    Surface picture{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            picture.pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
    return picture;
}

} // namespace platform::seam
