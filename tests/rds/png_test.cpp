#include "pictures.h"
#include "run.h"
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <zlib.h>

namespace {

DWORD Big32(const std::string& bytes, std::size_t at) {
    return DWORD(BYTE(bytes[at])) << 24 | DWORD(BYTE(bytes[at + 1])) << 16 |
           DWORD(BYTE(bytes[at + 2])) << 8 | BYTE(bytes[at + 3]);
}

// The rows a PNG holds, each after its filter byte, read as strictly as a reader may: every
// chunk's check, IHDR first and IEND last, and the one zlib stream of its IDAT chunks whole,
// its own check included. Empty when any of it fails.
std::string Inflated(const std::string& file, std::size_t rowBytes, std::size_t rows) {
    if (file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {};
    std::string stream, types;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t length = Big32(file, at);
        if (at + 12 + length > file.size()) return {};
        const std::string type = file.substr(at + 4, 4);
        const auto* checked = reinterpret_cast<const Bytef*>(file.data() + at + 4);
        if (crc32(0, checked, uInt(4 + length)) != Big32(file, at + 8 + length)) return {};
        if (type == "IDAT") stream += file.substr(at + 8, length);
        if (types.empty() || types.substr(types.size() - 4) != type) types += type;
        at += 12 + length;
    }
    if (types != "IHDRIDATIEND") return {};
    std::string rowsHeld(rowBytes * rows + 1, '\0');
    uLongf size = uLongf(rowsHeld.size());
    if (uncompress(reinterpret_cast<Bytef*>(rowsHeld.data()), &size,
                   reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size())) != Z_OK ||
        size != rowBytes * rows)
        return {};
    rowsHeld.resize(size);
    return rowsHeld;
}

// The rows of a raw PBM or PPM as a PNG holds them: each after a filter byte of 0.
std::string Filtered(const std::string& netpbm, std::size_t rowBytes, std::size_t rows) {
    const std::string pixels = netpbm.substr(netpbm.size() - rowBytes * rows);
    std::string held;
    for (std::size_t y = 0; y < rows; ++y)
        held += '\0' + pixels.substr(y * rowBytes, rowBytes);
    return held;
}

} // namespace

// The rows are deflated a block of about a megabyte at a time on whichever thread completes
// the block, the blocks joined into one stream: whatever the number of threads and blocks, one
// or several, the PNG holds the rows the PBM or PPM does.
TEST(Png, BlocksDeflatedOnThreadsJoinIntoOneSoundStream) {
    Folder folder;
    const struct {
        short width, height;
        std::vector<std::string> options;
        bool colour;
    } cases[] = {
        {301, 97, {"--threads", "1"}, false},
        {301, 97, {"--threads", "97"}, false},
        {301, 97, {"--colour", "--threads=1"}, true},
        {9001, 1000, {"--threads", "1"}, false},
        {9001, 1000, {"--threads", "7"}, false},
        {9001, 1000, {"--threads", "200"}, false},
        {1201, 1000, {"--colour", "--threads", "5"}, true},
        {1201, 1000, {"--colour", "--threads=1"}, true},
    };
    for (const auto& c : cases) {
        WriteAll(folder / "depth.pgm", Pgm(Noise(c.width, c.height, 4)));
        const std::string netpbm = c.colour ? "out.ppm" : "out.pbm";
        for (const std::string& out : {std::string("out.png"), netpbm}) {
            std::vector<std::string> args = c.options;
            args.insert(args.end(), {"depth.pgm", out});
            ASSERT_EQ(RunRds(folder.path(), args).status, 0);
        }
        const std::string which = std::to_string(c.width) + " x " + std::to_string(c.height) + " " +
                                  testing::PrintToString(c.options);
        const std::size_t rowBytes = c.colour ? 3 * std::size_t(c.width) : (c.width + 7) / 8;
        const std::string held = Inflated(ReadAll(folder / "out.png"), rowBytes + 1, c.height);
        ASSERT_FALSE(held.empty()) << which;
        std::string rows = Filtered(ReadAll(folder / netpbm), rowBytes, c.height);
        // A PBM's 1 is black, a PNG's white; past the last column both hold 0.
        const BYTE lastBits = BYTE(0xFF << (7 - (c.width - 1) % 8));
        if (!c.colour)
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (const std::size_t column = i % (rowBytes + 1); column != 0)
                    rows[i] = char(~rows[i] & (column == rowBytes ? lastBits : 0xFF));
        EXPECT_TRUE(held == rows) << which;
    }
}
