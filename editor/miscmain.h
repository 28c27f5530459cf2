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
