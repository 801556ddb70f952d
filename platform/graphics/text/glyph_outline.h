#pragma once
// The outline of the glyph loaded into a FreeType glyph slot, in the text
// engine's own form (text_renderer.h): FreeType's 26.6 pixels turned into
// pixels, y down.
#include "platform/graphics/text/text_renderer.h"

// FreeType's glyph slot, as freetype.h declares it.
struct FT_GlyphSlotRec_;

namespace lcl::text {

// The slot's outline; empty when the slot holds no outline (a bitmap glyph) or it cannot be read.
glyph_outline outline_in(const FT_GlyphSlotRec_& slot);

}  // namespace lcl::text
