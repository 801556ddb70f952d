#pragma once
// TFont: the attributes of a typeface for text on a canvas. "default" names
// the system's sans-serif face; Size is in points at 96 dpi.
#include "platform/classes/persistent.h"
#include "platform/graphics/color.h"

#include <cstdint>
#include <string>

namespace lcl {

enum TFontStyle : std::int32_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
// A set of TFontStyle: bit n is style n.
using TFontStyles = std::int32_t;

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
};

}  // namespace lcl
