// WinHelp: the help viewer on the program's own pages.
#include "platform/user/help.h"
#include "platform/user/driver.h"
#include "platform/user/host.h"
#include <charconv>

BOOL WinHelp(HWND owner, LPCSTR, UINT command, DWORD data) {
    // Quitting is how a window that goes away closes its help, so it needs
    // no live owner.
    if (command == HELP_QUIT) {
        platform::user::driver().CloseHelp();
        return TRUE;
    }
    if (owner && !IsWindow(owner)) return FALSE;
    LPCSTR page = nullptr;
    switch (command) {
    case HELP_INDEX:
        page = "index";
        break;
    case HELP_CONTEXT:
        if (data > 0 && data <= 0xFFFF) page = MAKEINTRESOURCE(static_cast<WORD>(data));
        break;
    default:
        break;
    }
    if (!page || !platform::FindResource(ResourceType::HelpPage, page)) return FALSE;
    platform::user::driver().ShowHelpPage(page);
    return TRUE;
}

std::optional<std::string> platform::user::HelpPageText(const std::string& name) {
    unsigned id = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, id);
    const bool isNumber = !name.empty() && error == std::errc() && stop == end && id <= 0xFFFF;
    const Resource* page =
        FindResource(ResourceType::HelpPage, isNumber ? MAKEINTRESOURCE(WORD(id)) : name.c_str());
    if (!page) return std::nullopt;
    return std::string(static_cast<const char*>(page->data), page->size);
}
