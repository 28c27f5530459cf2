/*
 * Checks the 16-bit style file calls (OpenFile, _lread, _lwrite, filelength, _lclose) against real
 * files in a folder of the test's own. The central rule is that a file opened with OF_CREATE is
 * written aside and takes its name only when _lclose succeeds, so until then, and after a failed
 * write, the old contents stay readable. The seam hooks make writes fail after a number of bytes
 * and log the steps of a save. Counting the folder's entries shows whether a helper file was left
 * behind.
 */
#include "platform/kernel/kernel.h"
#include "platform/kernel/seam.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder and, on the way out, checks that no handle stayed open.
class Files : public testing::Test {
  protected:
    void SetUp() override {
        // The process number keeps test processes running side by side apart; remove_all clears
        // what an earlier process with the same number may have left.
        dir_ = fs::temp_directory_path() / ("kavelo-files-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The write limit belongs to the whole process, so it is lifted here even when a test
        // stopped early; otherwise the next test's writes would fail.
        platform::seam::FailWritesAfter(-1);
        EXPECT_EQ(platform::seam::FilesOpen(), 0) << "a file was left open";
        // Deleting entries needs write and search rights on the folder itself, so they are given
        // back before remove_all.
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }

    std::string Path(const char* name) const { return (dir_ / name).string(); }
    static void Put(const std::string& path, const std::string& text) {
        // The stream is a temporary that is closed at the end of the statement, so the text is in
        // the file when Put returns.
        std::ofstream(path, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, so comparing with nonempty text also
    // proves that the file is there.
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    int Entries() const {
        return static_cast<int>(std::distance(fs::directory_iterator(dir_), {}));
    }

    fs::path dir_;
};

TEST_F(Files, CreatedFileReadsBack) {
    const std::string path = Path("a.bmp");
    OFSTRUCT of;
    const HFILE out = OpenFile(path.c_str(), &of, OF_CREATE | OF_READWRITE);
    ASSERT_NE(out, HFILE_ERROR);
    EXPECT_EQ(of.cBytes, sizeof(OFSTRUCT));
    EXPECT_EQ(std::string(of.szPathName), path);
    EXPECT_EQ(_lwrite(out, "BM", 2), 2);
    EXPECT_EQ(_lwrite(out, "0123456789", 10), 10);
    // The length counts what was written through the handle so far, 2 + 10 bytes, before the file
    // is closed.
    EXPECT_EQ(filelength(out), 12);
    EXPECT_EQ(_lclose(out), 0);

    const HFILE in = OpenFile(path.c_str(), &of, OF_READ);
    ASSERT_NE(in, HFILE_ERROR);
    EXPECT_EQ(filelength(in), 12);
    char buffer[16] = {};
    EXPECT_EQ(_lread(in, buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "BM012");
    // 12 bytes less the 5 already read leaves 7, although 16 were asked for; the next read gives
    // 0, which marks the end and is not an error.
    EXPECT_EQ(_lread(in, buffer, 16), 7) << "fewer at the end of the file";
    EXPECT_EQ(_lread(in, buffer, 16), 0);
    EXPECT_EQ(_lwrite(in, "x", 1), static_cast<UINT>(HFILE_ERROR)) << "opened for reading only";
    EXPECT_EQ(_lclose(in), 0);
    EXPECT_EQ(Get(path), "BM0123456789");
}

// A missing file gives 2, a missing folder on the way 3, and a file or folder that may not be
// opened so gives 5. An empty name counts as a missing file.
TEST_F(Files, OpenFailuresGiveTheSystemsCodes) {
    const std::string readOnly = Path("locked.bmp");
    Put(readOnly, "old");
    chmod(readOnly.c_str(), 0444);
    struct Case {
        std::string name;
        UINT style;
        UINT code;
    } cases[] = {
        {Path("missing.bmp"), OF_READ, 2},
        {Path("nowhere/a.bmp"), OF_CREATE | OF_READWRITE, 3},
        {readOnly, OF_CREATE | OF_READWRITE, 5},
        {readOnly, OF_READWRITE, 5},
        {dir_.string(), OF_READ, 5},
        {dir_.string(), OF_CREATE | OF_READWRITE, 5},
        {"", OF_READ, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " style " + std::to_string(c.style));
        OFSTRUCT of;
        EXPECT_EQ(OpenFile(c.name.c_str(), &of, c.style), HFILE_ERROR);
        EXPECT_EQ(of.nErrCode, c.code);
    }
    // The refused OF_CREATE must not have emptied the file first.
    EXPECT_EQ(Get(readOnly), "old");
    EXPECT_EQ(Entries(), 1) << "nothing was created beside";
}

TEST_F(Files, CreatedFileReplacesTheOldOneOnlyWhenClosed) {
    const std::string path = Path("depth.bmp");
    Put(path, "old contents");
    // A mode unlike the usual one for new files, so that the check below can tell whether the
    // replacement took over the old file's rights.
    chmod(path.c_str(), 0640);
    OFSTRUCT of;
    const HFILE out = OpenFile(path.c_str(), &of, OF_CREATE | OF_READWRITE);
    ASSERT_NE(out, HFILE_ERROR);
    // The handle already sees the new, empty file while the name still leads to the old one.
    EXPECT_EQ(filelength(out), 0) << "the new file starts empty";
    _lwrite(out, "new", 3);
    EXPECT_EQ(Get(path), "old contents");
    EXPECT_EQ(_lclose(out), 0);
    EXPECT_EQ(Get(path), "new");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(), 1);
}

TEST_F(Files, ShortWriteKeepsTheOldFile) {
    const std::string path = Path("stereo.bmp");
    Put(path, "old contents");
    OFSTRUCT of;
    const HFILE out = OpenFile(path.c_str(), &of, OF_CREATE | OF_READWRITE);
    // The five bytes are counted across calls: the first write takes 4, the second gets 1 of its
    // 4, and the third gets none. The close then reports failure, so a caller that checks only
    // _lclose still learns of the loss.
    platform::seam::FailWritesAfter(5);
    EXPECT_EQ(_lwrite(out, "0123", 4), 4);
    EXPECT_EQ(_lwrite(out, "4567", 4), 1) << "the disk took one byte more";
    EXPECT_EQ(_lwrite(out, "89", 2), 0);
    EXPECT_EQ(_lclose(out), HFILE_ERROR);
    EXPECT_EQ(Get(path), "old contents");
    EXPECT_EQ(Entries(), 1) << "the unfinished file is gone";
}

// The longest names the folder takes, new and over an old file: the file written beside them
// while it is made needs a name that fits too.
TEST_F(Files, CreatesFilesOfTheLongestNames) {
    // 255 bytes is the usual limit for one name, so a helper name made by adding to the full name
    // would no longer fit.
    for (const std::size_t length : {245, 250, 255}) {
        const std::string path = Path(std::string(length - 4, 'n').append(".bmp").c_str());
        // The first round creates the file and the second replaces it, so both ways of saving meet
        // the long name.
        for (const char* contents : {"new", "newer"}) {
            OFSTRUCT of;
            const HFILE out = OpenFile(path.c_str(), &of, OF_CREATE | OF_READWRITE);
            ASSERT_NE(out, HFILE_ERROR) << length << " bytes: code " << of.nErrCode;
            _lwrite(out, contents, UINT(std::strlen(contents)));
            EXPECT_EQ(_lclose(out), 0);
            EXPECT_EQ(Get(path), contents) << length << " bytes";
        }
        fs::remove(path);
        EXPECT_EQ(Entries(), 0) << length << " bytes";
    }
}

// The save has to follow the link to its target. Renaming the new file onto the link's own name
// would turn the link into a plain file and leave the target with its old contents.
TEST_F(Files, CreateThroughLinkReplacesTheLinkedFile) {
    const std::string real = Path("real.bmp"), link = Path("link.bmp");
    Put(real, "old");
    fs::create_symlink(real, link);
    OFSTRUCT of;
    const HFILE out = OpenFile(link.c_str(), &of, OF_CREATE | OF_READWRITE);
    _lwrite(out, "new", 3);
    EXPECT_EQ(_lclose(out), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Get(real), "new");
}

// A pipe, a device or a socket could hold the program for ever inside a read or a write; each
// is refused as a file that may not be opened. The pipe is held open at both ends, so that a
// layer that let it through would read nothing and write into it instead of waiting.
TEST_F(Files, WhatIsNotARegularFileIsRefused) {
    const std::string pipe = Path("pipe.bmp"), socketPath = Path("socket.bmp");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // O_NONBLOCK also serves the read at the end: on an empty pipe it returns -1 at once instead
    // of waiting.
    const int heldOpen = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(heldOpen, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte less than the field is copied, and the structure was zeroed, so the path stays
    // terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    for (const std::string& name : {pipe, socketPath, std::string("/dev/null"),
                                    std::string("/dev/full"), std::string("/dev/zero")}) {
        // Not every system has all of these devices.
        if (!fs::exists(name)) continue;
        for (UINT style : {OF_READ, OF_READWRITE, UINT(OF_CREATE | OF_READWRITE)}) {
            SCOPED_TRACE(name + " style " + std::to_string(style));
            OFSTRUCT of;
            const HFILE file = OpenFile(name.c_str(), &of, style);
            EXPECT_EQ(file, HFILE_ERROR);
            if (file != HFILE_ERROR) _lclose(file);
            EXPECT_EQ(of.nErrCode, 5u);
        }
    }
    char byte;
    EXPECT_EQ(read(heldOpen, &byte, 1), -1) << "nothing was written into the pipe";
    close(heldOpen);
    close(socketFd);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(Entries(), 2) << "nothing was created beside";
}

// The new file's contents reach the disk before its name replaces the old file's, and the
// folder's entry after it, so a power cut right after a save leaves one whole file.
TEST_F(Files, CreatedFileIsFlushedBeforeItTakesTheOldOnesPlace) {
    const std::string path = Path("depth.bmp");
    Put(path, "old");
    std::vector<std::string> steps;
    platform::seam::LogSaveSteps(&steps);
    OFSTRUCT of;
    HFILE out = OpenFile(path.c_str(), &of, OF_CREATE | OF_READWRITE);
    _lwrite(out, "new", 3);
    EXPECT_TRUE(steps.empty()) << "nothing happens before the close";
    EXPECT_EQ(_lclose(out), 0);
    // The order matters: a rename before the flush could leave the new name on contents that never
    // reached the disk.
    EXPECT_EQ(steps, (std::vector<std::string>{"flush file", "rename", "flush folder"}));

    steps.clear();
    out = OpenFile(path.c_str(), &of, OF_CREATE | OF_READWRITE);
    // Lets 1 of the 5 bytes through, so the close must give up the new file before the first
    // logged step.
    platform::seam::FailWritesAfter(1);
    _lwrite(out, "newer", 5);
    EXPECT_EQ(_lclose(out), HFILE_ERROR);
    EXPECT_TRUE(steps.empty()) << "a short file is neither flushed nor renamed";

    steps.clear();
    const HFILE in = OpenFile(path.c_str(), &of, OF_READ);
    EXPECT_EQ(_lclose(in), 0);
    // The log is detached while the vector still exists, since the seam holds a pointer to it.
    platform::seam::LogSaveSteps(nullptr);
    EXPECT_TRUE(steps.empty()) << "a file that was only read is left as it is";
    EXPECT_EQ(Get(path), "new");
}

TEST_F(Files, BadHandlesAreRefused) {
    const std::string path = Path("x");
    Put(path, "x");
    OFSTRUCT of;
    // A handle that was valid once. No other file is opened after its close, so its number cannot
    // have been given out again when it is tried below.
    const HFILE stale = OpenFile(path.c_str(), &of, OF_READ);
    ASSERT_EQ(_lclose(stale), 0);
    char byte = 0;
    for (HFILE bad : {HFILE(0), stale, HFILE_ERROR}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(_lread(bad, &byte, 1), static_cast<UINT>(HFILE_ERROR));
        EXPECT_EQ(_lwrite(bad, &byte, 1), static_cast<UINT>(HFILE_ERROR));
        EXPECT_EQ(filelength(bad), -1);
        EXPECT_EQ(_lclose(bad), HFILE_ERROR);
    }
}

} // namespace
