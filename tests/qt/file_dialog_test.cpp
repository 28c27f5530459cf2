// The file dialog judges files by their names: listing a folder reads none of
// its files, so a file whose reading blocks (what /proc/kmsg is to root)
// cannot stop the program.
#include "tests/support/recorder.h"
#include <QApplication>
#include <QFileDialog>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// When the file was last read; a read moves it on, as its access time lies
// before its change time.
timespec LastRead(const std::string& path) {
    struct stat s {};
    stat(path.c_str(), &s);
    return s.st_atim;
}

TEST(FileDialog, ListsAFolderWithoutReadingItsFiles) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("file_dialog_names_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Names that say nothing of their contents, which a guess would read.
    std::vector<std::string> files;
    for (const char* name : {"notes", "kmsg", "picture.bmp"}) {
        files.push_back((dir / name).string());
        std::ofstream(files.back()) << "BM and some more bytes than a header";
        const timespec times[2] = {{1000, 0}, {2000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, files.back().c_str(), times, 0), 0);
    }

    Recorder r;
    HWND owner = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    r.answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_TIMER) return std::nullopt;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        return 0;
    };
    SetTimer(owner, 1, 500, nullptr); // time enough to list the folder
    char name[256] = "";
    const std::string folder = dir.string();
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    ofn.lpstrInitialDir = folder.c_str();
    EXPECT_FALSE(GetOpenFileName(&ofn));
    KillTimer(owner, 1);
    for (const std::string& file : files)
        EXPECT_EQ(LastRead(file).tv_sec, 1000) << file << " was read";
    std::filesystem::remove_all(dir);
}

} // namespace
