/*
 * Finds the printing module through the running executable's link, loads it with dlopen and asks
 * its one entry function for the interface the driver calls. The outcome, success or fault, is
 * worked out at the first call of Printing() and shared from then on, so a failed load is neither
 * tried again nor reported twice on stderr.
 */
#include "platform/qt/print_module.h"
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <system_error>

namespace platform::qt {

namespace {

// Only the executable's own location: never the current folder or the
// environment, which would let another library stand in for the module.
std::filesystem::path ModuleBesideProgram(std::string& fault) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.is_absolute()) {
        fault = "the program's own location is unknown (" + error.message() + ")";
        return {};
    }
    return program.parent_path() / KAVELO_PRINT_MODULE;
}

} // namespace

LoadedPrintModule LoadPrintModule(const std::filesystem::path& path) {
    // RTLD_NOW makes an unresolved symbol fail here, where dlerror() can explain it, rather than
    // in the middle of a later call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return {nullptr, dlerror()};
    const auto entry = reinterpret_cast<PrintModuleEntry>(dlsym(library, kPrintModuleEntry));
    if (!entry) {
        LoadedPrintModule failed{nullptr, path.string() + ": no " + kPrintModuleEntry};
        dlclose(library);
        return failed;
    }
    // On success the library stays open, since the code of the returned object lives in it.
    return {entry(), {}};
}

const LoadedPrintModule& Printing() {
    static const LoadedPrintModule loaded = [] {
        std::string fault;
        const std::filesystem::path path = ModuleBesideProgram(fault);
        LoadedPrintModule module =
            path.empty() ? LoadedPrintModule{nullptr, fault} : LoadPrintModule(path);
        if (!module.module) {
            module.fault =
                "Printing is not available, its module cannot be loaded: " + module.fault;
            std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, module.fault.c_str());
        }
        return module;
    }();
    return loaded;
}

} // namespace platform::qt
