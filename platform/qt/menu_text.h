#pragma once
// A menu item's text as a menu resource writes it: the label, with '&' before
// the letter that chooses it in its menu, and after a tab the keys that
// choose it anywhere in its window ("&New\tCtrl+N"; "Ctrl+M; F5" for two).
#include <QKeySequence>
#include <QList>
#include <QString>

namespace platform::qt {

struct MenuText {
    QString label;
    QList<QKeySequence> keys; // the first is the one the menu shows
};

// Key names Qt does not know are left out.
MenuText SplitMenuText(const char* text);

} // namespace platform::qt
