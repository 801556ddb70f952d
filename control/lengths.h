#pragma once
// Lengths on paper (millimetres, mils, inches) or in pixels, and the whole
// pixels nearest to them at a resolution: how a printed size becomes the
// control's base_size or the bars' length.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ulvetraku {

enum class length_unit { pixels, millimetres, mils, inches };

struct length {
    double value = 0;
    length_unit unit = length_unit::pixels;
};

// The resolution that lengths on paper are taken at when none is given.
inline constexpr int default_dpi = 300;

// "0.33mm", "13mil", "0.013in", or a number of pixels without a unit ("4");
// nullopt for any other text and for a length that is not above 0.
std::optional<length> parse_length(std::string_view text);

// The length in pixels (fractions kept) at the resolution.
double pixels_of(const length& l, int dots_per_inch);

// The whole number of pixels nearest to the length, at least 1 and at most 2^31 - 1.
std::int32_t whole_pixels(const length& l, int dots_per_inch);

// The length of a number of pixels in millimetres at the resolution.
double millimetres_of(double pixels, int dots_per_inch);

}  // namespace ulvetraku
