#include "control/ulvetraku.h"

// Painters of the wide/narrow symbologies: one pattern character per element,
// "1" wide (nw_ratio narrow widths) and anything else narrow (base_size columns).
namespace ulvetraku {

namespace {

constexpr std::size_t code39_character_elements = 9;
constexpr std::size_t codabar_character_elements = 7;
constexpr std::size_t two_of_five_character_elements = 5;
// The 1-based position, modulo a digit's five elements, of the last bar of the start pattern and of every digit.
constexpr std::size_t two_of_five_character_end = 3;

// Columns of one element; none for a width or ratio below 1. Exact in 64 bits for any 32-bit values.
std::int64_t element_columns(const Ulvetrak& control, char element) {
    if (control.base_size < 1) return 0;
    if (element != '1') return control.base_size;
    return control.nw_ratio < 1 ? 0 : std::int64_t(control.nw_ratio) * control.base_size;
}

// Bars and spaces alternate from a bar. After every `character_elements`
// elements (0: never) a light gap of a narrow width follows, and the next
// character begins with a bar again.
void paint_alternating(Ulvetrak& control, const std::string& pattern, std::size_t character_elements) {
    control.begin_painting();
    bool dark = true;  // the dark counter is odd
    for (std::size_t i = 1; i <= pattern.size(); ++i) {
        const std::int64_t columns = element_columns(control, pattern[i - 1]);
        if (dark)
            control.dark_columns(columns);
        else
            control.light_columns(columns);
        dark = !dark;
        if (character_elements != 0 && i % character_elements == 0) {
            control.light_columns(control.base_size);
            dark = !dark;
        }
    }
}

}  // namespace

void Ulvetrak::paint_code39(const std::string& pattern) { paint_alternating(*this, pattern, code39_character_elements); }

void Ulvetrak::paint_codabar(const std::string& pattern) {
    paint_alternating(*this, pattern, codabar_character_elements);
}

void Ulvetrak::paint_2of5itf(const std::string& pattern) { paint_alternating(*this, pattern, 0); }

// Every element is a bar followed by a narrow space; the space after the start
// pattern and after each digit is twice as wide, separating the characters.
void Ulvetrak::paint_2of5std(const std::string& pattern) {
    begin_painting();
    for (std::size_t i = 1; i <= pattern.size(); ++i) {
        dark_columns(element_columns(*this, pattern[i - 1]));
        light_columns(base_size);
        if (i % two_of_five_character_elements == two_of_five_character_end) light_columns(base_size);
    }
}

}  // namespace ulvetraku
