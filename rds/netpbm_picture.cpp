/*
 * Reads the netpbm kinds P1 to P7 into one grey byte or three colour bytes a pixel. Decode reads
 * the magic, has ReadLayout turn either style of header into one Layout, and checks that against
 * the limits and the file's length before it takes memory for the pixels. ReadRow then brings each
 * row to samples of 0 to 255, whatever its encoding, and Decode spreads or averages them into the
 * form wanted. All reading goes through one Reader in file order, so each step must leave the
 * stream just where the next one starts.
 */
#include "rds/netpbm_picture.h"
#include "rds/colour_greys.h"
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// P1 to P3 are plain, their samples written as text; P1 and P4 are bits, with most set to 1. P4 is
// thus bits without plain, the one case packed eight pixels to a byte.
struct Layout {
    long width = 0, height = 0, most = 0;
    int channels = 0; // samples a pixel: 1 grey, 2 grey and alpha, 3 colour, 4 colour and alpha
    bool plain = false, bits = false;
};

class Reader {
  public:
    explicit Reader(std::FILE* file) : file_(file) {}

    // A decimal number after blanks and # comments, or -1.
    long Number() {
        int c = SkipBlanks();
        if (!std::isdigit(c)) return -1;
        // The loop stops once value reaches 1000000000, which keeps a long run of digits from
        // overflowing a 64-bit long; the digits left over stay in the stream.
        long value = 0;
        for (; std::isdigit(c) && value < 1000000000; c = std::getc(file_))
            value = value * 10 + (c - '0');
        // The character that ended the number goes back, as after the last number of a raw header
        // it is the blank that HeaderEnd takes.
        std::ungetc(c, file_);
        return value;
    }

    // A plain PBM's bit, which need not stand between blanks, or -1.
    int Bit() {
        // Just one character is taken, so that 0110 gives four pixels.
        const int c = SkipBlanks();
        return c == '0' || c == '1' ? c - '0' : -1;
    }

    // A word of a PAM header after blanks and comments.
    std::string Word() {
        // The word comes back empty only at the end of the file, which ReadLayout relies on to
        // leave its loop.
        std::string word;
        int c = SkipBlanks();
        for (; c != EOF && !std::isspace(c); c = std::getc(file_))
            word += char(c);
        std::ungetc(c, file_);
        return word;
    }

    // The one blank that ends a raw header.
    bool HeaderEnd() { return std::isspace(std::getc(file_)); }

    bool Raw(BYTE* bytes, std::size_t count) { return std::fread(bytes, 1, count, file_) == count; }

  private:
    // A comment is skipped up to its newline, which then counts as a blank itself. EOF is no
    // blank, so it is returned and ends the loop.
    int SkipBlanks() {
        for (;;) {
            int c = std::getc(file_);
            if (c == '#')
                while (c != '\n' && c != EOF)
                    c = std::getc(file_);
            if (!std::isspace(c)) return c;
        }
    }

    std::FILE* file_;
};

bool ReadLayout(Reader& in, char kind, Layout* layout) {
    if (kind == '7') {
        for (std::string key = in.Word(); key != "ENDHDR"; key = in.Word()) {
            // Without this a file that ends before ENDHDR would keep the loop going for ever.
            if (key.empty()) return false;
            // The tuple type's word is read past and dropped: the number of channels comes from
            // DEPTH alone.
            if (key == "TUPLTYPE")
                in.Word();
            else if (key == "WIDTH")
                layout->width = in.Number();
            else if (key == "HEIGHT")
                layout->height = in.Number();
            else if (key == "DEPTH")
                layout->channels = int(in.Number());
            else if (key == "MAXVAL")
                layout->most = in.Number();
            else
                return false;
        }
        return layout->channels >= 1 && layout->channels <= 4 && in.HeaderEnd();
    }
    layout->plain = kind <= '3';
    layout->bits = kind == '1' || kind == '4';
    layout->channels = kind == '3' || kind == '6' ? 3 : 1;
    layout->width = in.Number();
    layout->height = in.Number();
    layout->most = layout->bits ? 1 : in.Number();
    // A plain picture needs no such blank here, as Number and Bit skip blanks before each sample.
    // In a raw one exactly one byte may go, since the next could be a sample that looks like a
    // blank.
    return layout->plain || in.HeaderEnd();
}

// Row samples, scaled to 255.
bool ReadRow(Reader& in, const Layout& layout, std::vector<unsigned>& samples,
             std::vector<BYTE>& raw) {
    const std::size_t count = samples.size();
    if (layout.bits && !layout.plain) {
        // Each packed row fills whole bytes: 10 pixels take 2, and the last 6 bits are padding.
        // Pixel 10 of a longer row is in raw[1], shifted right by 7 - 2 = 5.
        raw.resize((std::size_t(layout.width) + 7) / 8);
        if (!in.Raw(raw.data(), raw.size())) return false;
        for (std::size_t x = 0; x < count; ++x)
            samples[x] = raw[x / 8] >> (7 - x % 8) & 1;
    } else if (layout.plain) {
        for (unsigned& sample : samples) {
            const long value = layout.bits ? in.Bit() : in.Number();
            if (value < 0) return false;
            sample = unsigned(value);
        }
    } else {
        // Two-byte samples have the high byte first: 1 and 44 make 256 + 44 = 300.
        const std::size_t size = layout.most > 255 ? 2 : 1;
        raw.resize(count * size);
        if (!in.Raw(raw.data(), raw.size())) return false;
        for (std::size_t i = 0; i < count; ++i)
            samples[i] = size == 2 ? unsigned(raw[2 * i]) << 8 | raw[2 * i + 1] : raw[i];
    }
    for (unsigned& sample : samples) {
        // A sample above the largest value is held to it, so that the result fits a byte. Half of
        // most is added to round to the nearest: 300 of 1023 gives (76500 + 511) / 1023 = 75.
        const unsigned value = std::min<unsigned>(sample, unsigned(layout.most));
        sample = layout.bits ? (value ? 0 : 255)
                             : (value * 255 + unsigned(layout.most) / 2) / unsigned(layout.most);
    }
    return true;
}

constexpr std::size_t kReadBytes = 1 << 20;

// The netpbm file at path into pixels of `kept` bytes: 1 grey or 3 colour.
bool Decode(const std::string& path, int kept, short* width, short* height,
            std::vector<BYTE>* pixels, std::string* error) {
    // The rows are read through the stream's buffer, which a large one makes few reads; it
    // outlives the stream.
    std::vector<char> buffer(kReadBytes);
    const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    char magic[2] = {};
    *error = kNotAPicture;
    // The buffer has to be set before the first read from the stream.
    if (file) std::setvbuf(file.get(), buffer.data(), _IOFBF, buffer.size());
    if (!file || std::fread(magic, 1, 2, file.get()) != 2 || magic[0] != 'P' || magic[1] < '1' ||
        magic[1] > '7')
        return false;
    Reader in(file.get());
    Layout layout;
    // A number that could not be read is -1 and is refused here too. With most at least 1, ReadRow
    // can divide by it, and up to 65535 a sample fits two bytes.
    if (!ReadLayout(in, magic[1], &layout) || layout.width < 1 || layout.height < 1 ||
        layout.most < 1 || layout.most > 65535)
        return false;
    if (layout.width > kLargestSide || layout.height > kLargestSide) {
        *error = TooLarge(layout.width, layout.height);
        return false;
    }
    // A file too short for its rows is refused before their room is taken.
    const std::size_t across = std::size_t(layout.width);
    // The fewest bytes a row can take: a plain sample is at least one character, and its blanks
    // are not counted. A raw colour row of 100 pixels with most past 255 needs 100 * 3 * 2 = 600.
    // A file that passes can still run short, which ReadRow then reports.
    const std::size_t rowBytes = layout.bits ? (layout.plain ? across : (across + 7) / 8)
                                             : across * std::size_t(layout.channels) *
                                                   (!layout.plain && layout.most > 255 ? 2 : 1);
    struct stat status;
    if (fstat(fileno(file.get()), &status) != 0 ||
        std::uint64_t(status.st_size) < rowBytes * std::uint64_t(layout.height))
        return false;
    *width = short(layout.width);
    *height = short(layout.height);
    pixels->assign(across * std::size_t(layout.height) * std::size_t(kept), 0);
    std::vector<unsigned> samples(across * std::size_t(layout.channels));
    std::vector<BYTE> raw, colours(across * 3);
    const int step = layout.channels;
    for (long y = 0; y < layout.height; ++y) {
        if (!ReadRow(in, layout, samples, raw)) return false;
        BYTE* into = pixels->data() + std::size_t(y) * across * std::size_t(kept);
        // A grey pixel is its colour's three samples, a colour one its first three.
        for (std::size_t x = 0; x < across; ++x)
            for (int c = 0; c < 3; ++c)
                colours[3 * x + std::size_t(c)] =
                    BYTE(samples[x * std::size_t(step) + std::size_t(step <= 2 ? 0 : c)]);
        // Greys are copied as they are, and only real colours go through GreysOfColours.
        if (kept == 3)
            std::copy(colours.begin(), colours.end(), into);
        else if (step <= 2)
            for (std::size_t x = 0; x < across; ++x)
                into[x] = colours[3 * x];
        else
            GreysOfColours(colours.data(), 3, int(across), into);
    }
    error->clear();
    return true;
}

} // namespace

bool ReadNetpbm(const std::string& path, DepthPicture* picture, std::string* error) {
    return Decode(path, 1, &picture->width, &picture->height, &picture->greys, error);
}

bool ReadNetpbmColours(const std::string& path, ColourPicture* picture, std::string* error) {
    return Decode(path, 3, &picture->width, &picture->height, &picture->rgb, error);
}
