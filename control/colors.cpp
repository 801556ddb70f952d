#include "control/ulvetraku.h"

namespace ulvetraku {

// With a transparent background the drawing is made black on white, so that
// each pixel's grey level says how much of it is ink.
lcl::TColor Ulvetrak::ink_color() const {
    return transparent_background ? lcl::clBlack : foreground.value_or(lcl::clBlack);
}

lcl::TColor Ulvetrak::paper_color() const { return transparent_background ? lcl::clWhite : background; }

// Every pixel with ink becomes the foreground colour with the opacity of its
// ink: black opaque, the grey edges of the text partly opaque. White, no ink,
// becomes fully transparent white, so that a picture of bars alone is its
// opaque colours and one transparent colour, which PNG keeps as a colour key.
void Ulvetrak::make_background_transparent() {
    const lcl::TColor ink = foreground.value_or(lcl::clBlack);
    work_bitmap->map_pixels([ink](lcl::TColor pixel) {
        const auto alpha = std::uint8_t(255 - lcl::Red(pixel));
        return lcl::with_opacity(alpha == 0 ? lcl::clWhite : ink, alpha);
    });
}

}  // namespace ulvetraku
