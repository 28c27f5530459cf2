#pragma once
// A window class whose procedure records every message it gets, and lets a
// test answer some of them.
#include "platform/user/seam.h"
#include "platform/win16.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class Recorder {
  public:
    // Registers a fresh class (names are unique per test) with the given style
    // and background; the procedure records, then asks `answer`, then falls
    // back to DefWindowProc.
    explicit Recorder(UINT classStyle = CS_HREDRAW | CS_VREDRAW, HBRUSH background = 0,
                      LPCSTR menu = nullptr);
    ~Recorder();

    LPCSTR className() const { return name_.c_str(); }
    HWND create(DWORD style, int x, int y, int w, int h, HWND parent = 0, LPVOID param = nullptr);

    std::vector<Seen> seen;
    std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> answer;

    // The message numbers seen, without the ones listed.
    std::vector<UINT> messages(std::initializer_list<UINT> without = {}) const;
    std::vector<Seen> only(UINT msg) const;
    void clear() { seen.clear(); }
    // The window destroys itself when it gets this message.
    void destroyOn(UINT msg);

  private:
    static LRESULT Proc(HWND, UINT, WPARAM, LPARAM);
    std::string name_;
    std::vector<HWND> made_;
};
