/*
 * Converts the outline in a FreeType glyph slot into a glyph_outline by having
 * FT_Outline_Decompose call four callbacks, each appending one step and that step's points: one
 * point for move and line, two for conic, three for cubic.
 */
#include "platform/graphics/text/glyph_outline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace lcl::text {

namespace {

using step = glyph_outline::step;

// Divides 26.6 units by 64 and flips y: (128, 64) becomes (2.0, -1.0).
glyph_outline::point pixels(const FT_Vector* v) { return {v->x / 64.0, -v->y / 64.0}; }

glyph_outline& outline(void* user) { return *static_cast<glyph_outline*>(user); }

int move_to(const FT_Vector* to, void* user) {
    outline(user).steps.push_back(step::move);
    outline(user).points.push_back(pixels(to));
    return 0;
}

int line_to(const FT_Vector* to, void* user) {
    outline(user).steps.push_back(step::line);
    outline(user).points.push_back(pixels(to));
    return 0;
}

int conic_to(const FT_Vector* control, const FT_Vector* to, void* user) {
    outline(user).steps.push_back(step::conic);
    outline(user).points.insert(outline(user).points.end(), {pixels(control), pixels(to)});
    return 0;
}

int cubic_to(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    outline(user).steps.push_back(step::cubic);
    outline(user).points.insert(outline(user).points.end(), {pixels(control1), pixels(control2), pixels(to)});
    return 0;
}

constexpr FT_Outline_Funcs steps{move_to, line_to, conic_to, cubic_to, 0, 0};

}  // namespace

glyph_outline outline_in(const FT_GlyphSlotRec_& slot) {
    glyph_outline out;
    if (slot.format != FT_GLYPH_FORMAT_OUTLINE) return out;
    FT_Outline copy = slot.outline;  // FT_Outline_Decompose takes a pointer to a mutable outline, and reads it only
    // On an error the partly filled outline is discarded and an empty one returned.
    if (FT_Outline_Decompose(&copy, &steps, &out) != 0) return {};
    return out;
}

}  // namespace lcl::text
