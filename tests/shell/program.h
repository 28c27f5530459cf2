#pragma once
// The program started as WINMAIN starts it, driven through the layer's seam,
// and helpers to look at its bitmaps and files.
#include "platform/user/seam.h"
#include "platform/win16.h"
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test {

// Each test starts the program afresh and ends it through its main window.
class Program : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Runs after start-up, before the first message: where WINMAIN opens
    // the file named on its command line.
    virtual void Starting() {}

    HWND Main() const;
    HWND Edit() const;
    // Runs the queue until nothing waits.
    static void Pump() { platform::seam::PumpUntilIdle(); }
    // Sends a menu command as the menu sends it; returns the window's answer.
    LRESULT Command(WPARAM id);
    // Gives the main window a client area of width x height.
    void SetClientSize(int width, int height);
};

// Steps run one per expiry of a 1 ms timer inside whatever loop runs next
// (a dialog's own), so that the input and paints of each are handled before
// the next.
void Script(std::vector<std::function<void()>> steps);
// The one dialog that the main or the edit window owns besides the intro box
// and the live stereogram.
HWND OpenDialog();

// The user's answer to every "Text Box" dialog while this lives: the field
// gets `text`, then OK (Enter) or Cancel (Escape) is pressed.
class TextBoxAnswers {
  public:
    TextBoxAnswers(const char* text, bool ok);
    ~TextBoxAnswers();
    TextBoxAnswers(const TextBoxAnswers&) = delete;
    TextBoxAnswers& operator=(const TextBoxAnswers&) = delete;
    // How many text boxes have been answered.
    static int answered();
};

// 0x00RRGGBB of every pixel of a bitmap, rows top-down.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
};
Pixels ReadBitmap(HBITMAP bitmap);
// Fills a rectangle of a bitmap with a colour.
void FillBitmap(HBITMAP bitmap, RECT area, COLORREF colour);

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kLightGrey = 0xC0C0C0;

// A folder for one test's files, removed afterwards.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// A .bmp file of an 8-bit picture: its colour table (B, G, R per entry) and
// one palette index per pixel, rows top-down.
std::string Bmp8(int width, int height, const std::vector<RGBQUAD>& table,
                 const std::vector<BYTE>& indexes);

} // namespace test
