// Where "Open..." and the save commands may read and write: long Linux paths, and names that
// are no regular file, which must be refused without waiting on them.
#include "common/globals.h"
#include "tests/shell/program.h"
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::seam::AnswerNextFileDialog;
using platform::seam::AnswerNextMessageBox;
using platform::seam::MessageBoxesShown;
using test::Program;

constexpr WPARAM kOpen = 101, kSave = 103, kSaveStereogram = 113;

const std::vector<RGBQUAD> kGreys = {{0, 0, 0, 0}, {60, 60, 60, 0}, {200, 200, 200, 0}};

std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : MessageBoxesShown())
        texts.push_back(box.text);
    return texts;
}

TEST_F(Program, OpenShowsThePictureInTheEditWindow) {
    test::TempDir dir;
    const std::string path = dir.File("small.bmp");
    test::WriteFile(path, test::Bmp8(3, 2, kGreys, {1, 2, 1, 2, 0, 2}));
    test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(90, 90, 90));
    InvalidateRect(Edit(), nullptr, FALSE);
    Pump();
    AnswerNextFileDialog(path);
    Command(kOpen);
    const platform::seam::Surface shown = platform::seam::ReadSurface(Edit());
    const std::uint32_t expected[2][3] = {{0x3C3C3C, 0xC8C8C8, 0x3C3C3C},
                                          {0xC8C8C8, test::kBlack, 0xC8C8C8}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(shown.at(x, y), expected[y][x]) << x << "," << y;
}

// A folder path far longer than the 100 bytes of the old buffer, as Linux paths often are.
TEST_F(Program, PicturesInDeepFoldersOpenAndSave) {
    test::TempDir dir;
    std::filesystem::path folder = dir.File("");
    for (int i = 0; i < 12; ++i)
        folder /= "a-folder-with-a-rather-long-name-" + std::to_string(i);
    std::filesystem::create_directories(folder);
    const std::string depth = (folder / "depth.bmp").string();
    const std::string stereogram = (folder / "stereogram.bmp").string();
    ASSERT_GT(depth.size(), 400u);

    test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(0, 0, 0));
    test::FillBitmap(bmptmp, {5, 6, 7, 8}, RGB(77, 77, 77));
    AnswerNextFileDialog(depth);
    Command(kSave);
    AnswerNextFileDialog(stereogram);
    Command(kSaveStereogram);
    EXPECT_TRUE(std::filesystem::is_regular_file(stereogram));
    test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(9, 9, 9));
    AnswerNextFileDialog(depth);
    Command(kOpen);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    EXPECT_STREQ(szFileName, depth.c_str());
    const test::Pixels canvas = test::ReadBitmap(bmptmp);
    EXPECT_EQ(canvas.at(5, 6), 0x4D4D4Du);
    EXPECT_EQ(canvas.at(7, 8), test::kBlack);
}

// The test holds the pipe open at both ends: a read from it would wait for ever, and a write
// would go into it instead of into a file.
class Pipe {
  public:
    explicit Pipe(const std::string& path) : path_(path) {
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        fd_ = open(path.c_str(), O_RDWR | O_NONBLOCK);
        EXPECT_GE(fd_, 0);
    }
    ~Pipe() { close(fd_); }
    bool Untouched() const {
        char byte;
        return read(fd_, &byte, 1) < 0 && std::filesystem::is_fifo(path_);
    }

  private:
    std::string path_;
    int fd_ = -1;
};

TEST_F(Program, OpenAndSaveRefuseAPipeWithoutWaiting) {
    test::TempDir dir;
    const std::string path = dir.File("pipe.bmp");
    Pipe pipe(path);
    const HBITMAP canvas = bmptmp;
    AnswerNextMessageBox(IDOK);
    AnswerNextFileDialog(path);
    Command(kOpen);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"File Not Found!"});
    EXPECT_EQ(bmptmp, canvas);
    for (WPARAM save : {kSave, kSaveStereogram}) {
        SCOPED_TRACE(save);
        platform::seam::ForgetShownDialogs();
        AnswerNextMessageBox(IDYES); // the dialog asks whether to replace what is there
        AnswerNextMessageBox(IDOK);
        AnswerNextFileDialog(path);
        Command(save);
        ASSERT_EQ(BoxTexts().size(), 2u);
        EXPECT_EQ(BoxTexts().back(), "Error opening file!");
    }
    EXPECT_TRUE(pipe.Untouched());
}

} // namespace
