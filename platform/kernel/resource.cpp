#include "platform/kernel/resource.h"

#include <map>
#include <string>
#include <utility>

namespace platform {
namespace {

// An id is kept as "#<number>", a name in upper case, so lookups ignore case.
std::string Key(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

std::map<std::pair<ResourceType, std::string>, Resource>& Table() {
    static std::map<std::pair<ResourceType, std::string>, Resource> table;
    return table;
}

} // namespace

void AddResource(ResourceType type, LPCSTR name, const Resource& resource) {
    Table()[{type, Key(name)}] = resource;
}

const Resource* FindResource(ResourceType type, LPCSTR name) {
    if (name == nullptr) return nullptr;
    auto it = Table().find({type, Key(name)});
    return it == Table().end() ? nullptr : &it->second;
}

} // namespace platform
