/*
 * Gives TFont its published property table, the copy of its attributes and its size in pixels.
 */
#include "platform/graphics/font.h"

#include "platform/classes/published.h"

#include <algorithm>
#include <array>

namespace lcl {

namespace {
// In TFontStyle order, so name n belongs to bit n of Style.
constexpr std::array<std::string_view, 4> style_names{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
}  // namespace

const PropertyTable& TFont::PublishedProperties() const {
    static const PublishedProperty properties[] = {
        field<&TFont::Color>("Color"),
        field<&TFont::Name>("Name"),
        field<&TFont::Size>("Size"),
        field<&TFont::Style>("Style", style_names, PropertyKind::Set),
    };
    static const PropertyTable table{nullptr, properties};
    return table;
}

void TFont::Assign(const TFont& source) {
    Name = source.Name;
    Size = source.Size;
    Style = source.Style;
    Color = source.Color;
}

int TFont::PixelsPerEm() const {
    const std::int32_t points = Size == 0 ? DefaultFontSize : std::clamp(Size, MinFontSize, MaxFontSize);
    // Rounds points * 4 / 3 half up: 9 points give 12 pixels, 10 give (960 + 36) / 72 = 13, 400
    // give 533.
    return (points * 96 + 36) / 72;
}

}  // namespace lcl
