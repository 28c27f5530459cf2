// Dialog controls as the desktop's own widgets, each laid over its control
// window's client area. Their keys and presses also reach the window layer as
// input, so that the program's loops see them; Tab, Enter and Escape are left
// to the dialog keyboard.
#include "platform/gdi/typeface.h"
#include "platform/qt/driver.h"
#include "platform/qt/window_frame.h"
#include "platform/user/host.h"
#include "platform/user/native_controls.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QValidator>
#include <map>

namespace platform::qt {
namespace {

// Plain check boxes and radio buttons: a click reports, the program checks.
template <class Base> class PlainButton : public Base {
  public:
    using Base::Base;

  protected:
    // Qt calls this on a click to toggle the button. Doing nothing keeps the mark as it was while
    // the clicked signal still goes out; the mark then changes through SetControlCheck.
    void nextCheckState() override {}
};

// Refuses what would not fit the field: it does not scroll sideways.
class FitsWidth : public QValidator {
  public:
    explicit FitsWidth(QLineEdit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int&) const override {
        const QMargins margins = edit_->textMargins();
        const int frame =
            edit_->hasFrame()
                ? edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit_)
                : 0;
        const int room = edit_->width() - 2 * frame - 4 - margins.left() - margins.right();
        return edit_->fontMetrics().horizontalAdvance(input) <= room ? Acceptable : Invalid;
    }

  private:
    QLineEdit* edit_;
};

class ControlFilter : public QObject {
  public:
    ControlFilter(HWND hwnd, QWidget* client, QWidget* widget)
        : QObject(widget), hwnd_(hwnd), client_(client), widget_(widget) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == client_) {
            if (e->type() == QEvent::Resize) widget_->setGeometry(client_->rect());
            return false;
        }
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(e);
            ReportKey(hwnd_, *key, e->type() == QEvent::KeyPress);
            // Alt with a key is the dialog's mnemonic, never typing.
            return IsDialogKey(key->key()) || (key->modifiers() & Qt::AltModifier);
        }
        case QEvent::MouseButtonPress:
            ReportMouse(hwnd_, *static_cast<QMouseEvent*>(e));
            return false;
        case QEvent::FocusIn:
            user::OnNativeFocused(hwnd_,
                                  static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason);
            return false;
        default:
            return false;
        }
    }

  private:
    static bool IsDialogKey(int key) {
        return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
               key == Qt::Key_Enter || key == Qt::Key_Escape;
    }

    HWND hwnd_;
    QWidget* client_;
    QWidget* widget_;
};

// The pointers clear themselves when Qt deletes a widget along with its parent, so an entry left
// behind reads as null and not as a dangling pointer.
std::map<HWND, QPointer<QWidget>>& widgets() {
    static std::map<HWND, QPointer<QWidget>> all;
    return all;
}

QWidget* WidgetOf(HWND h) {
    const auto found = widgets().find(h);
    return found == widgets().end() ? nullptr : found->second.data();
}

QWidget* MakeEdit(HWND h, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    // The control window's border is the field's frame: a second one of
    // Qt's own would take the room of a character.
    edit->setFrame(false);
    edit->setValidator(new FitsWidth(edit));
    QObject::connect(edit, &QLineEdit::textChanged, edit, [h](const QString& text) {
        user::OnNativeEdited(h, text.toLatin1().toStdString());
    });
    return edit;
}

// The faces' icons are the style's, made once, since every dialog's opening would decode them
// again. They live as long as the process: a pixmap may not outlive the application object.
const QIcon& FaceIcon(const QStyle& style, int i) {
    static const QIcon* icons = new QIcon[3]{style.standardIcon(QStyle::SP_DialogOkButton),
                                             style.standardIcon(QStyle::SP_DialogCancelButton),
                                             style.standardIcon(QStyle::SP_DialogHelpButton)};
    return icons[i];
}

// The letter after "&" stays underlined, but the dialog keyboard, not Qt,
// answers Alt with it.
void SetButtonText(QAbstractButton* button, const QString& text) {
    button->setText(text);
    button->setShortcut(QKeySequence());
}

void FacePushButton(QPushButton* button, UINT face) {
    const char* texts[] = {"OK", "Cancel", "Help"};
    const int i = face == IDOK ? 0 : face == IDCANCEL ? 1 : 2;
    button->setText(texts[i]);
    button->setIcon(FaceIcon(*button->style(), i));
}

QWidget* MakeButton(HWND h, const user::NativeLook& look, QWidget* parent) {
    QAbstractButton* button = nullptr;
    switch (look.kind) {
    case user::NativeKind::CheckBox:
        button = new PlainButton<QCheckBox>(parent);
        break;
    case user::NativeKind::RadioButton: {
        auto* radio = new PlainButton<QRadioButton>(parent);
        radio->setAutoExclusive(false);
        button = radio;
        break;
    }
    default: {
        auto* push = new QPushButton(parent);
        push->setAutoDefault(false);
        push->setDefault(look.isDefault);
        button = push;
        break;
    }
    }
    SetButtonText(button, QString::fromLatin1(look.text.c_str()));
    if (look.face) FacePushButton(static_cast<QPushButton*>(button), look.face);
    QObject::connect(button, &QAbstractButton::clicked, button, [h] { user::OnNativeClicked(h); });
    return button;
}

} // namespace
} // namespace platform::qt

namespace platform::qt {

using user::NativeKind;

// The control's frame must exist already, or nothing is attached. The new widget is a child of the
// frame's client and is entered in the map last, when it is complete.
void QtDriver::AttachControl(HWND h, const user::NativeLook& look) {
    WindowFrame* frame = FrameOf(h);
    if (!frame) return;
    QWidget* client = frame->client();
    QWidget* widget = nullptr;
    switch (look.kind) {
    case NativeKind::Edit:
        widget = MakeEdit(h, client);
        break;
    case NativeKind::ScrollBar:
        widget = MakeWindowScrollBar(h, SB_CTL, client);
        // A scroll bar takes no focus by default; with this it can be reached by click and gets
        // the arrow keys.
        widget->setFocusPolicy(Qt::StrongFocus);
        break;
    default:
        widget = MakeButton(h, look, client);
        break;
    }
    if (look.kind == NativeKind::Edit) {
        // The template's text is there from the start, not a change.
        const QSignalBlocker quiet(widget);
        static_cast<QLineEdit*>(widget)->setText(QString::fromLatin1(look.text.c_str()));
    }
    // These two do not paint their whole area, so the look's background colour is filled in behind
    // them.
    if (look.kind == NativeKind::CheckBox || look.kind == NativeKind::RadioButton) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window,
                         QColor(GetRValue(look.background), GetGValue(look.background),
                                GetBValue(look.background)));
        widget->setPalette(palette);
        widget->setBackgroundRole(QPalette::Window);
        widget->setAutoFillBackground(true);
    }
    // The size has to be set before the test below, which compares the button's real width with
    // the width its icon and word ask for.
    widget->setGeometry(client->rect());
    // A face's icon gives way to its word where the button is too narrow for both.
    if (auto* push = qobject_cast<QPushButton*>(widget);
        push && look.face && push->sizeHint().width() > push->width())
        push->setIcon(QIcon());
    auto* filter = new ControlFilter(h, client, widget);
    widget->installEventFilter(filter);
    client->installEventFilter(filter);
    // QtDriver::Focus gives the focus to the client, and the proxy hands it on to the widget that
    // can use it.
    client->setFocusProxy(widget);
    widget->show();
    widgets()[h] = widget;
}

void QtDriver::SetControlText(HWND h, const std::string& text) {
    QWidget* widget = WidgetOf(h);
    const QString q = QString::fromLatin1(text.c_str());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->text() != q)
            edit->setText(q);
        else
            user::OnNativeEdited(h, text); // the same text set again still notifies
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        SetButtonText(button, q);
    }
}

// Setting the mark emits no clicked signal, so the program does not hear its own change as a
// press. Push buttons are not checkable and stay as they are.
void QtDriver::SetControlCheck(HWND h, bool checked) {
    if (auto* button = qobject_cast<QAbstractButton*>(WidgetOf(h)); button && button->isCheckable())
        button->setChecked(checked);
}

// The limits may come in either order: 10 and 0 give the range 0 to 10. The range goes first
// because Qt clamps the position to it, and signals are blocked so that this does not come back as
// scrolling by the user.
void QtDriver::SetControlRange(HWND h, int min, int max, int pos) {
    if (auto* bar = qobject_cast<QScrollBar*>(WidgetOf(h))) {
        const QSignalBlocker block(bar);
        bar->setRange(std::min(min, max), std::max(min, max));
        bar->setValue(pos);
        bar->setSliderPosition(pos);
    }
}

void QtDriver::SetControlFont(HWND h, const LOGFONT& log) {
    QWidget* widget = WidgetOf(h);
    if (!widget) return;
    QFont face = gdi::FaceFor(log);
    // Replaces whatever style strategy the face carries, so that the widget's text is drawn the
    // way Qt draws by default.
    face.setStyleStrategy(QFont::PreferDefault);
    widget->setFont(face);
}

void QtDriver::SetControlSelection(HWND h, int first, int last) {
    if (auto* edit = qobject_cast<QLineEdit*>(WidgetOf(h))) {
        const int end = last < 0 ? static_cast<int>(edit->text().size()) : last;
        edit->setSelection(first, end - first);
    }
}

void QtDriver::SetControlDefault(HWND h, bool isDefault) {
    if (auto* push = qobject_cast<QPushButton*>(WidgetOf(h))) push->setDefault(isDefault);
}

// This is the state as of the events Qt has delivered, not a fresh query of the keyboard.
bool QtDriver::ShiftHeld() const {
    return QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
}

// Window modality blocks the parent windows, which works because CreateFrame made the owner the
// dialog's parent. Qt applies it when the window is shown, so it has to be set before that.
void QtDriver::BlockOwnerInput(HWND dialog) {
    if (WindowFrame* frame = FrameOf(dialog)) frame->setWindowModality(Qt::WindowModal);
}

} // namespace platform::qt
