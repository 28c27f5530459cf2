#pragma once
// The program started in a benchmark process as WINMAIN starts it, on Qt's
// offscreen platform unless another one is asked for.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/child.h"
#include "platform/qt/application.h"
#include "platform/user/seam.h"
#include "platform/win16.h"
#include "resources/resources.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench {

// Start-up up to the first painted windows. The first start in a process
// registers the classes; later ones find them, as a second instance does.
inline void StartProgram() {
    static bool classesRegistered = false;
    ClearSharedVariables();
    const HINSTANCE instance = platform::kInstanceFirst;
    StartUp(instance, classesRegistered ? instance : 0, SW_SHOWNORMAL);
    classesRegistered = true;
    platform::seam::PumpUntilIdle();
}

// A mouse message to the edit window at its client point (x, y).
inline void SendToEditWindow(UINT msg, WPARAM keys, int x, int y) {
    SendMessage(ChldWnd->hWnd, msg, keys, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

inline void EndProgram() {
    DestroyWindow(MainWnd->hWnd);
    platform::seam::PumpUntilIdle();
    platform::seam::TakeQuit();
}

inline int RunBenchmarks(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A state folder that holds nothing: work kept in the user's own would be
    // offered at each start.
    const auto state =
        std::filesystem::temp_directory_path() / ("kavelo-bench-state-" + std::to_string(getpid()));
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    platform::qt::Application app(argc, argv);
    RegisterResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
