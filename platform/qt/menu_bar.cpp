#include "platform/qt/menu_bar.h"
#include "platform/qt/key_table.h"
#include "platform/qt/menu_text.h"
#include "platform/user/host.h"
#include <QProxyStyle>
#include <QShortcutEvent>
#include <vector>

namespace platform::qt {
namespace {

// Qt's own style, in which a separator on a menu bar puts what follows at the right end.
class RightAlignedHelpStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DrawMenuBarSeparator) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Qt answers an item's key before any widget sees it; the window layer
// still hears of the key press, ahead of the item's command, so that the
// message loop's rules for key presses hold for these keys as well.
class ShortcutKeys : public QObject {
  public:
    ShortcutKeys(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Shortcut) return false;
        const QKeyCombination key = static_cast<QShortcutEvent*>(e)->key()[0];
        if (const WORD vk = VirtualKey(key.key()))
            user::OnKey(hwnd_,
                        {vk, 0, true, (key.keyboardModifiers() & Qt::AltModifier) != 0, false});
        return false;
    }

  private:
    HWND hwnd_;
};

} // namespace

QStyle* MakeApplicationStyle() {
    return new RightAlignedHelpStyle;
}

void ReportShortcutKeys(QMenuBar* bar, HWND hwnd) {
    auto* keys = new ShortcutKeys(hwnd, bar);
    for (QAction* item : bar->findChildren<QAction*>())
        if (!item->shortcuts().isEmpty()) item->installEventFilter(keys);
}

void EnableItem(QMenuBar* bar, UINT id, bool enabled) {
    for (QAction* item : bar->findChildren<QAction*>())
        if (!item->menu() && item->data().isValid() && item->data().toUInt() == id)
            item->setEnabled(enabled);
}

QMenuBar* BuildMenuBar(const MENUENTRY* entries, std::size_t count, QWidget* parent,
                       const std::function<void(UINT)>& chosen) {
    auto* bar = new QMenuBar(parent);
    std::vector<QMenu*> open; // pop-ups being filled, innermost last
    bool helpPlaced = false;
    bool bad = false;
    for (std::size_t i = 0; i < count; ++i) {
        const MENUENTRY& e = entries[i];
        if (e.flags & MF_END) {
            if (open.empty()) {
                bad = true;
                break;
            }
            open.pop_back();
            continue;
        }
        if (e.flags & MF_SEPARATOR) {
            if (open.empty()) {
                bad = true;
                break;
            }
            open.back()->addSeparator();
            continue;
        }
        if (!e.text) {
            bad = true;
            break;
        }
        const MenuText text = SplitMenuText(e.text);
        if (e.flags & MF_POPUP) {
            QMenu* menu = nullptr;
            if (open.empty()) {
                if ((e.flags & MF_HELP) && !helpPlaced) {
                    bar->addSeparator();
                    helpPlaced = true;
                }
                menu = bar->addMenu(text.label);
                menu->setSeparatorsCollapsible(false);
            } else {
                menu = open.back()->addMenu(text.label);
                menu->setSeparatorsCollapsible(false);
            }
            open.push_back(menu);
            continue;
        }
        if (open.empty()) {
            bad = true;
            break;
        }
        const UINT id = e.id;
        QAction* item = open.back()->addAction(text.label);
        item->setData(id);
        // The menu shows the first key; each chooses the item while its
        // window is active, as a click on it would.
        item->setShortcuts(text.keys);
        item->setEnabled((e.flags & (MF_GRAYED | MF_DISABLED)) == 0);
        QObject::connect(item, &QAction::triggered, [chosen, id] { chosen(id); });
    }
    if (bad || !open.empty() || bar->actions().isEmpty()) {
        delete bar;
        return nullptr;
    }
    return bar;
}

} // namespace platform::qt
