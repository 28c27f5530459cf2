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

namespace {

// Where the rows start after the header's width, height and largest value and the one blank
// that ends it, or 0 for another file.
off_t ReadHeader(const unsigned char* head, std::size_t count, long numbers[3]) {
    std::size_t at = 2;
    if (count < 2 || head[0] != 'P' || head[1] != '5' ||
        !ReadNetpbmNumbers(head, count, &at, numbers, 3) || at == count || !std::isspace(head[at]))
        return 0;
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

PgmRows::PgmRows(int fd, off_t rows, short width, short height)
    : fd_(fd), rows_(rows), width_(width), height_(height) {}

PgmRows::~PgmRows() {
    close(fd_);
}

DepthRow PgmRows::operator()(short y, short count, BYTE* room) const {
    short inside = 0;
    if (y < height_) {
        inside = std::min(count, width_);
        const off_t at = rows_ + off_t(y) * width_;
        for (ssize_t done = 0; done < inside;) {
            const ssize_t read = pread(fd_, room + done, std::size_t(inside - done), at + done);
            if (read > 0) {
                done += read;
                continue;
            }
            if (read < 0 && errno == EINTR) continue;
            // The file changed under the run: the row is background, and the run fails.
            int none = 0;
            error_.compare_exchange_strong(none, read < 0 ? errno : EIO);
            std::fill(room + done, room + inside, kOutsideDepth);
            break;
        }
    }
    std::fill(room + inside, room + count, kOutsideDepth);
    return {room};
}
