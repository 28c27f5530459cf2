#pragma once
// The program's resources as the layer finds them by type and name.
//
// Implements: a registry that the program's resource tables fill before
// WINMAIN runs; names match without regard to case, and a number made with
// MAKEINTRESOURCE names a resource by id. Each type's bytes are read by the
// call that loads it: RT_BITMAP a packed DIB (info header, colour table,
// rows), RT_CURSOR and RT_ICON a packed DIB followed by nothing (the hot spot
// is given at registration), RT_MENU and RT_DIALOG the layer's own tables.
#include "platform/types.h"
#include <cstddef>

enum class ResourceType { Bitmap, Cursor, Icon, Menu, Dialog };

inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF;
}

namespace platform {

struct Resource {
    const void* data = nullptr;
    std::size_t size = 0;
    short hotX = 0, hotY = 0; // cursors only
};

// Registers (or replaces) one resource; the data must outlive the program.
void AddResource(ResourceType type, LPCSTR name, const Resource& resource);
// The resource of that type and name, or nullptr.
const Resource* FindResource(ResourceType type, LPCSTR name);

} // namespace platform
