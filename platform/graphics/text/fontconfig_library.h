#pragma once
// fontconfig's functions, loaded from libfontconfig.so.1 when a font name is
// first resolved: a run whose names the font store knows loads neither the
// library nor the configuration it reads.
#include <fontconfig/fontconfig.h>

#include <string>

namespace lcl::text {

// The functions the text engine and the vector files use, by their names without "Fc".
// clang-format off
#define LCL_FONTCONFIG_FUNCTIONS(F) \
    F(CharSetHasChar) F(ConfigDestroy) F(ConfigFileInfoIterGet) F(ConfigFileInfoIterInit) \
    F(ConfigFileInfoIterNext) F(ConfigGetConfigDirs) F(ConfigGetFontDirs) F(ConfigSubstitute) \
    F(DefaultSubstitute) F(FontMatch) F(FontSetDestroy) F(FontSort) F(InitLoadConfigAndFonts) \
    F(PatternAddInteger) F(PatternAddString) F(PatternCreate) F(PatternDestroy) F(PatternGetCharSet) \
    F(PatternGetInteger) F(PatternGetString) F(StrFree) F(StrListDone) F(StrListNext)
// clang-format on

struct fontconfig_functions {
#define LCL_FONTCONFIG_MEMBER(name) decltype(&::Fc##name) name;
    LCL_FONTCONFIG_FUNCTIONS(LCL_FONTCONFIG_MEMBER)
#undef LCL_FONTCONFIG_MEMBER
    // The file the dynamic loader opened: its state tells whether a later
    // run would load the same fontconfig.
    std::string library_file;
};

// The functions, fontconfig loaded on the first call (thread-safe); nullptr
// when it cannot be loaded: text then has only the faces the store knows.
const fontconfig_functions* fontconfig_library();

// The functions, for code that runs only with a configuration that
// fontconfig_library() loaded, so only once they are there.
inline const fontconfig_functions& loaded_fontconfig() { return *fontconfig_library(); }

}  // namespace lcl::text
