/*
 * Runs the whole program inside the test process and lets a test act as its user. SetUp starts it
 * on a state folder of its own, a test sends menu commands, and TearDown destroys whatever main
 * window is left. A command that opens a modal dialog does not return until the dialog ends, so
 * Script or TextBoxAnswers must be set up first: their timers fire inside the dialog's loop. Both
 * keep their data in variables shared by the file, so a later use replaces an earlier one. The
 * remaining helpers turn bitmaps into comparable pixels and make temporary files.
 */
#include "tests/shell/program.h"

#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/child.h"
#include "resources/resources.h"
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace test {

void Program::SetUp() {
    static bool classesRegistered = false;
    // The program's state folder, away from the user's own.
    static const TempDir state;
    // Must come before StartUp, so that a state folder looked up during the start is already the
    // temporary one.
    setenv("XDG_STATE_HOME", state.File("state").c_str(), 1);
    RegisterResources();
    ClearSharedVariables();
    platform::seam::ForgetShownDialogs();
    platform::seam::DropUnusedAnswers();
    // A later start in the same process finds the classes of the first, as a
    // second instance does.
    HINSTANCE instance = platform::kInstanceFirst;
    // A failed start leaves SetUp here, so Starting does not run and the flag keeps its old value.
    ASSERT_TRUE(StartUp(instance, classesRegistered ? instance : 0, SW_SHOWNORMAL));
    classesRegistered = true;
    // The hook sees a started program whose posted messages are still waiting; Pump handles them
    // afterwards.
    Starting();
    Pump();
}

void Program::TearDown() {
    // MainWnd is null when the test itself has closed the program, for example through the Exit
    // command.
    if (MainWnd) DestroyWindow(MainWnd->hWnd);
    Pump();
    platform::seam::TakeQuit();
}

HWND Program::Main() const {
    return MainWnd->hWnd;
}
HWND Program::Edit() const {
    return ChldWnd->hWnd;
}

LRESULT Program::Command(WPARAM id) {
    LRESULT result = SendMessage(Main(), WM_COMMAND, id, 0);
    Pump();
    return result;
}

void Program::SetClientSize(int width, int height) {
    RECT outer, client;
    GetWindowRect(Main(), &outer);
    GetClientRect(Main(), &client);
    // A client area starts at 0,0, so client.right is its width. With an outer width of 648 and a
    // client width of 640 the frame takes 8, and a wanted 300 needs a window of 308.
    int frameWidth = (outer.right - outer.left) - client.right;
    int frameHeight = (outer.bottom - outer.top) - client.bottom;
    MoveWindow(Main(), 0, 0, width + frameWidth, height + frameHeight, TRUE);
    Pump();
    // Measured again because the frame can change with the size, as when a menu bar wraps onto a
    // second row.
    GetClientRect(Main(), &client);
    ASSERT_EQ(client.right, width);
    ASSERT_EQ(client.bottom, height);
}

namespace {

struct TextBoxAnswer {
    std::string text;
    bool ok = false;
    UINT timer = 0;
    int answered = 0;
};
TextBoxAnswer textBox;

// Looks for a dialog of the edit window's, from a timer inside its loop.
void AnswerTextBox(HWND, UINT, UINT, DWORD) {
    // An ended dialog is hidden until its loop has gone.
    for (HWND dialog : platform::seam::ShownWindowsOwnedBy(ChldWnd->hWnd)) {
        SetDlgItemText(dialog, 101, textBox.text.c_str());
        platform::seam::Key(dialog, textBox.ok ? 0x0D : 0x1B);
        // The timer keeps running, so a dialog that comes up again is answered and counted again.
        ++textBox.answered;
        return;
    }
}

std::vector<std::function<void()>> steps;
std::size_t nextStep = 0;

void RunStep(HWND, UINT, UINT, DWORD) {
    // The index moves on before the step runs, so a tick arriving while a step is still inside a
    // dialog's loop takes the next step instead of repeating this one.
    if (nextStep < steps.size()) steps[nextStep++]();
}

} // namespace

void Script(std::vector<std::function<void()>> s) {
    steps = std::move(s);
    nextStep = 0;
    SetTimer(0, 0, 1, RunStep);
}

HWND OpenDialog() {
    for (HWND owner : {MainWnd->hWnd, ChldWnd->hWnd})
        for (HWND h : platform::seam::ShownWindowsOwnedBy(owner))
            if (h != hIntroDlg && h != hWndLive) return h;
    // Reached when the two windows own nothing shown but the intro and live windows.
    return 0;
}

TextBoxAnswers::TextBoxAnswers(const char* text, bool ok) {
    textBox.text = text;
    textBox.ok = ok;
    textBox.answered = 0;
    textBox.timer = SetTimer(0, 0, 1, AnswerTextBox);
}

TextBoxAnswers::~TextBoxAnswers() {
    KillTimer(0, textBox.timer);
}

int TextBoxAnswers::answered() {
    return textBox.answered;
}

Pixels ReadBitmap(HBITMAP bitmap) {
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    Pixels pixels{info.bmWidth, info.bmHeight, {}};
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = info.bmWidth;
    header.bmiHeader.biHeight = info.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 24;
    // DIB rows are padded to four bytes: a width of 5 needs 15 bytes and takes 16.
    const std::size_t stride = (static_cast<std::size_t>(info.bmWidth) * 3 + 3) / 4 * 4;
    std::vector<BYTE> rows(stride * info.bmHeight);
    HDC screen = GetDC(0);
    GetDIBits(screen, bitmap, 0, info.bmHeight, rows.data(), &header, DIB_RGB_COLORS);
    ReleaseDC(0, screen);
    for (int y = 0; y < info.bmHeight; ++y) {
        // A positive height gives the rows bottom first, so the last one read is row 0 of the
        // result.
        const BYTE* row = rows.data() + (info.bmHeight - 1 - y) * stride;
        for (int x = 0; x < info.bmWidth; ++x) {
            const BYTE* p = row + 3 * x;
            // The bytes come as blue, green, red and are packed as 0xRRGGBB.
            pixels.rgb.push_back(std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0]);
        }
    }
    return pixels;
}

void FillBitmap(HBITMAP bitmap, RECT area, COLORREF colour) {
    HDC memory = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldBrush = SelectObject(memory, brush);
    PatBlt(memory, area.left, area.top, area.right - area.left, area.bottom - area.top, PATCOPY);
    // The brush has to be out of the context before it is deleted, and the bitmap before another
    // context can select it.
    SelectObject(memory, oldBrush);
    DeleteObject(brush);
    SelectObject(memory, old);
    DeleteDC(memory);
}

TempDir::TempDir() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("kavelo-shell-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    // A process id can come round again, so a folder left under the same name is emptied first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::filesystem::remove_all(path_);
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Bmp8(int width, int height, const std::vector<RGBQUAD>& table,
                 const std::vector<BYTE>& indexes) {
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biClrUsed = static_cast<DWORD>(table.size());
    // The pixels follow both headers and the colour table: 256 colours give 14 + 40 + 1024 = 1078.
    const DWORD offBits = 14 + sizeof header + 4 * static_cast<DWORD>(table.size());
    BITMAPFILEHEADER file{0x4D42, offBits + static_cast<DWORD>(stride * height), 0, 0, offBits};
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(table.data()), 4 * table.size());
    // The indexes come top row first, width * height of them, while the file stores the bottom row
    // first with zeros as padding.
    for (int y = height - 1; y >= 0; --y) {
        std::string row(stride, '\0');
        std::memcpy(row.data(), indexes.data() + static_cast<std::size_t>(y) * width, width);
        bytes += row;
    }
    return bytes;
}

} // namespace test
