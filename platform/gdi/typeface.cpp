#include "platform/gdi/text.h"
#include "platform/gdi/raster.h"
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::gdi {

namespace {

QString FamilyByPitch(BYTE pitchAndFamily, QFont::StyleHint* hint) {
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN:
        *hint = QFont::Serif;
        return "serif";
    case FF_MODERN:
        *hint = QFont::Monospace;
        return "monospace";
    case FF_SCRIPT:
        *hint = QFont::Cursive;
        return "cursive";
    case FF_DECORATIVE:
        *hint = QFont::Decorative;
        return "fantasy";
    default:
        *hint = QFont::SansSerif;
        return "sans-serif";
    }
}

} // namespace

QFont FaceFor(const LOGFONT& log) {
    QFont::StyleHint hint;
    const QString generic = FamilyByPitch(log.lfPitchAndFamily, &hint);
    const QString named = QString::fromLatin1(log.lfFaceName, strnlen(log.lfFaceName, LF_FACESIZE));
    QFont face(named.isEmpty() ? generic : named);
    face.setStyleHint(hint, QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    face.setWeight(
        QFont::Weight(std::clamp<int>(log.lfWeight ? log.lfWeight : FW_NORMAL, 1, 1000)));
    face.setItalic(log.lfItalic != 0);
    face.setUnderline(log.lfUnderline != 0);
    face.setStrikeOut(log.lfStrikeOut != 0);
    face.setKerning(false);

    // A negative height is the character height, a positive one the cell's
    // (ascent plus descent).
    const int height = log.lfHeight ? std::abs(log.lfHeight) : 16;
    face.setPixelSize(height);
    if (log.lfHeight >= 0) {
        const int cell = QFontMetrics(face).height();
        if (cell > 0 && cell != height)
            face.setPixelSize(
                std::max(1, static_cast<int>(std::lround(double(height) * height / cell))));
        while (face.pixelSize() > 1 && QFontMetrics(face).height() > height)
            face.setPixelSize(face.pixelSize() - 1);
    }
    if (log.lfWidth > 0) {
        const int average = QFontMetrics(face).averageCharWidth();
        if (average > 0)
            face.setStretch(
                std::clamp(static_cast<int>(std::lround(100.0 * log.lfWidth / average)), 1, 4000));
    }
    return face;
}

const QFont& FontFace(Font& font) {
    if (!font.resolved) {
        font.face = FaceFor(font.log);
        font.resolved = true;
    }
    return font.face;
}

} // namespace platform::gdi

using namespace platform::gdi;

namespace {

QString TextOf(LPCSTR text, int count) {
    if (!text) return {};
    if (count < 0) count = static_cast<int>(std::strlen(text));
    return QString::fromLatin1(text, count);
}

// One line of text with its cell's top-left at device point `at`, clipped to
// `box` (device coordinates) when given.
void DrawLine(DC& dc, Raster& raster, const QFont& face, QPoint at, const QString& line,
              const QRect* box) {
    const QFontMetrics metrics(face);
    const QRect cell(at, QSize(metrics.horizontalAdvance(line), metrics.height()));
    if (dc.bkMode == OPAQUE) {
        Fill fill;
        fill.kind = Fill::Kind::Solid;
        fill.colour = Resolve(dc, dc.bkColor);
        const QRect area = box ? cell & *box : cell;
        for (int y = area.top(); y <= area.bottom(); ++y)
            raster.Span(y, area.left(), area.right() + 1, fill);
    }
    if (line.isEmpty()) return;
    QRegion clip;
    for (const QRect& r : raster.Clip())
        clip += r;
    if (box) clip &= box->translated(-raster.Origin());
    if (clip.isEmpty()) return;
    QPainter painter(&raster.Image());
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRegion(clip);
    painter.setFont(face);
    painter.setPen(QColor::fromRgb(Resolve(dc, dc.textColor)));
    const QPoint baseline = at - raster.Origin() + QPoint(0, metrics.ascent());
    painter.drawText(baseline, line);
    painter.end();
    QRect inked = metrics.boundingRect(line).translated(at + QPoint(0, metrics.ascent())) | cell;
    raster.Touch(box ? inked & *box : inked);
}

Font* SelectedFont(const DC& dc) {
    Font* font = Get<Font>(dc.font);
    return font ? font : Get<Font>(Stock(SYSTEM_FONT));
}

} // namespace

BOOL TextOut(HDC handle, int x, int y, LPCSTR text, int count) {
    DC* dc = FindDC(handle);
    if (!dc || (!text && count > 0)) return FALSE;
    Raster raster(*dc);
    DrawLine(*dc, raster, FontFace(*SelectedFont(*dc)), ToDevice(*dc, x, y), TextOf(text, count),
             nullptr);
    return TRUE;
}

DWORD GetTextExtent(HDC handle, LPCSTR text, int count) {
    DC* dc = FindDC(handle);
    if (!dc) return 0;
    const QFontMetrics metrics(FontFace(*SelectedFont(*dc)));
    const int width = metrics.horizontalAdvance(TextOf(text, count));
    return MAKELONG(static_cast<WORD>(width), static_cast<WORD>(metrics.height()));
}

int DrawText(HDC handle, LPCSTR text, int count, RECT* rect, UINT format) {
    DC* dc = FindDC(handle);
    if (!dc || !rect) return 0;
    const QFont& face = FontFace(*SelectedFont(*dc));
    const QFontMetrics metrics(face);
    const QString all = TextOf(text, count);
    QStringList lines;
    if (format & DT_SINGLELINE)
        lines << all;
    else
        lines = QString(all).replace("\r\n", "\n").replace('\r', '\n').split('\n');
    const int lineHeight = metrics.height();
    const int height = lineHeight * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        rect->right = static_cast<short>(rect->left + widest);
        rect->bottom = static_cast<short>(rect->top + height);
        return height;
    }

    const QRect box = DeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
    int top = box.top();
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) top += (box.height() - lineHeight) / 2;
        if (format & DT_BOTTOM) top = box.top() + box.height() - lineHeight;
    }
    Raster raster(*dc);
    for (const QString& line : lines) {
        const int width = metrics.horizontalAdvance(line);
        int left = box.left();
        if (format & DT_CENTER) left += (box.width() - width) / 2;
        if (format & DT_RIGHT) left = box.left() + box.width() - width;
        DrawLine(*dc, raster, face, QPoint(left, top), line, (format & DT_NOCLIP) ? nullptr : &box);
        top += lineHeight;
    }
    return height;
}
