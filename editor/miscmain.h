#pragma once
// Tool selection and the status line.
#include "common/status.h"
#include "platform/win16.h"

// Tool numbers, as checktype returns them and PressButton takes them.
constexpr int toolNone = 0;
constexpr int toolOval = 1;
constexpr int toolBox = 2;
constexpr int toolPoly = 3;
constexpr int toolText = 4;
constexpr int toolCross = 5; // the cut/copy box, also placing a pasted item

// The current tool: the first hit flag that holds SRCINVERT, toolNone if none.
int checktype();
// Makes `type` the current tool (toolNone deselects), updates the status line
// and the palette, and brings the depth picture back when a tool is chosen
// while the stereogram is shown.
void PressButton(int type);
// Shows the extended error of the last common dialog that returned FALSE,
// when it is one of the dialogs' known errors; a cancel shows nothing.
void FindCommDlgErr();
// Centres the window on the screen, then moves it down by dy (up for a
// negative dy), without repainting.
void cwCenter(HWND hWnd, short dy);
