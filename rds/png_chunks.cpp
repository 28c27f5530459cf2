#include "rds/png_chunks.h"
#include <algorithm>
#include <new>
#include <zlib.h>

namespace {

// Random dots leave deflate little to find: its fastest level packs them as well as the
// slower ones, in a fraction of the time.
constexpr int kLevel = Z_BEST_SPEED;
// A chunk's length and type before its data, and its check after.
constexpr std::size_t kHead = 8, kTail = 4;

void Big32(BYTE* out, uLong value) {
    for (int i = 0; i < 4; ++i)
        out[i] = BYTE(value >> (24 - 8 * i) & 0xFF);
}

// Fills in the length, type and check of the chunk whose data lies between its head and tail.
void Seal(const char* type, std::vector<BYTE>& chunk) {
    const std::size_t count = chunk.size() - kHead - kTail;
    Big32(chunk.data(), uLong(count));
    std::copy_n(type, 4, chunk.begin() + 4);
    Big32(chunk.data() + kHead + count, crc32_z(0, chunk.data() + 4, 4 + count));
}

void Append(std::vector<BYTE>& out, const char* type, std::vector<BYTE> data) {
    std::vector<BYTE> chunk(kHead);
    chunk.insert(chunk.end(), data.begin(), data.end());
    chunk.resize(chunk.size() + kTail);
    Seal(type, chunk);
    out.insert(out.end(), chunk.begin(), chunk.end());
}

} // namespace

std::vector<BYTE> PngStart(short width, short height, bool colour) {
    std::vector<BYTE> header(13, 0);
    Big32(header.data(), uLong(width));
    Big32(header.data() + 4, uLong(height));
    header[8] = colour ? 8 : 1;
    header[9] = colour ? 2 : 0;
    std::vector<BYTE> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Append(out, "IHDR", header);
    // The stream's header: deflate with a 32 KB window, at its fastest level.
    Append(out, "IDAT", {0x78, 0x01});
    return out;
}

DeflatedRows::DeflatedRows(std::size_t mostBytes) : stream_(new z_stream{}) {
    if (deflateInit2(stream_.get(), kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        stream_.reset();
        throw std::bad_alloc();
    }
    // Room for the most deflate makes of a block, and the empty block that ends it on a byte.
    room_ = kHead + deflateBound(stream_.get(), uLong(mostBytes)) + 16 + kTail;
    chunk_.reserve(room_);
}

DeflatedRows::~DeflatedRows() {
    if (stream_) deflateEnd(stream_.get());
}

void DeflatedRows::Deflate(const BYTE* rows, std::size_t count, bool last) {
    z_stream& stream = *stream_;
    deflateReset(&stream);
    chunk_.resize(std::max(room_, chunk_.size()));
    stream.next_in = const_cast<BYTE*>(rows);
    stream.avail_in = uInt(count);
    for (;;) {
        stream.next_out = chunk_.data() + kHead + stream.total_out;
        stream.avail_out = uInt(chunk_.size() - kHead - kTail - stream.total_out);
        const int done = deflate(&stream, last ? Z_FINISH : Z_FULL_FLUSH);
        if (last ? done == Z_STREAM_END : stream.avail_out > 0) break;
        chunk_.resize(chunk_.size() * 2);
    }
    chunk_.resize(kHead + stream.total_out + kTail);
    Seal("IDAT", chunk_);
    adler_ = adler32_z(adler32(0, nullptr, 0), rows, count);
    length_ = count;
}

std::vector<BYTE> PngEnd(unsigned long adler) {
    std::vector<BYTE> check(4);
    Big32(check.data(), adler);
    std::vector<BYTE> out;
    Append(out, "IDAT", check);
    Append(out, "IEND", {});
    return out;
}
