// Text pixels: what the calls leave on a bitmap is exactly what Qt draws for
// the same face, aliased, at the same place and clip, the first time a text
// is drawn and every time after.
#include "canvas.h"
#include "platform/gdi/typeface.h"
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 220, kHeight = 48;

// The record starts zeroed, so the fields not set here stay 0. The name is copied without a length
// check and must fit lfFaceName with its terminator. A positive height asks for a cell height, a
// negative one for a character height.
LOGFONT Record(int height, int width, int weight, BYTE italic, BYTE underline, BYTE family,
               const char* name) {
    LOGFONT lf{};
    lf.lfHeight = static_cast<short>(height);
    lf.lfWidth = static_cast<short>(width);
    lf.lfWeight = static_cast<short>(weight);
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfPitchAndFamily = family;
    std::strcpy(lf.lfFaceName, name);
    return lf;
}

// The system font's record is read back from the stock object, so FaceFor gets what the calls
// themselves work from. The percentage test selects no font and so relies on a new canvas drawing
// with this one.
LOGFONT SystemRecord() {
    LOGFONT lf{};
    GetObject(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
    return lf;
}

// Black on white, the line's cell top-left at `at`, clipped to `box`.
QImage QtDrawing(const QFont& face, QPoint at, const QString& text, const QRect& box) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Antialiased edges would put greys in the expected image that aliased text never has.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setClipRect(box);
    painter.setFont(face);
    painter.setPen(Qt::black);
    // Qt places text by its baseline, so the ascent is added to get there from the top of the
    // cell.
    painter.drawText(at + QPoint(0, QFontMetrics(face).ascent()), text);
    return image;
}

// Counts the differing pixels and reports them once, instead of failing up to 220 * 48 times. The
// samples go over one by one because QRgb and COLORREF hold red and blue in opposite order.
void ExpectSamePixels(const Canvas& canvas, const QImage& expected, const std::string& what) {
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb want = expected.pixel(x, y);
            differing += canvas.At(x, y) != RGB(qRed(want), qGreen(want), qBlue(want));
        }
    EXPECT_EQ(differing, 0) << what;
}

struct Case {
    const char* what;
    LOGFONT log;
    const char* text;
    int x, y;
};

TEST(TextPixels, TextOutDrawsWhatQtDrawsEachTime) {
    const Case cases[] = {
        {"system font", SystemRecord(), "0% 42% 100% ", 4, 4},
        {"text tool font",
         Record(26, 10, FW_BOLD, 0, 0, VARIABLE_PITCH | FF_ROMAN, "Times New Roman"),
         "Kavelo fi fl ffi", 3, 6},
        {"italic underlined", Record(-18, 0, FW_NORMAL, 1, 1, FF_SWISS, "Arial"), "Wavy Type j,g",
         0, 10},
        {"accented letters", Record(20, 0, FW_NORMAL, 0, 0, FF_MODERN, ""), "\xC4\xD6\xDC \xDF\xE9",
         10, 2},
        {"past the right edge", SystemRecord(), "Clipped at the bitmap's edge, far", 60, 30},
        {"above the top", SystemRecord(), "Half", 20, -7},
    };
    for (const Case& c : cases) {
        const QFont face = platform::gdi::FaceFor(c.log);
        const QString text = QString::fromLatin1(c.text);
        // Drawn once for each case and compared with four canvases: two orders of measuring, two
        // rounds each.
        const QImage expected =
            QtDrawing(face, QPoint(c.x, c.y), text, QRect(0, 0, kWidth, kHeight));
        // A text measured before it is drawn takes another way into the font.
        DWORD extents[2] = {};
        for (const bool measureFirst : {false, true}) {
            // Each order gets a font object of its own, while both rounds share it. The second
            // round therefore draws with whatever the first left behind for that font, on a fresh
            // canvas.
            const HFONT font = CreateFontIndirect(&c.log);
            for (int round = 0; round < 2; ++round) {
                Canvas canvas(kWidth, kHeight);
                const HGDIOBJ old = SelectObject(canvas.dc, font);
                if (measureFirst) extents[1] = GetTextExtent(canvas.dc, c.text, -1);
                SetBkMode(canvas.dc, TRANSPARENT);
                TextOut(canvas.dc, c.x, c.y, c.text, -1);
                if (!measureFirst) extents[0] = GetTextExtent(canvas.dc, c.text, -1);
                // The font has to be out of the device context before DeleteObject is called on it
                // below.
                SelectObject(canvas.dc, old);
                ExpectSamePixels(canvas, expected,
                                 std::string(c.what) + (measureFirst ? ", measured" : "") +
                                     (round ? ", again" : ", first"));
            }
            DeleteObject(font);
        }
        // The width and height must not depend on whether the text was drawn before it was
        // measured.
        EXPECT_EQ(extents[0], extents[1]) << c.what;
    }
}

TEST(TextPixels, ProgressPercentCentredAndClippedToItsRectangle) {
    const QFont face = platform::gdi::FaceFor(SystemRecord());
    const QFontMetrics metrics(face);
    for (const RECT box : {RECT{1, 1, 199, 19}, RECT{30, 10, 52, 20}}) {
        for (const char* text : {"7%", "58%", "100%"}) {
            Canvas canvas(kWidth, kHeight);
            SetBkMode(canvas.dc, TRANSPARENT);
            // DrawText takes a rectangle it may write to, so it gets a copy and box stays good for
            // the sums below.
            RECT rect = box;
            DrawText(canvas.dc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            // A RECT leaves out its right and bottom edges, but a QRect built from two points
            // includes both. {30, 10, 52, 20} becomes columns 30 to 51 and rows 10 to 19, 22 by
            // 10.
            const QRect area(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
            const QString line = QString::fromLatin1(text);
            const QPoint at(area.left() + (area.width() - metrics.horizontalAdvance(line)) / 2,
                            area.top() + (area.height() - metrics.height()) / 2);
            ExpectSamePixels(canvas, QtDrawing(face, at, line, area),
                             std::string(text) + " in " + std::to_string(box.right - box.left) +
                                 " wide");
        }
    }
}

} // namespace
