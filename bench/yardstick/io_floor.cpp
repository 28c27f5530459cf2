// The least a stereogram of a depth picture can cost: an 8-bit binary PGM read once and one bit
// a pixel written once, by the path kavelo-rds takes (pread, pack, pwrite into a new file
// beside the name, fsync, rename, fsync of the folder), with no dot rule. kavelo-rds's times
// are given as multiples of its.
//   io_floor DEPTH.pgm OUT.pbm
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>
#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "io_floor: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

void ReadAt(int fd, unsigned char* into, std::size_t count, off_t at) {
    while (count > 0) {
        const ssize_t got = pread(fd, into, count, at);
        if (got <= 0) Fail("read");
        into += got, at += got, count -= std::size_t(got);
    }
}

void WriteAt(int fd, const unsigned char* from, std::size_t count, off_t at) {
    while (count > 0) {
        const ssize_t put = pwrite(fd, from, count, at);
        if (put <= 0) Fail("write");
        from += put, at += put, count -= std::size_t(put);
    }
}

// Width, height and where the samples start, of a P5 header with no comments.
bool Header(int fd, long* width, long* height, off_t* samples) {
    char head[64] = {};
    if (pread(fd, head, sizeof head - 1, 0) < 8) return false;
    int end = 0;
    long largest = 0;
    if (std::sscanf(head, "P5 %ld %ld %ld%n", width, height, &largest, &end) != 3) return false;
    *samples = end + 1;
    return largest == 255 && std::isspace(static_cast<unsigned char>(head[end]));
}

// The top bit of each sample, eight to a byte: the least work that gives a bit a pixel.
void Pack(const unsigned char* greys, unsigned char* bits, std::size_t count) {
    std::size_t i = 0;
#if defined(__AVX2__)
    for (; i + 32 <= count; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(greys + i));
        const unsigned mask = unsigned(_mm256_movemask_epi8(v));
        std::memcpy(bits + i / 8, &mask, 4);
    }
#endif
    for (; i < count; i += 8) {
        unsigned char byte = 0;
        for (std::size_t b = 0; b < 8 && i + b < count; ++b)
            byte |= (greys[i + b] >> 7) << (7 - b);
        bits[i / 8] = byte;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: io_floor DEPTH.pgm OUT.pbm\n", stderr);
        return 2;
    }
    const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
    long width = 0, height = 0;
    off_t samples = 0;
    if (in < 0 || !Header(in, &width, &height, &samples)) Fail(argv[1]);
    const std::string out = argv[2], temporary = out + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) Fail(temporary);
    const std::string head = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    WriteAt(fd, reinterpret_cast<const unsigned char*>(head.data()), head.size(), 0);
    const std::size_t stride = std::size_t(width + 7) / 8;
    const long rowsAtOnce = std::max(1L, long(kChunkBytes / std::size_t(width)));
    std::vector<unsigned char> greys(std::size_t(rowsAtOnce * width)),
        bits(std::size_t(rowsAtOnce) * stride + 4);
    for (long top = 0; top < height; top += rowsAtOnce) {
        const long rows = std::min(rowsAtOnce, height - top);
        ReadAt(in, greys.data(), std::size_t(rows * width), samples + off_t(top) * width);
        for (long r = 0; r < rows; ++r)
            Pack(&greys[std::size_t(r * width)], &bits[std::size_t(r) * stride],
                 std::size_t(width));
        WriteAt(fd, bits.data(), std::size_t(rows) * stride,
                off_t(head.size() + std::size_t(top) * stride));
    }
    if (fsync(fd) != 0 || close(fd) != 0) Fail(temporary);
    if (rename(temporary.c_str(), out.c_str()) != 0) Fail(out);
    const std::size_t slash = out.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : out.substr(0, slash + 1);
    if (const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        fsync(dir);
        close(dir);
    }
    close(in);
    return 0;
}
