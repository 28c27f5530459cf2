#pragma once
// The live stereogram's window: beside the main window, owned by it, showing
// the stereogram of the depth as it is drawn.
#include "common/window.h"

class LiveWindow final : public Window {
  public:
    static const char szClassName[];
    static BOOL Register();
    // Made hidden, its client area 640 x 480; hWndLive names it.
    LiveWindow();
    ~LiveWindow();
    LiveWindow(const LiveWindow&) = delete;
    LiveWindow& operator=(const LiveWindow&) = delete;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Shown beside the main window with the picture as it is now, or hidden;
    // the main window hears of each (WM_LIVESHOWN).
    void Show(bool shown);
    bool Shown() const { return shown_; }

  private:
    void PlaceBesideMain();
    void Remake();
    void Draw(HDC dc);

    HBITMAP depth_ = 0, dots_ = 0;
    bool shown_ = false;
};

// F6 and "Live Stereogram": the window made at its first use, then shown or
// hidden in turn.
void ToggleLiveStereogram();
// With the main window: the window's object and bitmaps go.
void EndLiveStereogram();
