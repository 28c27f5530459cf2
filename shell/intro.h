#pragma once
// The intro box that greets the user at start-up, and the About box.
#include "platform/win16.h"

BOOL INTROBOX(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL ABOUTBOX(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// WM_SHOWINTRO: opens the intro box; without one the program goes on.
void ShowIntro();
// WM_ENDINTRO, and the main window's end: closes the intro box if it is open.
void EndIntro();
// "About Kavelo...".
void AboutCommand();
