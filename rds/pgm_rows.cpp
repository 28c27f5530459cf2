#include "rds/pgm_rows.h"
#include "generator/stereogram.h"
#include "rds/depth_picture.h"
#include "rds/netpbm_header.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The most a thread holds of the rows it reads together: every thread holds its piece, and reads
// of this size take the page cache nearly as fast as larger ones.
constexpr int kPieceBytes = 1 << 16;

// PgmRows made so far in the run.
std::atomic<unsigned long> made{0};

// Where the rows start after the header's width, height and largest value and the one blank
// that ends it, or 0 for another file.
off_t ReadHeader(const unsigned char* head, std::size_t count, long numbers[3]) {
    std::size_t at = 2;
    if (count < 2 || head[0] != 'P' || head[1] != '5' ||
        !ReadNetpbmNumbers(head, count, &at, numbers, 3) || at == count || !std::isspace(head[at]))
        return 0;
    // Just one blank is passed over, since a following byte that looks like a blank is already a
    // sample.
    return off_t(at + 1);
}

} // namespace

std::unique_ptr<PgmRows> PgmRows::Open(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    unsigned char head[kHeaderBytes];
    const ssize_t count = pread(fd, head, sizeof head, 0);
    long numbers[3];
    const off_t rows = count > 0 ? ReadHeader(head, std::size_t(count), numbers) : 0;
    struct stat status;
    const bool whole = rows != 0 && numbers[0] >= 1 && numbers[0] <= kLargestSide &&
                       numbers[1] >= 1 && numbers[1] <= kLargestSide && numbers[2] == 255 &&
                       fstat(fd, &status) == 0 &&
                       status.st_size - rows >= off_t(numbers[0]) * numbers[1];
    if (!whole) {
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<PgmRows>(new PgmRows(fd, rows, short(numbers[0]), short(numbers[1])));
}

struct PgmRows::Piece {
    unsigned long of = 0;
    short first = 0;
    int rows = 0;
    std::vector<BYTE> bytes;
};

PgmRows::PgmRows(int fd, off_t rows, short width, short height)
    : number_(++made), fd_(fd), rows_(rows), width_(width), height_(height) {}

PgmRows::~PgmRows() {
    close(fd_);
}

void PgmRows::Read(short first, int rows, Piece& piece) const {
    piece.of = number_;
    piece.first = first;
    piece.rows =
        std::clamp(std::min(rows, std::max<int>(kPieceBytes / width_, 1)), 1, height_ - first);
    const std::size_t count = std::size_t(piece.rows) * width_;
    piece.bytes.resize(count);
    const off_t at = rows_ + off_t(first) * width_;
    for (std::size_t done = 0; done < count;) {
        const ssize_t read = pread(fd_, piece.bytes.data() + done, count - done, at + off_t(done));
        if (read > 0) {
            done += std::size_t(read);
            continue;
        }
        if (read < 0 && errno == EINTR) continue;
        // The file changed under the run: the rows are background, and the run fails.
        int none = 0;
        error_.compare_exchange_strong(none, read < 0 ? errno : EIO);
        std::fill(piece.bytes.begin() + std::ptrdiff_t(done), piece.bytes.end(), kOutsideDepth);
        break;
    }
}

DepthRow PgmRows::Row(short y, short count, BYTE* room, int rowsTogether) const {
    short inside = 0;
    if (y < height_) {
        thread_local Piece piece;
        if (piece.of != number_ || y < piece.first || y >= piece.first + piece.rows)
            Read(y, rowsTogether, piece);
        const BYTE* row = piece.bytes.data() + std::size_t(y - piece.first) * width_;
        // A whole row is handed over where it was read, kept until this thread reads again.
        if (count <= width_) return {row};
        inside = width_;
        std::copy_n(row, inside, room);
    }
    std::fill(room + inside, room + count, kOutsideDepth);
    return {room};
}
