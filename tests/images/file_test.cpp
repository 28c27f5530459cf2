/*
 * Tests saving, reading and destroying DIBs on real files in a temporary folder. Hooks in the
 * platform layer limit how many bytes can be written, log the size of each transfer and count open
 * files and global blocks. These hooks are shared state, so the fixture resets them after each
 * test and also checks that no file stayed open. Saved files are compared byte for byte with the
 * DIB, and failed saves with the earlier file.
 */
#include "bmp_builder.h"
#include "images/file.h"
#include "platform/kernel/seam.h"
#include "temp_dir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Copies the header out, since string data need not be aligned for it. The string must hold at
// least 14 bytes, which the caller asserts first.
BITMAPFILEHEADER HeaderOf(const std::string& file) {
    BITMAPFILEHEADER header;
    std::memcpy(&header, file.data(), sizeof header);
    return header;
}

class DIBFiles : public testing::Test {
  protected:
    // Runs even when an ASSERT ends a test early, so a write limit or a pointer to that test's log
    // does not reach the next one.
    void TearDown() override {
        platform::seam::FailWritesAfter(-1);
        platform::seam::LogTransfers(nullptr);
        EXPECT_EQ(platform::seam::FilesOpen(), 0) << "a file was left open";
    }
    test::TempDir dir_;
};

TEST_F(DIBFiles, SavedPicturesHaveTheProgramsLayoutAndReadBack) {
    // Sizes add up as file header, info header, table and pixels: 14 + 40 + 8 + 38400 = 38462 and
    // 14 + 40 + 1024 + 307200 = 308278. The offset is the same sum without the pixels.
    const struct {
        WORD bits;
        int colours;
        DWORD fileSize, offBits;
    } cases[] = {{1, 2, 38462, 62}, {8, 256, 308278, 1078}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        const HGLOBAL dib = test::MakeDIB(640, 480, c.bits, c.colours);
        const std::string path = dir_.File("picture.bmp");
        ASSERT_EQ(SaveDIB(dib, path.c_str()), 0);
        EXPECT_EQ(GlobalUnlock(dib), 0) << "the DIB is left unlocked";

        const std::string file = test::ReadWholeFile(path);
        ASSERT_EQ(file.size(), c.fileSize);
        const BITMAPFILEHEADER header = HeaderOf(file);
        EXPECT_EQ(WORD(header.bfType), 0x4D42);
        EXPECT_EQ(DWORD(header.bfSize), c.fileSize);
        EXPECT_EQ(WORD(header.bfReserved1), 0);
        EXPECT_EQ(WORD(header.bfReserved2), 0);
        EXPECT_EQ(DWORD(header.bfOffBits), c.offBits);
        EXPECT_EQ(file.substr(14), test::BlockBytes(dib));

        OFSTRUCT of;
        const HFILE in = OpenFile(path.c_str(), &of, OF_READ);
        const HANDLE back = ReadDIBFile(in);
        _lclose(in);
        ASSERT_NE(back, 0);
        // The block read back is as long as the whole file, so 14 zero bytes, the length of the
        // file header, follow the DIB.
        EXPECT_EQ(test::BlockBytes(back), test::BlockBytes(dib) + std::string(14, '\0'));
        DestroyDIB(back);
        DestroyDIB(dib);
    }
}

TEST_F(DIBFiles, ReadsAndWritesGoInPiecesOfAtMost32767Bytes) {
    const struct {
        DWORD count;
        std::vector<UINT> writes, reads;
    } cases[] = {
        {0, {0}, {}},
        {1, {1}, {1}},
        {32767, {32767}, {32767}},
        {32768, {32767, 1}, {32767, 1}},
        {65534, {32767, 32767}, {32767, 32767}},
        {308278,
         {32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 13375},
         {32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 13375}},
    };
    // The last count splits as 9 * 32767 + 13375 = 308278. A count of 0 still makes one empty
    // write but no read, and both calls must succeed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::string bytes(c.count, '\0');
        for (DWORD i = 0; i < c.count; ++i)
            bytes[i] = static_cast<char>(i * 7);
        const std::string path = dir_.File("pieces");
        OFSTRUCT of;
        std::vector<UINT> log;
        platform::seam::LogTransfers(&log);
        const HFILE out = OpenFile(path.c_str(), &of, OF_CREATE | OF_READWRITE);
        EXPECT_EQ(MYWRITE(out, bytes.data(), c.count), c.count);
        _lclose(out);
        EXPECT_EQ(log, c.writes);

        // Writes and reads share one log, so it is emptied between them; the extra read at the end
        // comes after the comparison for the same reason.
        log.clear();
        // Filled with a value other than zero, so bytes the read does not reach show up in the
        // final comparison.
        std::string back(c.count, '\x1');
        const HFILE in = OpenFile(path.c_str(), &of, OF_READ);
        EXPECT_EQ(MyRead(in, back.data(), c.count), 1);
        EXPECT_EQ(log, c.reads);
        EXPECT_EQ(MyRead(in, back.data(), 1), 0) << "nothing more to read";
        _lclose(in);
        platform::seam::LogTransfers(nullptr);
        EXPECT_EQ(back, bytes);
    }
}

TEST_F(DIBFiles, ShortPiecesFail) {
    const std::string bytes(65534, 'x');
    const std::string path = dir_.File("short");
    OFSTRUCT of;
    const HFILE out = OpenFile(path.c_str(), &of, OF_CREATE | OF_READWRITE);
    // Lets the first piece through whole and cuts the second after 100 bytes. The result must be
    // 0, not the partial count.
    platform::seam::FailWritesAfter(32767 + 100);
    EXPECT_EQ(MYWRITE(out, bytes.data(), 65534), 0u);
    _lclose(out);

    test::WriteWholeFile(path, std::string(40000, 'y'));
    // One byte more than the file holds: the second piece asks for 7234 bytes and gets 7233.
    std::string back(40001, '\0');
    const HFILE in = OpenFile(path.c_str(), &of, OF_READ);
    EXPECT_EQ(MyRead(in, back.data(), 40001), 0);
    _lclose(in);
}

TEST_F(DIBFiles, FailedSavesReportTheirCodeAndKeepTheOldFile) {
    const std::string old = test::BmpFile({});
    const std::string readOnly = dir_.File("readonly.bmp");
    test::WriteWholeFile(readOnly, old);
    chmod(readOnly.c_str(), 0444);
    const std::string existing = dir_.File("existing.bmp");
    const HGLOBAL dib = test::MakeDIB(640, 480, 8, 256);
    HGLOBAL stale = test::MakeDIB(4, 4, 8, 256);
    GlobalFree(stale);

    // Code 20 is for a null handle, 3 for a block that can't be locked, 4 for a file that can't be
    // opened and 21 for a failed write. A limit of 10 bytes stops inside the 14-byte file header,
    // while 100000 gets past it and runs out in the pixels.
    const struct {
        const char* what;
        HANDLE dib;
        std::string path;
        long writesAllowed;
        WORD code;
    } cases[] = {
        {"no DIB", 0, existing, -1, 20},
        {"a freed DIB", stale, existing, -1, 3},
        {"a missing folder", dib, dir_.File("missing/x.bmp"), -1, 4},
        {"a read-only file", dib, readOnly, -1, 4},
        {"a folder", dib, dir_.File(""), -1, 4},
        {"a device", dib, "/dev/full", -1, 4},
        {"the header cannot be written", dib, existing, 10, 21},
        {"a disk that fills in the pixels", dib, existing, 100000, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Restored before each case, so damage done by one failed save can't be blamed on the
        // next.
        test::WriteWholeFile(existing, old);
        const int blocks = platform::seam::GlobalBlocksInUse();
        platform::seam::FailWritesAfter(c.writesAllowed);
        EXPECT_EQ(SaveDIB(c.dib, c.path.c_str()), c.code);
        platform::seam::FailWritesAfter(-1);
        EXPECT_EQ(test::ReadWholeFile(existing), old);
        EXPECT_EQ(test::ReadWholeFile(readOnly), old);
        // The two are existing.bmp and readonly.bmp; a partly written file left in the folder
        // would make three.
        EXPECT_EQ(dir_.Entries(), 2) << "nothing was left beside the files";
        EXPECT_EQ(platform::seam::GlobalBlocksInUse(), blocks);
        EXPECT_EQ(GlobalUnlock(dib), 0) << "the DIB is left unlocked";
    }
    DestroyDIB(dib);
}

// The block count must return to its starting value whether or not the block was locked once
// beforehand. A null handle is accepted and also gives 0.
TEST_F(DIBFiles, DestroyUnlocksOnceAndFrees) {
    const int blocks = platform::seam::GlobalBlocksInUse();
    const HGLOBAL locked = test::MakeDIB(4, 4, 8, 256);
    GlobalLock(locked);
    EXPECT_EQ(DestroyDIB(locked), 0);
    const HGLOBAL unlocked = test::MakeDIB(4, 4, 8, 256);
    EXPECT_EQ(DestroyDIB(unlocked), 0);
    EXPECT_EQ(platform::seam::GlobalBlocksInUse(), blocks);
    EXPECT_EQ(DestroyDIB(0), 0);
}

} // namespace
