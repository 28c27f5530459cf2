/*
 * Maps null and empty titles alike to U+200B and reads others as Latin-1.
 */
#include "platform/qt/window_title.h"

namespace platform::qt {

QString WindowTitle(const char* text) {
    if (!text || !*text) return QString(QChar(0x200B));
    return QString::fromLatin1(text);
}

} // namespace platform::qt
