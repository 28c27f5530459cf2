/*
 * Cuts a menu text at its first tab into label and keys.
 */
#include "platform/qt/menu_text.h"

namespace platform::qt {

MenuText SplitMenuText(const char* text) {
    const QString whole = QString::fromLatin1(text);
    const qsizetype tab = whole.indexOf('\t');
    MenuText out{whole.left(tab), {}};
    // Without a tab, left(-1) above has already taken the whole text.
    if (tab < 0) return out;
    for (const QKeySequence& keys :
         QKeySequence::listFromString(whole.mid(tab + 1), QKeySequence::PortableText))
        if (!keys.isEmpty() && keys[0].key() != Qt::Key_unknown) out.keys << keys;
    return out;
}

} // namespace platform::qt
