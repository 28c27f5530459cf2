#include "rds/output_file.h"
#include "generator/row_form.h"
#include "rds/qt_pictures.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

template <typename T> void Put(std::vector<BYTE>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

// As "Save Stereogram..." writes it: the file header, an info header, black and white, and the
// rows bottom-up, each padded to 4 bytes.
class BmpFile : public OutputFile {
  public:
    using OutputFile::OutputFile;
    void Begin() {
        const std::size_t image = DibRowBytes(std::size_t(width_), 1) * height_;
        const DWORD headers = 14 + sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD);
        std::vector<BYTE> head;
        Put(head, BITMAPFILEHEADER{0x4D42, DWORD(headers + image), 0, 0, headers});
        Put(head, BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width_, height_, 1, 1, BI_RGB,
                                   DWORD(image), 0, 0, 0, 0});
        Put(head, RGBQUAD{0, 0, 0, 0});
        Put(head, RGBQUAD{255, 255, 255, 0});
        WriteAt(head.data(), head.size(), 0);
        offBits_ = headers;
    }
    void Row(short y, const BYTE* dots) override {
        thread_local std::vector<BYTE> bits;
        bits.assign(DibRowBytes(std::size_t(width_), 1), 0);
        Pack(dots, width_, bits.data());
        WriteAt(bits.data(), bits.size(), offBits_ + std::size_t(height_ - 1 - y) * bits.size());
    }

  private:
    std::size_t offBits_ = 0;
};

// Raw PBM: top-down rows of bits, 1 for black, each a whole number of bytes.
class PbmFile : public OutputFile {
  public:
    using OutputFile::OutputFile;
    void Begin() {
        const std::string head =
            "P4\n" + std::to_string(width_) + " " + std::to_string(height_) + "\n";
        WriteAt(head.data(), head.size(), 0);
        headBytes_ = head.size();
    }
    void Row(short y, const BYTE* dots) override {
        const std::size_t stride = (std::size_t(width_) + 7) / 8;
        thread_local std::vector<BYTE> bits;
        bits.assign(stride, 0);
        Pack(dots, width_, bits.data());
        for (std::size_t i = 0; i < stride; ++i)
            bits[i] = ~bits[i];
        if (width_ % 8) bits[stride - 1] &= BYTE(0xFF << (8 - width_ % 8));
        WriteAt(bits.data(), stride, headBytes_ + std::size_t(y) * stride);
    }

  private:
    std::size_t headBytes_ = 0;
};

// PNG is compressed as a whole, so its rows wait in a 1-bit picture until the last has come.
class PngFile : public OutputFile {
  public:
    PngFile(std::string path, int fd, std::string temporary, short width, short height)
        : OutputFile(std::move(path), fd, std::move(temporary), width, height),
          png_(width, height) {}
    void Row(short y, const BYTE* dots) override { Pack(dots, width_, png_.Row(y)); }
    bool Ready() const { return png_.Made(); }

  private:
    int Complete() override {
        errno = 0;
        if (png_.WriteTo(fd())) return 0;
        return errno != 0 ? errno : EIO;
    }
    MonochromePicture png_;
};

// New files get the mode the process would give any file it creates.
mode_t CreationMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::optional<OutputFormat> OutputFormatOf(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "bmp") return OutputFormat::Bmp;
    if (extension == "png") return OutputFormat::Png;
    if (extension == "pbm") return OutputFormat::Pbm;
    return {};
}

OutputFile::OutputFile(std::string path, int fd, std::string temporary, short width, short height)
    : width_(width), height_(height), path_(std::move(path)), temporary_(std::move(temporary)),
      fd_(fd) {}

int OutputFile::fd() const {
    return fd_;
}

OutputFile::~OutputFile() {
    if (finished_) return;
    close(fd_);
    unlink(temporary_.c_str());
}

std::unique_ptr<OutputFile> OutputFile::Create(const std::string& path, short width, short height,
                                               std::string* error) {
    struct stat old;
    if (stat(path.c_str(), &old) == 0 && !S_ISREG(old.st_mode)) {
        *error = "not a regular file";
        return nullptr;
    }
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        *error = std::strerror(errno);
        return nullptr;
    }
    fchmod(fd, CreationMode());
    switch (*OutputFormatOf(path)) {
    case OutputFormat::Bmp: {
        auto file = std::unique_ptr<BmpFile>(new BmpFile(path, fd, temporary, width, height));
        file->Begin();
        return file;
    }
    case OutputFormat::Pbm: {
        auto file = std::unique_ptr<PbmFile>(new PbmFile(path, fd, temporary, width, height));
        file->Begin();
        return file;
    }
    case OutputFormat::Png: {
        auto file = std::unique_ptr<PngFile>(new PngFile(path, fd, temporary, width, height));
        if (file->Ready()) return file;
        *error = std::strerror(ENOMEM);
        return nullptr;
    }
    }
    return nullptr;
}

void OutputFile::WriteAt(const void* bytes, std::size_t count, std::size_t at) {
    const auto* from = static_cast<const BYTE*>(bytes);
    while (count > 0) {
        const ssize_t written = pwrite(fd_, from, count, off_t(at));
        if (written <= 0) {
            int expected = 0;
            error_.compare_exchange_strong(expected, written < 0 ? errno : ENOSPC);
            return;
        }
        from += written;
        at += std::size_t(written);
        count -= std::size_t(written);
    }
}

bool OutputFile::Finish(std::string* error) {
    if (error_ == 0) error_ = Complete();
    if (error_ == 0 && fsync(fd_) != 0) error_ = errno;
    if (error_ != 0) {
        *error = std::strerror(error_);
        return false;
    }
    if (close(fd_) != 0 || rename(temporary_.c_str(), path_.c_str()) != 0) {
        *error = std::strerror(errno);
        unlink(temporary_.c_str());
        finished_ = true;
        return false;
    }
    finished_ = true;
    const int folder = open(Folder(path_).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}
