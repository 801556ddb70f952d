#include "platform/graphics/text/fontconfig_library.h"

#include <dlfcn.h>
#include <link.h>

#include <memory>
#include <type_traits>

namespace lcl::text {

namespace {

// The library's functions, found by name; it stays loaded for the process,
// as a linked one would. nullptr when it or a function is missing.
std::unique_ptr<fontconfig_functions> load() {
    void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    auto functions = std::make_unique<fontconfig_functions>();
    bool complete = true;
    const auto find = [&](auto& function, const char* name) {
        void* address = dlsym(library, name);
        complete = complete && address;
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
    };
#define LCL_FONTCONFIG_FIND(name) find(functions->name, "Fc" #name);
    LCL_FONTCONFIG_FUNCTIONS(LCL_FONTCONFIG_FIND)
#undef LCL_FONTCONFIG_FIND
    if (!complete) return nullptr;
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) functions->library_file = map->l_name;
    return functions;
}

}  // namespace

// Never destroyed, so that the text engine's own statics can still give
// back fontconfig's objects when the program ends.
const fontconfig_functions* fontconfig_library() {
    static const fontconfig_functions* const functions = load().release();
    return functions;
}

}  // namespace lcl::text
