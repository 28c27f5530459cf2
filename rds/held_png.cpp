#include "rds/held_png.h"
#include "generator/band_pool.h"
#include <algorithm>
#include <cerrno>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

// Random dots leave deflate little to find: its fastest level packs them as well as the
// slower ones, in a fraction of the time.
constexpr int kLevel = Z_BEST_SPEED;
// A chunk's length is below 2^31; the bands are cut into chunks well within it.
constexpr std::size_t kLongestChunk = std::size_t(1) << 30;

// A band of rows deflated: blocks that end on a byte, and the rows' checksum and length.
struct Band {
    std::vector<BYTE> deflated;
    uLong adler = adler32(0, nullptr, 0);
    std::size_t length = 0;
};

// Deflates what the stream is given into band->deflated, which grows as it fills.
void Deflate(z_stream& stream, int flush, Band* band) {
    do {
        if (band->deflated.size() - stream.total_out < 64)
            band->deflated.resize(std::max<std::size_t>(band->deflated.size() * 2, 1 << 16));
        stream.next_out = band->deflated.data() + stream.total_out;
        stream.avail_out = uInt(
            std::min<std::size_t>(band->deflated.size() - stream.total_out, std::size_t(1) << 30));
        deflate(&stream, flush);
    } while (stream.avail_in > 0 || stream.avail_out == 0);
}

void Big32(std::string& out, uLong value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(value >> shift & 0xFF);
}

// Writes count bytes to fd whole: false with errno set if not.
bool WriteAll(int fd, const void* bytes, std::size_t count) {
    const auto* from = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t written = write(fd, from, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        from += written;
        count -= std::size_t(written);
    }
    return true;
}

// A chunk: its length, its type, the data and the check over type and data.
bool WriteChunk(int fd, const char* type, const BYTE* data, std::size_t count) {
    std::string head;
    Big32(head, uLong(count));
    head += type;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32_z(crc, data, count);
    std::string tail;
    Big32(tail, crc);
    return WriteAll(fd, head.data(), head.size()) && WriteAll(fd, data, count) &&
           WriteAll(fd, tail.data(), tail.size());
}

bool WriteChunk(int fd, const char* type, const std::string& data) {
    return WriteChunk(fd, type, reinterpret_cast<const BYTE*>(data.data()), data.size());
}

} // namespace

HeldPng::HeldPng(short width, short height, bool colour)
    : width_(width), height_(height), colour_(colour),
      stride_(colour ? std::size_t(3) * width : (std::size_t(width) + 7) / 8),
      bits_(new (std::nothrow) BYTE[stride_ * std::size_t(height)]) {}

bool HeldPng::WriteTo(int fd, int threads) const {
    const int rows = std::max<int>(height_, 1);
    const int count = std::clamp(threads, 1, rows);
    std::vector<Band> bands(static_cast<std::size_t>(count));
    RunBands(count, [&](int b) {
        const int top = int(long(height_) * b / count),
                  bottom = int(long(height_) * (b + 1) / count);
        Band& band = bands[std::size_t(b)];
        z_stream stream{};
        if (deflateInit2(&stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
        // Each row after its filter byte, 0: none.
        std::vector<BYTE> row(stride_ + 1, 0);
        for (int y = top; y < bottom; ++y) {
            std::copy_n(bits_.get() + std::size_t(y) * stride_, stride_, row.begin() + 1);
            band.adler = adler32_z(band.adler, row.data(), row.size());
            band.length += row.size();
            stream.next_in = row.data();
            stream.avail_in = uInt(row.size());
            Deflate(stream, Z_NO_FLUSH, &band);
        }
        // A band but the last ends on a byte with its blocks open-ended, the last closes the
        // stream.
        Deflate(stream, b + 1 == count ? Z_FINISH : Z_FULL_FLUSH, &band);
        band.deflated.resize(stream.total_out);
        deflateEnd(&stream);
    });
    std::string header;
    Big32(header, uLong(width_));
    Big32(header, uLong(height_));
    header += {char(colour_ ? 8 : 1), char(colour_ ? 2 : 0), 0, 0, 0};
    // The stream's header: deflate with a 32 KB window, at its fastest level.
    const std::string start = "\x78\x01";
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : bands)
        adler = adler32_combine64(adler, band.adler, z_off64_t(band.length));
    std::string end;
    Big32(end, adler);
    if (!WriteAll(fd, "\x89PNG\r\n\x1a\n", 8) || !WriteChunk(fd, "IHDR", header) ||
        !WriteChunk(fd, "IDAT", start))
        return false;
    for (const Band& band : bands)
        for (std::size_t at = 0; at < band.deflated.size(); at += kLongestChunk)
            if (!WriteChunk(fd, "IDAT", band.deflated.data() + at,
                            std::min(kLongestChunk, band.deflated.size() - at)))
                return false;
    return WriteChunk(fd, "IDAT", end) && WriteChunk(fd, "IEND", "");
}
