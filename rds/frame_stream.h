#pragma once
// Standard input as a stream of raw netpbm frames (PBM, PGM or PPM, one after another, as a
// video tool writes them to a pipe). Each frame is copied into a file of no name of its own,
// which the readers then take as any depth picture: a frame costs the disk it takes, not
// memory, and is read as a file of the same bytes would be.
#include <string>
#include <vector>

class FrameStream {
  public:
    FrameStream();
    ~FrameStream();
    FrameStream(const FrameStream&) = delete;
    FrameStream& operator=(const FrameStream&) = delete;

    // Whether standard input starts with a raw netpbm frame: a stream is made a frame at a time.
    // Otherwise it is one picture, and Read() gives the bytes taken from standard input so far.
    bool Starts();
    std::string Read() const;

    enum class Taken { Frame, End, Failed };
    // The next frame into a file of no name, named in *path until the next call; End once
    // standard input has ended between frames; Failed with the reason in *error.
    Taken Next(std::string* path, std::string* error);

  private:
    // The next byte, or -1 at the end (or a failed read, its error number in error_).
    int Get();
    // Copies count bytes to fd: false when standard input ends first or a copy fails.
    bool Copy(int fd, unsigned long long count);

    std::vector<char> buffer_;
    std::size_t at_ = 0, end_ = 0;
    int error_ = 0;
    std::string looked_;
    int frame_ = -1;
};
