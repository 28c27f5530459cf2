#pragma once
// The main window's menu "Menu_1".

// Command ids of the menu items.
constexpr unsigned IDM_NEW = 118;
constexpr unsigned IDM_OPEN = 101;
constexpr unsigned IDM_CLOSE = 102;
constexpr unsigned IDM_SAVE = 103;
constexpr unsigned IDM_SAVEAS = 104;
constexpr unsigned IDM_SAVERDS = 113;
constexpr unsigned IDM_PRINTRDS = 116;
constexpr unsigned IDM_SETUPPRINTER = 117;
constexpr unsigned IDM_EXIT = 105;
constexpr unsigned IDM_COPY = 106;
constexpr unsigned IDM_CUT = 107;
constexpr unsigned IDM_PASTE = 115;
constexpr unsigned IDM_UNDO = 119;
constexpr unsigned IDM_REDO = 120;
constexpr unsigned IDM_OPTIONS = 108;
constexpr unsigned IDM_FONT = 112;
constexpr unsigned IDM_SHOWRDS = 114;
constexpr unsigned IDM_MAKERDS = 109;
constexpr unsigned IDM_LIVERDS = 121;
constexpr unsigned IDM_HELP = 110;
constexpr unsigned IDM_ABOUT = 111;

// Adds "Menu_1" to the layer's resource registry.
void RegisterMenu();
