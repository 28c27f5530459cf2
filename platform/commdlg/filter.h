#pragma once
// The record's filter list as Qt's name filters.
#include "platform/types.h"
#include <QStringList>

namespace platform::commdlg {

// Pairs of zero-ended description and patterns, ended by one more zero, as
// "description (patterns)": a description's own "(...)" is dropped, patterns
// are split at ';', and "*.*" becomes "*" (every file, as the system means it).
QStringList QtFilters(LPCSTR filter);

// The extension of the one kind of file a Qt filter names ("bmp" for
// "Bitmaps (*.bmp)"), or an empty text for several kinds or every file.
QString FilterExtension(const QString& filter);

} // namespace platform::commdlg
