#include "shell/recovery.h"
#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/child.h"
#include "editor/history.h"
#include "images/dibutil.h"
#include "images/file.h"
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr const char* kDepthFile = "/recovered-depth.bmp";
constexpr const char* kStereogramFile = "/recovered-stereogram.bmp";

// A created file replaces the old one only once it is complete, so an end
// in the middle of the write leaves no half picture.
void Write(HBITMAP bitmap, HPALETTE palette, const std::string& path) {
    HANDLE dib = BitmapToDIB(bitmap, palette);
    if (!dib) return;
    SaveDIB(dib, path.c_str());
    DestroyDIB(dib);
}

// The picture in the file as a device bitmap in `palette`'s colours, or 0.
HBITMAP Read(const std::string& path, HPALETTE palette) {
    HANDLE dib = LoadDIB(path.c_str());
    if (!dib) return 0;
    HBITMAP picture = DIBToBitmap(dib, palette);
    DestroyDIB(dib);
    return picture;
}

void TakeDepthPicture(const std::string& path) {
    HBITMAP picture = Read(path, bwpal);
    if (!picture) return;
    BeginDepthStep();
    DeleteObject(bmptmp);
    bmptmp = picture;
    EndDepthStep();
    // Taken before the edit window's first paint, it is the canvas that
    // paint would otherwise make black.
    start = 0;
    InvalidateRect(ChldWnd->hWnd, nullptr, FALSE);
}

// Copied into the stereogram bitmap, which keeps its one bit per pixel.
void TakeStereogram(const std::string& path) {
    HBITMAP picture = Read(path, rdspal);
    if (!picture) return;
    HDC from = CreateCompatibleDC(0), to = CreateCompatibleDC(0);
    HGDIOBJ oldFrom = SelectObject(from, picture), oldTo = SelectObject(to, bmpout);
    BitBlt(to, 0, 0, bmpx, bmpy, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    DeleteObject(picture);
    stereoChanged = 1;
}

} // namespace

std::string RecoveryFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return std::string(state) + "/kavelo";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "";
    return std::string(home) + "/.local/state/kavelo";
}

void SaveRecoveredWork() {
    if (!depthChanged && !stereoChanged) return;
    const std::string folder = RecoveryFolder();
    std::error_code error;
    if (folder.empty() || (std::filesystem::create_directories(folder, error), error)) return;
    if (depthChanged) Write(bmptmp, bwpal, folder + kDepthFile);
    if (stereoChanged) Write(bmpout, rdspal, folder + kStereogramFile);
}

void OfferRecoveredWork() {
    const std::string folder = RecoveryFolder();
    if (folder.empty()) return;
    const std::string depth = folder + kDepthFile, stereogram = folder + kStereogramFile;
    const bool hasDepth = access(depth.c_str(), F_OK) == 0,
               hasStereogram = access(stereogram.c_str(), F_OK) == 0;
    if (!hasDepth && !hasStereogram) return;
    if (BWCCMessageBox(MainWnd->hWnd,
                       "Kavelo was closed with unsaved work. Open the recovered picture?", "Kavelo",
                       MB_YESNO | MB_ICONQUESTION) == IDYES) {
        if (hasDepth) TakeDepthPicture(depth);
        if (hasStereogram) TakeStereogram(stereogram);
    }
    unlink(depth.c_str());
    unlink(stereogram.c_str());
}
