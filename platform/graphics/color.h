#pragma once
// TColor: a colour as the platform stores it, 0x00BBGGRR. A pixel of a
// picture with a transparent background keeps its transparency in the top
// byte (0 opaque, as every colour constant, 255 fully transparent).
#include <cstdint>

namespace lcl {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
// What Pixels reads outside a bitmap: no colour at all.
inline constexpr TColor clNone = 0x1FFFFFFF;

constexpr std::uint8_t Red(TColor c) { return c & 0xFF; }
constexpr std::uint8_t Green(TColor c) { return (c >> 8) & 0xFF; }
constexpr std::uint8_t Blue(TColor c) { return (c >> 16) & 0xFF; }
// The opacity of a pixel, 255 for every colour whose top byte is 0.
constexpr std::uint8_t opacity(TColor c) { return std::uint8_t(255 - (c >> 24)); }
constexpr TColor with_opacity(TColor c, std::uint8_t alpha) { return (c & 0xFFFFFF) | TColor(255 - alpha) << 24; }
constexpr TColor RGBToColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return TColor(r) | TColor(g) << 8 | TColor(b) << 16;
}

}  // namespace lcl
