/*
 * Builds Qt name filters out of the record's list of zero-ended strings, and reads an extension
 * back from such a filter. Both sides keep to one form, a description followed by space-separated
 * globs in brackets, so a change to it must be made in both.
 */
#include "platform/commdlg/filter.h"
#include <cstring>

namespace platform::commdlg {

QStringList QtFilters(LPCSTR filter) {
    QStringList out;
    if (!filter) return out;
    for (const char* p = filter; *p;) {
        const char* patterns = p + std::strlen(p) + 1;
        if (!*patterns) break; // a description without patterns ends the list
        QString description = QString::fromLatin1(p).trimmed();
        // A bracketed tail is cut before the globs are added: "Bitmaps (*.bmp)" with "*.bmp" would
        // else become "Bitmaps (*.bmp) (*.bmp)".
        if (description.endsWith(')') && description.contains('('))
            description = description.left(description.lastIndexOf('(')).trimmed();
        QStringList globs;
        for (const QString& glob : QString::fromLatin1(patterns).split(';', Qt::SkipEmptyParts))
            globs << (glob.trimmed() == "*.*" ? QStringLiteral("*") : glob.trimmed());
        out << description + " (" + globs.join(' ') + ")";
        p = patterns + std::strlen(patterns) + 1;
    }
    return out;
}

QString FilterExtension(const QString& filter) {
    const qsizetype open = filter.lastIndexOf('('), close = filter.lastIndexOf(')');
    if (open < 0 || close < open) return {};
    const QStringList globs = filter.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts);
    // Several globs leave the kind open, and "*" lacks the dot, so both give an empty text.
    if (globs.size() != 1 || !globs[0].startsWith("*.")) return {};
    const QString extension = globs[0].mid(2);
    const bool plain = !extension.isEmpty() && !extension.contains('*') &&
                       !extension.contains('?') && !extension.contains('[');
    return plain ? extension : QString();
}

} // namespace platform::commdlg
