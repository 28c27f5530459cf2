// The "File" menu: "New", "Open...", "Save" and "Save Stereogram...".
#include "common/globals.h"
#include "editor/miscmain.h"
#include "resources/menu.h"
#include "shell/commands.h"
#include "tests/shell/program.h"
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using platform::seam::AnswerNextFileDialog;
using platform::seam::AnswerNextMessageBox;
using platform::seam::CancelNextFileDialog;
using platform::seam::FileDialogsShown;
using platform::seam::MessageBoxesShown;
using test::Program;

constexpr WPARAM kNew = 118, kOpen = 101, kSave = 103, kSaveAs = 104, kSaveStereogram = 113;

template <typename T> T Read(const std::string& bytes, std::size_t at) {
    T value;
    // Copied rather than cast, since a field such as the DWORD at offset 2 need not be aligned.
    // The bytes are taken in the machine's own order, and `at` plus the size of T must lie within
    // `bytes`.
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

TEST_F(Program, NewAsksBeforeItClearsTheCanvas) {
    for (int answer : {IDCANCEL, IDOK}) {
        // Painted for each answer, so that a canvas still grey after Cancel and a black one after
        // OK are both the command's doing.
        test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(90, 90, 90));
        PressButton(toolOval);
        // Queued ahead, because the box is shown and answered while Command runs.
        AnswerNextMessageBox(answer);
        Command(kNew);
        ASSERT_FALSE(MessageBoxesShown().empty());
        const auto& box = MessageBoxesShown().back();
        EXPECT_EQ(box.owner, Main());
        EXPECT_EQ(box.text, "This will erase any previous bitmap!");
        EXPECT_EQ(box.caption, "Create New Bitmap");
        EXPECT_EQ(box.style, 0x11u);
        // The tool is dropped whichever answer is given, even when the canvas stays.
        EXPECT_EQ(checktype(), toolNone);
        const std::uint32_t expected = answer == IDOK ? test::kBlack : 0x5A5A5Au;
        for (std::uint32_t pixel : test::ReadBitmap(bmptmp).rgb)
            ASSERT_EQ(pixel, expected);
        if (answer == IDOK) {
            EXPECT_EQ(platform::seam::ReadSurface(Edit()).at(10, 10), test::kBlack);
        }
    }
}

// A Unix socket's file exists for the file dialog, but cannot be opened.
void MakeSocketFile(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most one byte less than the field is copied, and the zeroed structure supplies the
    // terminator. The path must fit, or the socket would be made under a shortened name.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Closing the descriptor leaves the socket's file in the folder, which is what the test needs.
    close(fd);
}

TEST_F(Program, OpenOfAFileThatCannotBeOpenedSaysSo) {
    test::TempDir dir;
    const std::string path = dir.File("socket.bmp");
    MakeSocketFile(path);
    const HBITMAP canvas = bmptmp;
    AnswerNextMessageBox(IDOK);
    AnswerNextFileDialog(path);
    Command(kOpen);
    ASSERT_FALSE(MessageBoxesShown().empty());
    EXPECT_EQ(MessageBoxesShown().back().text, "File Not Found!");
    // The same handle as before: the failed open put no other bitmap in the canvas's place.
    EXPECT_EQ(bmptmp, canvas);
}

TEST_F(Program, OpenOfAMissingFileIsRefusedByTheDialog) {
    test::TempDir dir;
    const HBITMAP canvas = bmptmp;
    AnswerNextMessageBox(IDOK);
    AnswerNextFileDialog(dir.File("missing.bmp"));
    // Two dialog answers wait in turn: the missing name, which the dialog refuses, and then a
    // cancel that ends the second showing.
    CancelNextFileDialog();
    Command(kOpen);
    ASSERT_EQ(FileDialogsShown().size(), 2u); // asked again after the refusal
    EXPECT_EQ(FileDialogsShown().front().title, "Open Image");
    // That text belongs to the command's own failure to open a file; here the dialog must stop the
    // name before the command gets it.
    for (const auto& box : MessageBoxesShown())
        EXPECT_NE(box.text, "File Not Found!");
    EXPECT_EQ(bmptmp, canvas);
}

TEST_F(Program, OpenTurnsAColourPictureIntoGreys) {
    test::TempDir dir;
    const std::string path = dir.File("colour.bmp");
    // Table entries (blue, green, red): each becomes the grey (b + g + r) / 3.
    const std::vector<RGBQUAD> table = {
        {10, 20, 31, 0}, {255, 255, 254, 0}, {1, 1, 0, 0}, {0, 0, 255, 0}};
    // The second row mirrors the first, so a picture loaded upside down would fail the comparison
    // below.
    test::WriteFile(path, test::Bmp8(4, 2, table, {0, 1, 2, 3, 3, 2, 1, 0}));
    firsttime = VIEW_STEREO;
    AnswerNextFileDialog(path);
    Command(kOpen);
    const test::Pixels canvas = test::ReadBitmap(bmptmp);
    ASSERT_EQ(canvas.width, 4); // the picture keeps its own size
    ASSERT_EQ(canvas.height, 2);
    // Divisions round down: 61 / 3 = 20, 764 / 3 = 254, 2 / 3 = 0 and 255 / 3 = 85.
    const std::uint32_t greys[] = {20 * 0x010101u, 254 * 0x010101u, 0, 85 * 0x010101u};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(canvas.at(x, 0), greys[x]) << x;
        EXPECT_EQ(canvas.at(x, 1), greys[3 - x]) << x;
    }
    EXPECT_EQ(firsttime, VIEW_STEREO); // the stereogram stays on show
    EXPECT_STREQ(szFileName, path.c_str());
}

TEST_F(Program, SaveWritesTheCanvasAsAn8BitGreyPicture) {
    test::TempDir dir;
    const std::string path = dir.File("depth.bmp");
    // One single pixel, at (10, 20), since the right and bottom edges are left out.
    test::FillBitmap(bmptmp, {10, 20, 11, 21}, RGB(200, 200, 200));
    for (WPARAM command : {kSave, kSaveAs}) {
        // Without this the second command could pass on the file the first one left.
        std::remove(path.c_str());
        AnswerNextMessageBox(IDOK); // a failure is shown, not waited for
        AnswerNextFileDialog(path);
        Command(command);
        for (const auto& box : MessageBoxesShown())
            ADD_FAILURE() << box.text;
        EXPECT_TRUE(FileDialogsShown().back().save);
        EXPECT_EQ(FileDialogsShown().back().title, "Save Image");
        const std::string file = test::ReadFile(path);
        // Headers of 14 + 40 bytes and 256 table entries of 4 make 1078, where the pixels begin;
        // 640 x 480 bytes follow, 308278 in all.
        ASSERT_EQ(file.size(), 308278u);
        EXPECT_EQ(file.substr(0, 2), "BM");
        EXPECT_EQ(Read<DWORD>(file, 2), 308278u);
        EXPECT_EQ(Read<DWORD>(file, 10), 1078u);
        EXPECT_EQ(Read<WORD>(file, 14 + 14), 8); // biBitCount
        // Steps of 17 sample the table and still reach both ends, 0 and 255.
        for (int i = 0; i < 256; i += 17) {
            const std::size_t entry = 14 + 40 + 4 * i;
            EXPECT_EQ(Read<BYTE>(file, entry), i);
            EXPECT_EQ(Read<BYTE>(file, entry + 1), i);
            EXPECT_EQ(Read<BYTE>(file, entry + 2), i);
        }
        // Bottom-up rows of 640 bytes, each pixel its grey level.
        auto pixel = [&](int x, int y) { return Read<BYTE>(file, 1078 + (479 - y) * 640 + x); };
        // The black neighbour at 11 shows that the grey has not slipped or spread by a column.
        EXPECT_EQ(pixel(10, 20), 200);
        EXPECT_EQ(pixel(11, 20), 0);
        EXPECT_EQ(pixel(639, 479), 0);
    }
    EXPECT_STREQ(ofn.lpstrTitle, "Save Image");
}

TEST_F(Program, SaveStereogramWritesTheStereogramAsA1BitPicture) {
    test::TempDir dir;
    const std::string path = dir.File("rds.bmp");
    // Makes the stereogram first; bmpout is compared with the file below.
    Command(IDM_MAKERDS);
    AnswerNextMessageBox(IDOK);
    AnswerNextFileDialog(path);
    Command(kSaveStereogram);
    for (const auto& box : MessageBoxesShown())
        ADD_FAILURE() << box.text;
    EXPECT_EQ(FileDialogsShown().back().title, "Save RDS");
    const std::string file = test::ReadFile(path);
    // Two table entries bring the headers to 14 + 40 + 8 = 62 bytes, and 480 rows of 640 / 8 = 80
    // bytes add 38400.
    ASSERT_EQ(file.size(), 38462u);
    EXPECT_EQ(Read<DWORD>(file, 10), 62u);
    EXPECT_EQ(Read<WORD>(file, 14 + 14), 1);
    EXPECT_EQ(Read<DWORD>(file, 54), 0x000000u);   // entry 0 black
    EXPECT_EQ(Read<DWORD>(file, 58), 0x00FFFFFFu); // entry 1 white
    const test::Pixels stereogram = test::ReadBitmap(bmpout);
    for (int y = 0; y < 480; y += 13) {
        for (int x = 0; x < 640; ++x) {
            // Rows run bottom-up and the leftmost pixel is the highest bit: x = 10 is in byte 1 of
            // its row, shifted right by 7 - 2 = 5.
            const BYTE byte = Read<BYTE>(file, 62 + (479 - y) * 80 + x / 8);
            const bool white = (byte >> (7 - x % 8)) & 1;
            ASSERT_EQ(white, stereogram.at(x, y) == test::kWhite) << x << "," << y;
        }
    }
    // Every file dialog starts with the file last chosen.
    EXPECT_STREQ(szFileName, path.c_str());
}

// The program started with a file named on its command line.
struct StartFile {
    // Also the last part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::optional<std::string> bytes; // none: no such file
    bool opens;
    // The texts of the boxes expected, in order; each gets one OK in Starting().
    std::vector<std::string> messages;
};
// GoogleTest finds this by its name and argument types, and prints the short name in place of the
// struct's contents.
void PrintTo(const StartFile& file, std::ostream* out) {
    *out << file.name;
}

class StartedWithFile : public Program, public testing::WithParamInterface<StartFile> {
  protected:
    void Starting() override {
        // Without bytes the file is not written, and the path names nothing.
        if (GetParam().bytes) test::WriteFile(path, *GetParam().bytes);
        // The answers must wait before the file is opened, because its boxes come up during that
        // call.
        for (std::size_t i = 0; i < GetParam().messages.size(); ++i)
            AnswerNextMessageBox(IDOK);
        OpenNamedFile(path.c_str());
    }
    // Declared before `path`, which is built from it: members are initialised in the order of
    // their declaration.
    test::TempDir dir;
    const std::string path = dir.File("start.bmp");
};

TEST_P(StartedWithFile, OpensItAsOpenWould) {
    std::vector<std::string> messages;
    for (const auto& box : MessageBoxesShown())
        messages.push_back(box.text);
    // The whole list is compared, so a box too many fails as well as one missing.
    EXPECT_EQ(messages, GetParam().messages);
    EXPECT_TRUE(FileDialogsShown().empty());
    // The width tells the outcomes apart: 2 is the picture's own, 640 that of the blank canvas.
    const test::Pixels canvas = test::ReadBitmap(bmptmp);
    const platform::seam::Surface shown = platform::seam::ReadSurface(Edit());
    if (GetParam().opens) {
        ASSERT_EQ(canvas.width, 2); // the first paint made no black canvas over it
        EXPECT_EQ(canvas.at(1, 0), 0x808080u);
        EXPECT_EQ(shown.at(1, 0), 0x808080u);
        EXPECT_STREQ(szFileName, path.c_str()); // the file dialogs propose it
    } else {
        ASSERT_EQ(canvas.width, 640); // the program starts as without a file
        EXPECT_EQ(canvas.at(1, 0), test::kBlack);
        EXPECT_EQ(shown.at(1, 0), test::kBlack);
    }
    // Opening a file, or failing to, leaves no unsaved work behind.
    EXPECT_EQ(depthChanged, 0);
}

// One file that opens and two that fail in different ways: one cannot be found, the other is there
// but holds no bitmap.
INSTANTIATE_TEST_SUITE_P(
    Files, StartedWithFile,
    testing::Values(StartFile{"picture",
                              test::Bmp8(2, 1, {{0, 0, 0, 0}, {128, 128, 128, 0}}, {0, 1}),
                              true,
                              {}},
                    StartFile{"missing", std::nullopt, false, {"File Not Found!"}},
                    StartFile{"notABitmap", "no picture", false, {"Not a DIB file!"}}),
    [](const testing::TestParamInfo<StartFile>& info) { return std::string(info.param.name); });

TEST_F(Program, ACancelledSaveWritesNothingAndSaysNothing) {
    CancelNextFileDialog();
    Command(kSave);
    EXPECT_TRUE(MessageBoxesShown().empty());
    // The pattern is still in place, so a cancelled dialog leaves no file name behind.
    EXPECT_STREQ(szFileName, "*.bmp");
}

} // namespace
