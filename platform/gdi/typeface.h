#pragma once
// Fonts as Qt draws them: fontconfig's face for a font record's face name, at
// the record's pixel height and weight, never antialiased.
#include "platform/gdi/objects.h"
#include <QFont>

namespace platform::gdi {

QFont FaceFor(const LOGFONT& log);
const QFont& FontFace(Font& font);

} // namespace platform::gdi
