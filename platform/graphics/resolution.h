#pragma once
// A resolution in dots per inch as image files store it: whole pixels per
// metre, at most 2^31 - 1 as PNG asks of its four-byte numbers.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lcl {

inline std::uint32_t pixels_per_metre(int dots_per_inch) {
    return std::uint32_t(std::clamp<long long>(std::llround(dots_per_inch / 0.0254), 0, 0x7FFFFFFF));
}

}  // namespace lcl
