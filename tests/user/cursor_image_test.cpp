// The core's decoding of cursor and icon resources, which the driver only shows.
#include "platform/user/cursor_image.h"
#include "platform/win16.h"
#include "tests/support/recording_driver.h"
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A 2 x 2 cursor of 1 bit: colour rows then mask rows, bottom-up, each padded to 4 bytes.
// Top row: white under mask 0, black under mask 1; bottom row: black under mask 0, white under
// mask 1.
std::vector<BYTE> TwoByTwo() {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 2;
    h.biHeight = 4;
    h.biPlanes = 1;
    h.biBitCount = 1;
    h.biCompression = BI_RGB;
    std::vector<BYTE> bytes(sizeof h);
    std::memcpy(bytes.data(), &h, sizeof h);
    const BYTE table[] = {0, 0, 0, 0, 255, 255, 255, 0};
    const BYTE colours[] = {0x40, 0, 0, 0, 0x80, 0, 0, 0}; // bottom: 0 1, top: 1 0
    const BYTE mask[] = {0x40, 0, 0, 0, 0x40, 0, 0, 0};    // bottom: 0 1, top: 0 1
    for (const auto& part : {std::vector<BYTE>(std::begin(table), std::end(table)),
                             std::vector<BYTE>(std::begin(colours), std::end(colours)),
                             std::vector<BYTE>(std::begin(mask), std::end(mask))})
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

} // namespace

TEST(CursorImage, MaskedBlackIsClearMaskedColourInverts) {
    const std::vector<BYTE> bytes = TwoByTwo();
    const QImage image = platform::user::CursorImage(bytes.data(), bytes.size());
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgba(0, 0, 0, 0));
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 0)) << "white under the mask shows inverted";
}

TEST(CursorImage, RefusesWhatHoldsNoWholeImage) {
    const std::vector<BYTE> whole = TwoByTwo();
    const struct {
        const char* what;
        std::size_t offset; // of the header byte changed, or of the cut when value < 0
        int value;
    } cases[] = {{"cut before the last mask row", whole.size() - 1, -1},
                 {"cut inside the header", 20, -1},
                 {"an odd height", offsetof(BITMAPINFOHEADER, biHeight), 3},
                 {"16 bits", offsetof(BITMAPINFOHEADER, biBitCount), 16},
                 {"compressed", offsetof(BITMAPINFOHEADER, biCompression), BI_RLE8}};
    for (const auto& c : cases) {
        std::vector<BYTE> bytes = whole;
        if (c.value < 0)
            bytes.resize(c.offset);
        else
            bytes[c.offset] = BYTE(c.value);
        EXPECT_TRUE(platform::user::CursorImage(bytes.data(), bytes.size()).isNull()) << c.what;
    }
}

// LoadCursor and LoadIcon hand the driver the image the core decoded, with the cursor's hot
// spot; a resource without a whole image reaches the driver not at all.
TEST(CursorImage, TheDriverGetsTheDecodedImage) {
    static const std::vector<BYTE> whole = TwoByTwo();
    static const std::vector<BYTE> cut(whole.begin(), whole.end() - 1);
    platform::AddResource(ResourceType::Cursor, "RECORDED", {whole.data(), whole.size(), 1, 0});
    platform::AddResource(ResourceType::Icon, "RECORDED", {whole.data(), whole.size()});
    platform::AddResource(ResourceType::Cursor, "CUT", {cut.data(), cut.size(), 1, 0});
    RecordingDriver recording(QSize(640, 480));
    const HCURSOR cursor = LoadCursor(1, "RECORDED");
    const HICON icon = LoadIcon(1, "RECORDED");
    EXPECT_EQ(LoadCursor(1, "CUT"), 0);
    ASSERT_EQ(recording.cursors.size(), 1u);
    ASSERT_EQ(recording.icons.size(), 1u);
    const QImage decoded = platform::user::CursorImage(whole.data(), whole.size());
    EXPECT_EQ(recording.cursors[cursor].first, decoded);
    EXPECT_EQ(recording.cursors[cursor].second, QPoint(1, 0));
    EXPECT_EQ(recording.icons[icon], decoded);
}
