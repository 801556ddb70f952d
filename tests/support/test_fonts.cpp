// Linked into every test program that draws text: the process reads the tests'
// own font configuration (TEST_FONT_CONFIG), chosen before the first text call
// resolves fonts once for good; programs it starts inherit the choice.
#include <cstdlib>

namespace {
[[maybe_unused]] const bool test_fonts_chosen = setenv("FONTCONFIG_FILE", TEST_FONT_CONFIG, 1) == 0;
}  // namespace
