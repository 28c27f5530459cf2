/*
 * Turns a font record into a Qt font, and lines of text into runs of pixels that can be painted in
 * any colour without asking Qt again. A font gets its typeface on first use, and the typeface
 * keeps one entry for each distinct text. Measuring fills in just the width; the first request for
 * ink draws the text on a scratch image, scans it into runs and marks the entry as inked. The text
 * alone is the key, since the face stays fixed for the typeface's life.
 */
#include "platform/gdi/typeface.h"
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::gdi {

namespace {

// The family is in the high four bits, so the low ones are masked off. Each branch sets the hint,
// which the caller leaves uninitialised.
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

// Lines a typeface keeps; past that it starts again.
constexpr std::size_t kKeptLines = 1024;

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The colour a line is drawn on to find its ink.
constexpr QRgb kPaper = 0xFF000000;

// Whether a row holds no ink; most rows of the drawing area hold none.
bool Blank(const QRgb* row, int width) {
    // A pixel that differs from the paper leaves bits set, so the result stays 0 only for a blank
    // row.
    QRgb ink = 0;
    for (int x = 0; x < width; ++x)
        ink |= row[x] ^ kPaper;
    return ink == 0;
}

// The rectangle the runs (top to bottom) cover.
QRect Extent(const std::vector<Lettering::Run>& runs) {
    if (runs.empty()) return {};
    int left = runs.front().x0, right = runs.front().x1;
    for (const Lettering::Run& run : runs) {
        left = std::min(left, run.x0);
        right = std::max(right, run.x1);
    }
    // The corners of a QRect are both inside it, while x1 lies just past a run, hence the - 1. The
    // order of the runs makes the first and last give the top and bottom rows.
    return QRect(QPoint(left, runs.front().y), QPoint(right - 1, runs.back().y));
}

} // namespace

QFont FaceFor(const LOGFONT& log) {
    QFont::StyleHint hint;
    const QString generic = FamilyByPitch(log.lfPitchAndFamily, &hint);
    // A name may fill the whole array without a terminator, so the length is bounded.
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
    // Qt sizes a font by its character height, so a cell height is reached by scaling. If 16 is
    // asked for and the cell at 16 pixels is 19 high, the size becomes 16 * 16 / 19, rounded to
    // 13. A height of 0 takes this way too, with 16.
    if (log.lfHeight >= 0) {
        const int cell = QFontMetrics(face).height();
        if (cell > 0 && cell != height)
            face.setPixelSize(
                std::max(1, static_cast<int>(std::lround(double(height) * height / cell))));
        // Rounding can leave the cell too high, so the size steps down until it fits or reaches 1
        // pixel.
        while (face.pixelSize() > 1 && QFontMetrics(face).height() > height)
            face.setPixelSize(face.pixelSize() - 1);
    }
    // The average width depends on the pixel size, so this comes after the size is settled. The
    // stretch is a percentage: a width of 6 against an average of 8 gives 75.
    if (log.lfWidth > 0) {
        const int average = QFontMetrics(face).averageCharWidth();
        if (average > 0)
            face.setStretch(
                std::clamp(static_cast<int>(std::lround(100.0 * log.lfWidth / average)), 1, 4000));
    }
    return face;
}

Font::Font() : Object(kKind) {}
Font::~Font() = default;

Typeface::Typeface(const LOGFONT& log) : face_(FaceFor(log)) {
    const QFontMetrics metrics(face_);
    height_ = metrics.height();
    ascent_ = metrics.ascent();
}

Lettering* Typeface::Known(std::string_view text) {
    const auto found = lines_.find(text);
    return found == lines_.end() ? nullptr : &found->second;
}

Lettering& Typeface::Add(std::string_view text) {
    // Emptying the cache ends every reference and pointer to its entries. Short of that they stay
    // good, as an unordered_map does not move its elements when it grows.
    if (lines_.size() >= kKeptLines) lines_.clear();
    return lines_.emplace(std::string(text), Lettering()).first->second;
}

int Typeface::Width(std::string_view text) {
    if (const Lettering* known = Known(text)) return known->width;
    Lettering& line = Add(text);
    // The entry stays without ink, and Ink later takes over this width instead of measuring again.
    line.width = QFontMetrics(face_).horizontalAdvance(Latin1(text));
    return line.width;
}

const Lettering& Typeface::Ink(std::string_view text) {
    Lettering* line = Known(text);
    if (line && line->inked) return *line;
    // Noted before Add, after which a new entry could not be told from a measured one.
    const bool measured = line != nullptr;
    if (!line) line = &Add(text);
    Render(text, measured, *line);
    return *line;
}

// Draws the text once, as Qt draws it, in white on black and keeps the white
// runs: aliased glyphs at a whole-pixel origin come out the same wherever
// they are put.
void Typeface::Render(std::string_view text, bool measured, Lettering& line) {
    const QString string = Latin1(text);
    if (!measured) line.width = QFontMetrics(face_).horizontalAdvance(string);
    // Set even if no runs follow, so that a line of spaces is not drawn again at each request.
    line.inked = true;
    const QRect cell(0, 0, line.width, height_);
    // Room for ink past the cell: overhanging glyphs, accents, slant.
    const int margin = height_ / 2 + 1;
    const QRect area = cell.adjusted(-margin, -margin, margin, margin);
    // The scratch image only grows and is shared by all lines of the typeface, so the part in use
    // is reset to paper below; it may hold an earlier line's ink.
    if (scratch_.width() < area.width() || scratch_.height() < area.height())
        scratch_ = QImage(std::max(scratch_.width(), area.width()),
                          std::max(scratch_.height(), area.height()), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(scratch_.scanLine(y));
        std::fill(row, row + area.width(), kPaper);
    }
    QPainter painter(&scratch_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(QRect(QPoint(0, 0), area.size()));
    painter.setFont(face_);
    painter.setPen(Qt::white);
    // Qt places text by its baseline. With a height of 16 the margin is 9, so an ascent of 12 puts
    // the origin at (9, 21).
    painter.drawText(QPoint(-area.left(), ascent_ - area.top()), string);
    painter.end();

    for (int y = 0; y < area.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch_.constScanLine(y));
        if (Blank(row, area.width())) continue;
        for (int x = 0; x < area.width();) {
            if (row[x] == kPaper) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < area.width() && row[x] != kPaper)
                ++x;
            // Back to cell coordinates: with a margin of 9, inked columns 7 to 11 become x0 = -2
            // and x1 = 3, an overhang to the left of the cell.
            const Lettering::Run run{y + area.top(), start + area.left(), x + area.left()};
            line.runs.push_back(run);
        }
    }
    line.bounds = cell | Extent(line.runs);
}

Typeface& TypefaceOf(Font& font) {
    // The record is read once, here; a later change to it does not reach a typeface already made.
    if (!font.typeface) font.typeface = std::make_unique<Typeface>(font.log);
    return *font.typeface;
}

} // namespace platform::gdi
