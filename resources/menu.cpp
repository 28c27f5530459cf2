#include "resources/menu.h"

#include "platform/win16.h"

namespace {

const MENUENTRY kMenu[] = {
    {MF_POPUP, 0, "File"},
    {MF_STRING, IDM_NEW, "New"},
    {MF_STRING, IDM_OPEN, "Open..."},
    {MF_STRING, IDM_CLOSE, "Close"},
    {MF_STRING, IDM_SAVE, "Save"},
    {MF_STRING, IDM_SAVEAS, "Save As..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_SAVERDS, "Save Stereogram..."},
    {MF_STRING, IDM_PRINTRDS, "Print Stereogram..."},
    {MF_STRING, IDM_SETUPPRINTER, "Setup Printer..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_EXIT, "Exit"},
    {MF_END, 0, nullptr},
    {MF_POPUP, 0, "Edit"},
    {MF_STRING, IDM_COPY, "Copy to Clipboard"},
    {MF_STRING, IDM_CUT, "Cut to Clipboard"},
    {MF_STRING, IDM_PASTE, "Paste from Clipboard"},
    {MF_END, 0, nullptr},
    {MF_POPUP, 0, "Options"},
    {MF_STRING, IDM_OPTIONS, "Set Options..."},
    {MF_STRING, IDM_FONT, "Change Font..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_SHOWRDS, "Show Stereogram"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_MAKERDS, "Make Stereogram"},
    {MF_END, 0, nullptr},
    {MF_POPUP | MF_HELP, 0, "Help"},
    {MF_STRING, IDM_HELP, "Help..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_ABOUT, "About Kavelo..."},
    {MF_END, 0, nullptr},
};

} // namespace

void RegisterMenu() {
    platform::AddResource(ResourceType::Menu, "Menu_1", {kMenu, sizeof kMenu});
}
