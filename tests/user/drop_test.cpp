// Dropped files: which window takes a drop, what its HDROP tells, and that
// every HDROP goes once nothing can finish it.
#include "platform/user/host.h"
#include "tests/user/window_fixtures.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// A drop as the window procedure that got WM_DROPFILES read it.
struct Received {
    HWND hwnd = 0;
    HDROP drop = 0;
    UINT count = 0;
    std::vector<std::string> paths;
    POINT point{};
    BOOL inClient = FALSE;
};

class Drop : public test::WindowWithChild {
  protected:
    void SetUp() override {
        WindowWithChild::SetUp();
        r.answer = [this](HWND h, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_DROPFILES || !finish) return std::nullopt;
            Received got;
            got.hwnd = h;
            got.drop = wParam;
            got.count = DragQueryFile(wParam, 0xFFFF, nullptr, 0);
            for (UINT i = 0; i < got.count; ++i) {
                std::string path(DragQueryFile(wParam, i, nullptr, 0), '\0');
                DragQueryFile(wParam, i, path.data(), static_cast<UINT>(path.size() + 1));
                got.paths.push_back(path);
            }
            got.inClient = DragQueryPoint(wParam, &got.point);
            DragFinish(wParam);
            received.push_back(got);
            return 0;
        };
    }

    // Drops the files at a point of the main window's client area.
    void DropAt(short x, short y, const std::vector<std::string>& paths) {
        platform::user::OnFilesDropped(main, Screen(x, y), paths);
        platform::seam::PumpUntilIdle();
    }
    QPoint Screen(short x, short y) const {
        POINT p{x, y};
        ClientToScreen(main, &p);
        return {p.x, p.y};
    }

    bool finish = true; // the procedure reads and finishes each drop
    std::vector<Received> received;
};

// The window under the point takes the drop when it takes files, else the
// nearest window above it that does; the point is in the receiver's client
// coordinates, and on a child's border it lies outside its client area.
struct Place {
    const char* name;
    bool mainTakes, childTakes;
    short x, y;     // in the main window's client area
    int receiver;   // 0 none, 1 main, 2 child
    short atX, atY; // in the receiver's client area
    BOOL inClient;
};
void PrintTo(const Place& p, std::ostream* out) {
    *out << p.name;
}

class DropPlaces : public Drop, public testing::WithParamInterface<Place> {};

TEST_P(DropPlaces, GoToTheWindowThatTakesFiles) {
    const Place& p = GetParam();
    DragAcceptFiles(main, p.mainTakes);
    DragAcceptFiles(child, p.childTakes);
    EXPECT_EQ(platform::user::TakesFilesAt(main, Screen(p.x, p.y)), p.receiver != 0);
    DropAt(p.x, p.y, {"/tmp/a.bmp"});
    if (p.receiver == 0) {
        EXPECT_TRUE(received.empty());
        return;
    }
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].hwnd, p.receiver == 1 ? main : child);
    EXPECT_EQ(received[0].point.x, p.atX);
    EXPECT_EQ(received[0].point.y, p.atY);
    EXPECT_EQ(received[0].inClient, p.inClient);
}

// The child lies at (50, 40) with a one-pixel border: its client area starts
// at (51, 41).
INSTANTIATE_TEST_SUITE_P(
    Places, DropPlaces,
    testing::Values(Place{"mainOverItself", true, false, 10, 20, 1, 10, 20, TRUE},
                    Place{"mainOverTheChild", true, false, 60, 50, 1, 60, 50, TRUE},
                    Place{"childOverItself", true, true, 60, 50, 2, 9, 9, TRUE},
                    Place{"childOnItsBorder", false, true, 50, 60, 2, -1, 19, FALSE},
                    Place{"childOnlyOverTheMain", false, true, 10, 20, 0, 0, 0, FALSE},
                    Place{"neither", false, false, 60, 50, 0, 0, 0, FALSE}),
    [](const testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

TEST_F(Drop, AWindowThatStopsTakingFilesGetsNoMore) {
    DragAcceptFiles(main, TRUE);
    DragAcceptFiles(main, FALSE);
    EXPECT_FALSE(platform::user::TakesFilesAt(main, Screen(10, 20)));
    DropAt(10, 20, {"/tmp/a.bmp"});
    EXPECT_TRUE(received.empty());
}

TEST_F(Drop, EveryFileIsToldInOrder) {
    DragAcceptFiles(main, TRUE);
    DropAt(10, 20, {"/tmp/first.bmp", "/tmp/with space/zweite Datei \xC3\xA4.png", "/x"});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].count, 3u);
    EXPECT_EQ(received[0].paths,
              (std::vector<std::string>{"/tmp/first.bmp",
                                        "/tmp/with space/zweite Datei \xC3\xA4.png", "/x"}));
}

// A path is cut to the buffer and always ended; an index past the files, a
// buffer of no size and a handle that is no drop copy nothing.
TEST_F(Drop, QueriesKeepToTheBufferAndTheHandle) {
    DragAcceptFiles(main, TRUE);
    finish = false;
    HDROP drop = 0;
    r.answer = [&drop](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_DROPFILES) return std::nullopt;
        drop = wParam;
        return 0;
    };
    DropAt(10, 20, {"/tmp/picture.bmp"});
    ASSERT_NE(drop, 0);
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(DragQueryFile(drop, 0, buffer, 5), 4u);
    EXPECT_STREQ(buffer, "/tmp");
    EXPECT_EQ(buffer[5], 'x');
    EXPECT_EQ(DragQueryFile(drop, 0, buffer, 0), 0u);
    EXPECT_EQ(DragQueryFile(drop, 1, buffer, sizeof buffer), 0u);
    EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 16u);
    EXPECT_TRUE(DragQueryPoint(drop, nullptr));
    DragFinish(drop);
    for (HDROP bad : {drop, HDROP{0}, GlobalAlloc(GMEM_MOVEABLE, 64)}) {
        POINT p{7, 7};
        EXPECT_EQ(DragQueryFile(bad, 0xFFFF, nullptr, 0), 0u);
        EXPECT_FALSE(DragQueryPoint(bad, &p));
        EXPECT_EQ(p.x, 7);
        DragFinish(bad); // harmless, and frees no block that is not a drop's
    }
}

// A drop the program never reaches, or leaves to DefWindowProc, is freed.
TEST_F(Drop, UnfinishedDropsGo) {
    DragAcceptFiles(child, TRUE);
    std::vector<HDROP> drops;
    r.answer = [&drops](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_DROPFILES) drops.push_back(wParam);
        return std::nullopt;
    };
    DropAt(60, 50, {"/tmp/answered-by-default.bmp"});
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(DragQueryFile(drops[0], 0xFFFF, nullptr, 0), 0u);
    EXPECT_EQ(GlobalSize(drops[0]), 0u);

    // The table gives out handles in turn: the drop's block is the one after this.
    const HGLOBAL before = GlobalAlloc(GMEM_MOVEABLE, 16);
    GlobalFree(before);
    const HDROP queued = static_cast<HDROP>(before + 1);
    platform::user::OnFilesDropped(main, Screen(60, 50), {"/tmp/never-delivered.bmp"});
    ASSERT_EQ(DragQueryFile(queued, 0xFFFF, nullptr, 0), 1u);
    DestroyWindow(child);
    platform::seam::PumpUntilIdle();
    EXPECT_EQ(drops.size(), 1u);
    EXPECT_EQ(DragQueryFile(queued, 0xFFFF, nullptr, 0), 0u);
    EXPECT_EQ(GlobalSize(queued), 0u);
}

TEST_F(Drop, NoFilesNoMessage) {
    DragAcceptFiles(main, TRUE);
    DropAt(10, 20, {});
    DropAt(10, 20, {""});
    EXPECT_TRUE(received.empty());
}

} // namespace
