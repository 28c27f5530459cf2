/*
 * Finds a picture's width and height from the first bytes of its file, without decoding pixels.
 * AnnouncedSize reads up to kHeaderBytes, tells the format by its signature and hands the buffer
 * to the matching parser. The number of bytes really read goes along, so that a short file yields
 * no size rather than one made from the buffer's zero filling.
 */
#include "rds/announced_size.h"
#include "platform/gdi/gdi.h"
#include "rds/netpbm_header.h"
#include <cstring>
#include <fstream>

namespace {

using Size = std::optional<std::pair<long, long>>;

// Copied with memcpy because fields such as the one at offset 18 need not be aligned.
template <typename T> T Little(const unsigned char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

unsigned long Big(const unsigned char* bytes) {
    return (unsigned long)(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

Size Bmp(const unsigned char* head, std::size_t count) {
    // 26 bytes reach the end of an info header's height, at 22 to 25.
    if (count < 26) return {};
    const DWORD headerSize = Little<DWORD>(head + 14);
    if (headerSize == sizeof(BITMAPCOREHEADER))
        return std::pair<long, long>(Little<WORD>(head + 18), Little<WORD>(head + 20));
    if (headerSize != sizeof(BITMAPINFOHEADER)) return {};
    const long height = Little<LONG>(head + 22);
    return std::pair<long, long>(Little<LONG>(head + 18), height < 0 ? -height : height);
}

// P1 to P6, then width and height.
Size Netpbm(const unsigned char* head, std::size_t count) {
    std::size_t at = 2;
    long numbers[2];
    if (!ReadNetpbmNumbers(head, count, &at, numbers, 2)) return {};
    return std::pair<long, long>(numbers[0], numbers[1]);
}

// The frame header (SOF0 to SOF15, but for the DHT, JPG and DAC markers among them) after the
// segments before it, when it lies within the bytes read.
Size Jpeg(const unsigned char* head, std::size_t count) {
    // Nine bytes cover the marker, length, precision, height and width, in that order.
    for (std::size_t at = 2; at + 9 <= count && head[at] == 0xFF;) {
        const unsigned char marker = head[at + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return std::pair<long, long>(head[at + 7] << 8 | head[at + 8],
                                         head[at + 5] << 8 | head[at + 6]);
        // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
        at += 2 + std::size_t(head[at + 2] << 8 | head[at + 3]);
    }
    return {};
}

} // namespace

std::optional<std::pair<long, long>> AnnouncedSize(const std::string& path) {
    unsigned char head[kHeaderBytes] = {};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(head), sizeof head);
    const std::size_t count = std::size_t(file.gcount());
    if (count >= 2 && head[0] == 'B' && head[1] == 'M') return Bmp(head, count);
    if (count >= 24 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0 &&
        std::memcmp(head + 12, "IHDR", 4) == 0)
        return std::pair<long, long>(Big(head + 16), Big(head + 20));
    if (count >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF)
        return Jpeg(head, count);
    if (count >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6')
        return Netpbm(head, count);
    return {};
}
