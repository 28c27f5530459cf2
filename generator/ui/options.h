#pragma once
// The Options dialog: height levels, polygon turn and viewing mode stored by
// OK; focal dots, dot density and dot distance changed at once.
#include "platform/win16.h"

BOOL OPTIONSDLG(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
// Draws the two previews: the dot-distance bars and a patch of dots at the
// chosen density, 3300 values of the generator every time.
void optpaint(HWND hDlg);
// "Set Options...".
void OptionsCommand();
