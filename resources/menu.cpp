#include "resources/menu.h"

#include "platform/win16.h"

namespace {

// '&' marks the letter that chooses an item in its menu; after a tab come
// the keys that choose it from anywhere in the main window. "Undo" and "Redo"
// start greyed: there is nothing to take back yet.
const MENUENTRY kMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, IDM_NEW, "&New\tCtrl+N"},
    {MF_STRING, IDM_OPEN, "&Open...\tCtrl+O"},
    {MF_STRING, IDM_CLOSE, "&Close"},
    {MF_STRING, IDM_SAVE, "&Save\tCtrl+S"},
    {MF_STRING, IDM_SAVEAS, "Save &As...\tCtrl+Shift+S"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_SAVERDS, "Save S&tereogram..."},
    {MF_STRING, IDM_PRINTRDS, "&Print Stereogram...\tCtrl+P"},
    {MF_STRING, IDM_SETUPPRINTER, "Set&up Printer..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_EXIT, "E&xit\tCtrl+Q"},
    {MF_END, 0, nullptr},
    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, IDM_COPY, "&Copy to Clipboard\tCtrl+C"},
    {MF_STRING, IDM_CUT, "Cu&t to Clipboard\tCtrl+X"},
    {MF_STRING, IDM_PASTE, "&Paste from Clipboard\tCtrl+V"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_GRAYED, IDM_UNDO, "&Undo\tCtrl+Z"},
    {MF_STRING | MF_GRAYED, IDM_REDO, "&Redo\tCtrl+Shift+Z; Ctrl+Y"},
    {MF_END, 0, nullptr},
    {MF_POPUP, 0, "&Options"},
    {MF_STRING, IDM_OPTIONS, "Set &Options..."},
    {MF_STRING, IDM_FONT, "Change &Font..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_SHOWRDS, "&Show Stereogram"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_MAKERDS, "&Make Stereogram\tCtrl+M; F5"},
    {MF_END, 0, nullptr},
    {MF_POPUP, 0, "&View"},
    {MF_STRING, IDM_LIVERDS, "&Live Stereogram\tF6"},
    {MF_END, 0, nullptr},
    {MF_POPUP | MF_HELP, 0, "&Help"},
    {MF_STRING, IDM_HELP, "&Help...\tF1"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_ABOUT, "&About Kavelo..."},
    {MF_END, 0, nullptr},
};

} // namespace

// The size is in bytes, not entries, and follows the array, so the table can grow without a change
// here.
void RegisterMenu() {
    platform::AddResource(ResourceType::Menu, "Menu_1", {kMenu, sizeof kMenu});
}
