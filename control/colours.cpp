#include "control/ulvetraku.h"

namespace ulvetraku {

// With a transparent background the drawing is made black on white, so that
// each pixel's grey level says how much of it is ink.
lcl::TColor Ulvetrak::ink_color() const {
    return transparent_background ? lcl::clBlack : foreground.value_or(lcl::clBlack);
}

lcl::TColor Ulvetrak::paper_color() const { return transparent_background ? lcl::clWhite : background; }

// Every pixel becomes the foreground colour with the opacity of its ink:
// white is fully transparent, black opaque, and the grey edges of the text
// partly opaque.
void Ulvetrak::make_background_transparent() {
    const lcl::TColor ink = foreground.value_or(lcl::clBlack);
    lcl::TColor* pixels = work_bitmap->pixels();
    const std::size_t count = std::size_t(work_bitmap->Width()) * std::size_t(work_bitmap->Height());
    for (std::size_t i = 0; i < count; ++i) pixels[i] = lcl::with_opacity(ink, std::uint8_t(255 - lcl::Red(pixels[i])));
}

}  // namespace ulvetraku
