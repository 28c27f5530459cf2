/*
 * Takes standard input through one buffer and cuts it into frames: the header is read a byte at a
 * time, its numbers give the size of the samples, and exactly that many bytes are copied after it.
 * Starts must come first when the input may be a single picture; the two bytes it takes are kept
 * in looked_, for either Read or the first Next to give back. One descriptor, frame_, holds the
 * current frame.
 */
#include "rds/frame_stream.h"
#include "rds/depth_picture.h"
#include "rds/netpbm_header.h"
#include "rds/standard_streams.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr std::size_t kBuffer = 1 << 20, kLongestHeader = 4096;

// A raw PBM, PGM or PPM: the magic number's second byte.
bool RawKind(int c) {
    return c == '4' || c == '5' || c == '6';
}

// Opening this path reads the file from its start, wherever fd's own offset stands, but only while
// fd is open.
std::string FileName(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace

FrameStream::FrameStream() : buffer_(kBuffer) {}

FrameStream::~FrameStream() {
    if (frame_ >= 0) close(frame_);
}

// The buffer is refilled only once it is used up, and the byte just given stays in it, at at_ - 1.
int FrameStream::Get() {
    if (at_ == end_) {
        ssize_t count;
        do
            count = read(STDIN_FILENO, buffer_.data(), buffer_.size());
        while (count < 0 && errno == EINTR);
        if (count <= 0) {
            if (count < 0) error_ = errno;
            return -1;
        }
        at_ = 0;
        end_ = std::size_t(count);
    }
    return static_cast<unsigned char>(buffer_[at_++]);
}

bool FrameStream::Starts() {
    for (int i = 0; i < 2; ++i) {
        const int c = Get();
        if (c < 0) return false;
        looked_ += char(c);
    }
    return looked_[0] == 'P' && RawKind(looked_[1]);
}

// The bytes looked at are kept apart because a refill between them may have overwritten the first.
std::string FrameStream::Read() const {
    return looked_ + std::string(buffer_.data() + at_, end_ - at_);
}

bool FrameStream::Copy(int fd, unsigned long long count) {
    while (count > 0) {
        if (at_ == end_) {
            const int c = Get();
            if (c < 0) return false;
            // Get was called only to refill; its byte is put back to be copied with the rest.
            --at_;
        }
        const std::size_t piece = std::size_t(std::min<unsigned long long>(count, end_ - at_));
        for (std::size_t done = 0; done < piece;) {
            const ssize_t written = write(fd, buffer_.data() + at_ + done, piece - done);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                // A write of 0 bytes sets no errno, so a full disk is reported in its place.
                error_ = written < 0 ? errno : ENOSPC;
                return false;
            }
            done += std::size_t(written);
        }
        at_ += piece;
        count -= piece;
    }
    return true;
}

FrameStream::Taken FrameStream::Next(std::string* path, std::string* error) {
    // The path given by the previous call ends here, so its readers must have opened it by now.
    if (frame_ >= 0) close(frame_);
    frame_ = -1;
    // The first frame's magic number was read by Starts.
    std::string head = looked_;
    looked_.clear();
    if (head.empty()) {
        const int c = Get();
        if (c < 0) {
            // Only an end before a frame's first byte is a proper end; later ones are failures.
            if (error_ == 0) return Taken::End;
            *error = std::strerror(error_);
            return Taken::Failed;
        }
        head += char(c);
        const int kind = Get();
        if (kind >= 0) head += char(kind);
    }
    *error = kNotAPicture;
    if (head.size() < 2 || head[0] != 'P' || !RawKind(head[1])) return Taken::Failed;
    // The header ends with the one blank after its last number.
    const int numbers = head[1] == '4' ? 2 : 3;
    long values[3] = {};
    for (std::size_t at = 2;; at = 2) {
        const int c = Get();
        // The bound stops input whose header never ends from growing head without limit.
        if (c < 0 || head.size() == kLongestHeader) return Taken::Failed;
        head += char(c);
        const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
        // The numbers are read afresh after each byte, and one must follow the last: in "P4 64 48"
        // the height would otherwise be taken as 4.
        if (ReadNetpbmNumbers(bytes, head.size(), &at, values, numbers) && at < head.size()) {
            if (!std::isspace(bytes[at])) return Taken::Failed;
            break;
        }
    }
    const long width = values[0], height = values[1], most = numbers == 3 ? values[2] : 1;
    if (width < 1 || height < 1 || most < 1 || most > 65535) return Taken::Failed;
    if (width > kLargestSide || height > kLargestSide) {
        *error = TooLarge(width, height);
        return Taken::Failed;
    }
    // Bits are packed eight to a byte, so a PBM row of 10 takes 2 bytes; a PPM row of 10 with a
    // maximum of 65535 takes 60.
    const unsigned long long row = head[1] == '4'   ? (width + 7) / 8
                                   : head[1] == '5' ? width * (most > 255 ? 2 : 1)
                                                    : 3 * width * (most > 255 ? 2 : 1);
    frame_ = UnnamedFile();
    if (frame_ < 0) {
        *error = std::strerror(errno);
        return Taken::Failed;
    }
    if (write(frame_, head.data(), head.size()) != ssize_t(head.size())) {
        *error = std::strerror(errno != 0 ? errno : ENOSPC);
        return Taken::Failed;
    }
    // The product needs 64 bits: the largest PPM has 6 x 32767 x 32767 bytes, over 6 billion. With
    // error_ still 0, the input simply ended too soon.
    if (!Copy(frame_, row * (unsigned long long)(height))) {
        *error = error_ != 0 ? std::strerror(error_) : "cut short";
        return Taken::Failed;
    }
    *path = FileName(frame_);
    // The next unread byte is now the following frame's magic number.
    return Taken::Frame;
}
