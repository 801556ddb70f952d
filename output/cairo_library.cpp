#include "output/cairo_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace ulvetrak_output {

namespace {

constexpr const char* library_name = "libcairo.so.2";

[[noreturn]] void cannot_load(const std::string& why) {
    throw std::runtime_error("vector files need cairo (Debian package libcairo2): " + why);
}

// The library's functions, found by name; the library stays loaded for the
// process, as a linked one would.
cairo_functions load() {
    void* library = dlopen(library_name, RTLD_NOW | RTLD_LOCAL);
    if (!library) cannot_load(dlerror());
    cairo_functions functions{};
    const auto find = [library](auto& function, const char* name) {
        void* address = dlsym(library, name);
        if (!address) cannot_load(std::string(library_name) + " has no " + name);
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
    };
#define ULVETRAK_CAIRO_FIND(name) find(functions.name, "cairo_" #name);
    ULVETRAK_CAIRO_FUNCTIONS(ULVETRAK_CAIRO_FIND)
#undef ULVETRAK_CAIRO_FIND
    return functions;
}

}  // namespace

const cairo_functions& cairo() {
    static const cairo_functions functions = load();
    return functions;
}

}  // namespace ulvetrak_output
