#include "rds/output_file.h"
#include "generator/row_form.h"
#include "generator/row_runs.h"
#include "platform/kernel/files.h"
#include "rds/gathered_rows.h"
#include "rds/png_chunks.h"
#include "rds/signals.h"
#include "rds/standard_streams.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

// count dots as bits, the leftmost in the top bit, 1 for white; bits past count are 0.
void Pack(const BYTE* dots, int count, BYTE* bits) {
    const RowForm& rowForm = FastestRowForm();
    const int whole = count / 8, rest = count % 8;
    rowForm.packDots(dots, bits, 8 * whole);
    if (rest == 0) return;
    BYTE tail[8] = {};
    std::memcpy(tail, dots + 8 * whole, rest);
    rowForm.packDots(tail, bits + whole, 8);
}

// Appends the value's bytes as they lie in memory, so T must be laid out just as the file wants
// it.
template <typename T> void Put(std::vector<BYTE>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

// The least a write of rows gathers: large writes, one after the other, are what a disk and
// the file system take fastest.
constexpr std::size_t kBlockBytes = 1 << 20;
// A PNG's blocks are held twice, as rows and deflated, on every thread deflating one: smaller
// blocks keep that to a few megabytes, and a deflate window is only 32 KB, so they pack as well.
constexpr std::size_t kPngBlockBytes = 1 << 18;

// A format whose rows go into the file as they are, each stored into its place in a block of
// rows gathered for one write: rowBytes a row, after headBytes of header, top-down or, bottomUp,
// from the last row up.
class RowsFile : public OutputFile {
  public:
    RowsFile(int threads, std::size_t rowBytes, bool bottomUp, std::string path, int fd,
             std::string temporary, short width, short height)
        : OutputFile(std::move(path), fd, std::move(temporary), width, height), rowBytes_(rowBytes),
          bottomUp_(bottomUp),
          rows_(height, rowBytes, threads, RowsPerRun(width, height, threads), bottomUp,
                kBlockBytes, [this](short first, short count, const BYTE* bytes) {
                    WriteRows(first, count, bytes);
                }) {}
    void Row(short y, const BYTE* dots) override {
        Store(dots, rows_.Room(y));
        rows_.Filled(y);
    }

  protected:
    // Writes the header: false when there is no memory for the picture.
    bool Begin() override {
        if (!rows_.Made()) return false;
        const std::vector<BYTE> head = Head();
        WriteAt(head.data(), head.size(), 0);
        headBytes_ = head.size();
        return true;
    }
    virtual std::vector<BYTE> Head() const = 0;
    // Row's dots as the file stores them, in rowBytes at row.
    virtual void Store(const BYTE* dots, BYTE* row) const = 0;

  private:
    void WriteRows(short first, short count, const BYTE* bytes) {
        const std::size_t top = bottomUp_ ? std::size_t(height_ - first - count) : first;
        WriteAt(bytes, std::size_t(count) * rowBytes_, headBytes_ + top * rowBytes_);
        StartWriteBack(std::size_t(count) * rowBytes_, headBytes_ + top * rowBytes_);
    }

    const std::size_t rowBytes_;
    const bool bottomUp_;
    std::size_t headBytes_ = 0;
    GatheredRows rows_;
};

std::vector<BYTE> Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// As "Save Stereogram..." writes it: the file header, an info header, black and white, and the
// rows bottom-up, each padded to 4 bytes.
class BmpFile : public RowsFile {
  public:
    BmpFile(int threads, std::string path, int fd, std::string temporary, short width, short height)
        : RowsFile(threads, DibRowBytes(std::size_t(width), 1), true, std::move(path), fd,
                   std::move(temporary), width, height) {}

  private:
    std::vector<BYTE> Head() const override {
        const std::size_t image = DibRowBytes(std::size_t(width_), 1) * height_;
        const DWORD headers = 14 + sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD);
        std::vector<BYTE> head;
        Put(head, BITMAPFILEHEADER{0x4D42, DWORD(headers + image), 0, 0, headers});
        Put(head, BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width_, height_, 1, 1, BI_RGB,
                                   DWORD(image), 0, 0, 0, 0});
        Put(head, RGBQUAD{0, 0, 0, 0});
        Put(head, RGBQUAD{255, 255, 255, 0});
        return head;
    }
    void Store(const BYTE* dots, BYTE* row) const override {
        const std::size_t bits = (std::size_t(width_) + 7) / 8;
        Pack(dots, width_, row);
        std::fill(row + bits, row + DibRowBytes(std::size_t(width_), 1), BYTE{0});
    }
};

// Raw PBM: top-down rows of bits, 1 for black, each a whole number of bytes.
class PbmFile : public RowsFile {
  public:
    PbmFile(int threads, std::string path, int fd, std::string temporary, short width, short height)
        : RowsFile(threads, (std::size_t(width) + 7) / 8, false, std::move(path), fd,
                   std::move(temporary), width, height) {}

  private:
    std::vector<BYTE> Head() const override {
        return Text("P4\n" + std::to_string(width_) + " " + std::to_string(height_) + "\n");
    }
    void Store(const BYTE* dots, BYTE* row) const override {
        const std::size_t stride = (std::size_t(width_) + 7) / 8;
        Pack(dots, width_, row);
        for (std::size_t i = 0; i < stride; ++i)
            row[i] = ~row[i];
        if (width_ % 8) row[stride - 1] &= BYTE(0xFF << (8 - width_ % 8));
    }
};

// Raw PPM: top-down rows of red, green and blue bytes.
class PpmFile : public RowsFile {
  public:
    PpmFile(int threads, std::string path, int fd, std::string temporary, short width, short height)
        : RowsFile(threads, std::size_t(3) * width, false, std::move(path), fd,
                   std::move(temporary), width, height) {}

  private:
    std::vector<BYTE> Head() const override {
        return Text("P6\n" + std::to_string(width_) + " " + std::to_string(height_) + "\n255\n");
    }
    void Store(const BYTE* rgb, BYTE* row) const override {
        std::memcpy(row, rgb, std::size_t(3) * width_);
    }
};

// PNG: its rows, each after a filter byte of 0 (none), gathered into blocks, each deflated on the
// thread that completes it and written in order, so that only the blocks in flight are held.
class PngFile : public OutputFile {
  public:
    PngFile(bool colour, int threads, std::string path, int fd, std::string temporary, short width,
            short height)
        : OutputFile(std::move(path), fd, std::move(temporary), width, height), colour_(colour),
          rowBytes_(1 + (colour ? std::size_t(3) * width : (std::size_t(width) + 7) / 8)),
          rows_(
              height, rowBytes_, threads, RowsPerRun(width, height, threads), false, kPngBlockBytes,
              [this](short first, short, const BYTE*) { WriteBlock(first); },
              [this](short first, short count, const BYTE* bytes) {
                  Deflate(first, count, bytes);
              }),
          adler_(adler32(0, nullptr, 0)) {}
    void Row(short y, const BYTE* dots) override {
        BYTE* row = rows_.Room(y);
        row[0] = 0;
        if (colour_)
            std::memcpy(row + 1, dots, std::size_t(3) * width_);
        else
            Pack(dots, width_, row + 1);
        rows_.Filled(y);
    }

  private:
    bool Begin() override {
        if (!rows_.Made()) return false;
        try {
            for (int slot = 0; slot < rows_.Slots(); ++slot)
                deflated_.push_back(std::make_unique<DeflatedRows>(rows_.BlockBytes()));
        } catch (const std::bad_alloc&) {
            return false;
        }
        Append(PngStart(width_, height_, colour_));
        return true;
    }
    void Complete() override { Append(PngEnd(adler_)); }
    // On a band thread, which other threads may be waiting on: a block there is no memory for
    // fails the file, not the thread.
    void Deflate(short first, short count, const BYTE* bytes) {
        try {
            deflated_[std::size_t(rows_.SlotOf(first))]->Deflate(bytes, count * rowBytes_,
                                                                 first + count >= height_);
        } catch (const std::bad_alloc&) {
            Failed(ENOMEM);
        }
    }
    void WriteBlock(short first) {
        const DeflatedRows& block = *deflated_[std::size_t(rows_.SlotOf(first))];
        const std::vector<BYTE>& chunk = block.Chunk();
        WriteAt(chunk.data(), chunk.size(), written_);
        StartWriteBack(chunk.size(), written_);
        written_ += chunk.size();
        adler_ = adler32_combine64(adler_, block.Adler(), z_off64_t(block.Length()));
    }
    void Append(const std::vector<BYTE>& bytes) {
        WriteAt(bytes.data(), bytes.size(), written_);
        written_ += bytes.size();
    }

    const bool colour_;
    const std::size_t rowBytes_;
    GatheredRows rows_;
    std::vector<std::unique_ptr<DeflatedRows>> deflated_; // a block's, by the slot it is held in
    std::size_t written_ = 0;                             // by the one thread writing at a time
    uLong adler_;
};

// Closes and removes a file that will never be put in place.
void Discard(int fd, const std::string& temporary) {
    const auto hold = HoldSignals();
    close(fd);
    if (temporary.empty()) return;
    unlink(temporary.c_str());
    SetUnfinished("");
}

// "a/b.png" gives "a", "/b.png" gives "/" and a bare name gives ".".
std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::optional<OutputFormat> OutputFormatOf(const std::string& path, bool colour) {
    if (path == kStandardStream) return colour ? OutputFormat::Ppm : OutputFormat::Pbm;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "bmp") return OutputFormat::Bmp;
    if (extension == "png") return OutputFormat::Png;
    if (extension == "pbm") return OutputFormat::Pbm;
    if (extension == "ppm") return OutputFormat::Ppm;
    return {};
}

bool Holds(OutputFormat format, bool colour) {
    return format == OutputFormat::Png || (format == OutputFormat::Ppm) == colour;
}

OutputFile::OutputFile(std::string path, int fd, std::string temporary, short width, short height)
    : width_(width), height_(height), path_(std::move(path)), temporary_(std::move(temporary)),
      fd_(fd) {}

OutputFile::~OutputFile() {
    if (!finished_) Discard(fd_, temporary_);
}

std::unique_ptr<OutputFile> OutputFile::Create(const std::string& path, short width, short height,
                                               bool colour, int threads, std::string* error) {
    platform::OpenedFile opened;
    if (path == kStandardStream) {
        opened.fd = UnnamedFile();
        opened.target = path;
        if (opened.fd < 0) {
            *error = std::strerror(errno);
            return nullptr;
        }
        return Made(*OutputFormatOf(path, colour), colour, threads, path, opened.fd, "", width,
                    height, error);
    }
    // As the program's saves do: a link's file is replaced and keeps its mode, and a read-only
    // file is left alone.
    struct stat old;
    if (stat(path.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            *error = "not a regular file";
            return nullptr;
        }
        if (platform::ReadOnly(path.c_str(), old)) {
            *error = "read-only";
            return nullptr;
        }
    }
    {
        const auto hold = HoldSignals();
        errno = 0;
        if (platform::CreateFileBeside(path.c_str(), opened) != 0) {
            *error = std::strerror(errno != 0 ? errno : EACCES);
            return nullptr;
        }
        SetUnfinished(opened.temp);
    }
    return Made(*OutputFormatOf(path), colour, threads, opened.target, opened.fd, opened.temp,
                width, height, error);
}

std::unique_ptr<OutputFile> OutputFile::Made(OutputFormat format, bool colour, int threads,
                                             const std::string& target, int fd,
                                             const std::string& temporary, short width,
                                             short height, std::string* error) {
    std::unique_ptr<OutputFile> file;
    try {
        switch (format) {
        case OutputFormat::Bmp:
            file.reset(new BmpFile(threads, target, fd, temporary, width, height));
            break;
        case OutputFormat::Pbm:
            file.reset(new PbmFile(threads, target, fd, temporary, width, height));
            break;
        case OutputFormat::Ppm:
            file.reset(new PpmFile(threads, target, fd, temporary, width, height));
            break;
        case OutputFormat::Png:
            file.reset(new PngFile(colour, threads, target, fd, temporary, width, height));
            break;
        }
    } catch (...) {
        // No file object took the new file over.
        Discard(fd, temporary);
        throw;
    }
    if (!file->Begin()) {
        *error = std::strerror(ENOMEM);
        return nullptr;
    }
    return file;
}

void OutputFile::WriteAt(const void* bytes, std::size_t count, std::size_t at) {
    const auto* from = static_cast<const BYTE*>(bytes);
    while (count > 0) {
        const ssize_t written = pwrite(fd_, from, count, off_t(at));
        if (written <= 0) {
            Failed(written < 0 ? errno : ENOSPC);
            return;
        }
        from += written;
        at += std::size_t(written);
        count -= std::size_t(written);
    }
}

void OutputFile::Failed(int error) {
    int expected = 0;
    error_.compare_exchange_strong(expected, error);
}

void OutputFile::StartWriteBack(std::size_t count, std::size_t at) {
    if (!temporary_.empty()) sync_file_range(fd_, off_t(at), off_t(count), SYNC_FILE_RANGE_WRITE);
}

bool OutputFile::Finish(std::string* error) {
    if (error_ == 0) Complete();
    if (temporary_.empty()) {
        // Standard output: the file of no name, complete, is copied out.
        if (error_ == 0) error_ = CopyToStandardOutput(fd_);
        close(fd_);
        finished_ = true;
        if (error_ != 0) *error = std::strerror(error_);
        return error_ == 0;
    }
    if (error_ == 0 && fsync(fd_) != 0) error_ = errno;
    if (error_ != 0) {
        *error = std::strerror(error_);
        return false;
    }
    const auto hold = HoldSignals();
    finished_ = true;
    const bool placed = close(fd_) == 0 && rename(temporary_.c_str(), path_.c_str()) == 0;
    if (!placed) {
        *error = std::strerror(errno);
        unlink(temporary_.c_str());
    }
    SetUnfinished("");
    if (!placed) return false;
    const int folder = open(Folder(path_).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}
