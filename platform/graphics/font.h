#pragma once
// TFont: the attributes of a typeface for text on a canvas. "default" names
// the system's sans-serif face, and so does any name that the machine's font
// configuration cannot find; Size is in points at 96 dpi (9 points are 12
// pixels). Bold and italic choose the face; underline and strike-out are kept
// and streamed but not drawn.
#include "platform/classes/persistent.h"
#include "platform/graphics/color.h"

#include <cstdint>
#include <string>

namespace lcl {

enum TFontStyle : std::int32_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
// A set of TFontStyle: bit n is style n.
using TFontStyles = std::int32_t;

// Sizes in points: 0 stands for DefaultFontSize, and every other value is
// clamped to [MinFontSize, MaxFontSize], so no size costs unbounded work.
inline constexpr std::int32_t DefaultFontSize = 9;
inline constexpr std::int32_t MinFontSize = 1;
inline constexpr std::int32_t MaxFontSize = 400;

class TFont : public TPersistent {
public:
    std::string_view ClassName() const override { return "TFont"; }
    const PropertyTable& PublishedProperties() const override;

    std::string Name = "default";
    std::int32_t Size = 0;  // 0: the platform's default size
    TFontStyles Style = 0;
    TColor Color = clBlack;

    // Takes every attribute of the source.
    void Assign(const TFont& source);

    // The em of the clamped Size in whole pixels at 96 dpi, rounded: 9 points are 12 pixels.
    int PixelsPerEm() const;
};

}  // namespace lcl
