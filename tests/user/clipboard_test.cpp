// The clipboard through its calls, with QClipboard standing for the other
// programs of the desktop.
#include "platform/gdi/surface.h"
#include "tests/support/recorder.h"
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

// A picture whose every pixel differs from its neighbours.
QImage Pattern(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // The remainders keep each channel within 0 to 255. The pixel at x 3, y 2 gets red 21, green
    // 22 and blue 15, so swapped axes or channels change the picture.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) * 3 % 256));
    return image;
}

// Gives empty bytes when Qt cannot write the format, which a test must check before it relies on
// them.
QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Another program puts these bytes on the clipboard under one type.
void OfferFromElsewhere(const QString& type, const QByteArray& bytes) {
    // The clipboard takes ownership of the data object, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(type, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

// GetObject returns 0 for a handle that names no object. The tests use this to see who deleted a
// bitmap and when.
bool Alive(HBITMAP bitmap) {
    BITMAP record{};
    return GetObject(bitmap, sizeof record, &record) != 0;
}

// Two windows play two users of the clipboard, so one can hold it open while the other is turned
// away.
class Clipboard : public testing::Test {
  protected:
    void SetUp() override {
        first = r.create(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
        second = r.create(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
        // The desktop's clipboard belongs to the whole process, so what an earlier test left there
        // must go first.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        // A hold left in place would make every open in the next test fail.
        platform::seam::HoldClipboardElsewhere(false);
        DestroyWindow(first);
        DestroyWindow(second);
    }

    // Opens, empties, offers `bitmap` and closes, as a copy command does.
    HANDLE Offer(HWND by, HBITMAP bitmap) {
        // The results of opening and emptying are not checked: if the clipboard is not open,
        // SetClipboardData gives 0, and that is what the caller sees.
        OpenClipboard(by);
        EmptyClipboard();
        const HANDLE result = SetClipboardData(CF_BITMAP, bitmap);
        CloseClipboard();
        return result;
    }

    // The clipboard's bitmap as an image, read between open and close.
    QImage Take(HWND by) {
        EXPECT_TRUE(OpenClipboard(by));
        const HBITMAP bitmap = GetClipboardData(CF_BITMAP);
        // The image has to be made before the close, because the bitmap handed out is deleted by
        // it. With no picture on the clipboard the image is null.
        const QImage image = platform::gdi::BitmapImage(bitmap);
        EXPECT_TRUE(CloseClipboard());
        EXPECT_FALSE(bitmap && Alive(bitmap)) << "the clipboard's bitmap outlived the close";
        return image;
    }

    Recorder r;
    HWND first = 0, second = 0;
};

TEST_F(Clipboard, OfferedBitmapReachesOtherProgramsAsPngAndBmpAndComesBack) {
    // The odd width matters for BMP: a 24-bit row of 37 pixels is 111 bytes and is padded to 112,
    // so a wrong row length would spoil the picture.
    const QImage picture = Pattern(37, 23);
    const HBITMAP bitmap = platform::gdi::CreateBitmapFromImage(picture);
    ASSERT_EQ(Offer(first, bitmap), bitmap);
    EXPECT_TRUE(Alive(bitmap)) << "the clipboard owns the bitmap until it is emptied";

    const QMimeData* shown = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(shown, nullptr);
    for (const char* type : {"image/png", "image/bmp"}) {
        // QImage equality also compares the pixel format, and a decoder may choose another one
        // than the pattern has.
        const QImage seen =
            QImage::fromData(shown->data(type)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(seen, picture) << type;
    }

    const QImage back = Take(second);
    EXPECT_EQ(back, picture);

    // The window that empties is not the one that offered, which shows that the bitmap belongs to
    // the clipboard and not to the offering window.
    OpenClipboard(second);
    EXPECT_TRUE(EmptyClipboard());
    CloseClipboard();
    EXPECT_FALSE(Alive(bitmap)) << "emptying deletes the bitmap the clipboard owned";
    EXPECT_TRUE(Take(first).isNull()) << "emptying empties the desktop's clipboard too";
}

TEST_F(Clipboard, TakesAPictureOtherProgramsOfferInAnyFormatQtReads) {
    const QImage picture = Pattern(16, 9);
    struct Case {
        const char* type;
        QByteArray bytes;
        // False for JPEG, which loses detail: its size is compared but not its pixels.
        bool exact;
    };
    const Case cases[] = {
        {"image/png", Encoded(picture, "PNG"), true},
        {"image/bmp", Encoded(picture, "BMP"), true},
        {"image/x-portable-pixmap", Encoded(picture, "PPM"), true},
        {"image/jpeg", Encoded(picture, "JPEG"), false},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.type;
        OfferFromElsewhere(c.type, c.bytes);
        const QImage taken = Take(first);
        EXPECT_EQ(taken.size(), picture.size()) << c.type;
        if (c.exact) {
            EXPECT_EQ(taken, picture) << c.type;
        }
    }

    OfferFromElsewhere("text/plain", "no picture");
    EXPECT_TRUE(Take(first).isNull());
    // The type promises a PNG but the bytes do not decode, so the type alone must not count as a
    // picture.
    OfferFromElsewhere("image/png", "not a picture");
    EXPECT_TRUE(Take(first).isNull());
}

TEST_F(Clipboard, AWindowThatFindsItHeldOpenGetsNothingAndLeavesItAlone) {
    const QImage held = Pattern(8, 8);
    const HBITMAP holderBitmap = platform::gdi::CreateBitmapFromImage(held);
    ASSERT_TRUE(OpenClipboard(first));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_EQ(SetClipboardData(CF_BITMAP, holderBitmap), holderBitmap);

    const HBITMAP refused = platform::gdi::CreateBitmapFromImage(Pattern(4, 4));
    // The calls after this one name no window. They are expected to fail because the latest open
    // was refused, although the first window still has the clipboard open.
    EXPECT_FALSE(OpenClipboard(second));
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_BITMAP, refused), 0);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), 0);
    EXPECT_FALSE(CloseClipboard()) << "the refused caller closes nothing";
    EXPECT_TRUE(Alive(refused)) << "a refused bitmap stays the caller's";
    EXPECT_TRUE(Alive(holderBitmap));

    EXPECT_TRUE(OpenClipboard(first)) << "the holder may open it again";
    // One close is enough after two opens by the holder: opens are not counted, or the second
    // window's Take below would be refused.
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(Take(second), held);
    DeleteObject(refused);
}

TEST_F(Clipboard, CallsOutsideAnOpenClipboardAndBadHandlesFail) {
    const HBITMAP bitmap = platform::gdi::CreateBitmapFromImage(Pattern(4, 4));
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), 0);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), 0);
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(OpenClipboard(0x7FFF)) << "no such window";

    ASSERT_TRUE(OpenClipboard(first));
    // Neither refusal takes the bitmap over, so it is still the test's to delete at the end.
    EXPECT_EQ(SetClipboardData(CF_BITMAP, 0), 0);
    EXPECT_EQ(SetClipboardData(1 /* CF_TEXT */, bitmap), 0);
    CloseClipboard();

    // A window that goes while it holds the clipboard open lets go of it.
    ASSERT_TRUE(OpenClipboard(first));
    DestroyWindow(first);
    // Keeps TearDown from destroying a handle that is already gone.
    first = 0;
    EXPECT_TRUE(OpenClipboard(second));
    EXPECT_TRUE(CloseClipboard());
    DeleteObject(bitmap);
}

TEST_F(Clipboard, HeldByAnotherProgramEveryOpenFails) {
    platform::seam::HoldClipboardElsewhere(true);
    const HBITMAP bitmap = platform::gdi::CreateBitmapFromImage(Pattern(4, 4));
    EXPECT_FALSE(OpenClipboard(first));
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), 0);
    EXPECT_FALSE(CloseClipboard());
    const QMimeData* shown = QGuiApplication::clipboard()->mimeData();
    // No data object and one without formats both mean an empty clipboard; the refused calls must
    // not have put anything on the desktop.
    EXPECT_TRUE(!shown || shown->formats().isEmpty());
    platform::seam::HoldClipboardElsewhere(false);
    // The bitmap refused above is accepted once the hold ends. The clipboard owns it from then on,
    // so the test does not delete it.
    EXPECT_EQ(Offer(first, bitmap), bitmap);
}

} // namespace
