#include "platform/graphics/text/text_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using lcl::text::glyph_outline;
using lcl::text::glyph_place;

lcl::text::sized_face& face_at(int pixels) {
    lcl::text::sized_face* face = lcl::text::face_for({"default", false, false, pixels});
    if (!face) throw std::runtime_error("no font");
    return *face;
}

TEST(GlyphOutline, LiesOnTheGlyphsInkInPixelsBelowTheBaseline) {
    // The unhinted outline's bounds are within a pixel of the hinted glyph's
    // coverage, at every size: pixels, y down, from the pen on the baseline.
    for (const int pixels : {12, 40}) {
        lcl::text::sized_face& face = face_at(pixels);
        for (const std::string text : {"H", "g", "7"}) {
            SCOPED_TRACE(text + " at " + std::to_string(pixels) + " pixels");
            const glyph_place place = lcl::text::glyph_places(face, 0, 0, text).at(0);
            const glyph_outline& outline = *lcl::text::outline_of(place);
            ASSERT_FALSE(outline.points.empty());
            EXPECT_EQ(outline.steps.front(), glyph_outline::step::move);
            const auto [left, right] = std::minmax_element(outline.points.begin(), outline.points.end(),
                                                           [](auto a, auto b) { return a.x < b.x; });
            const auto [top, bottom] = std::minmax_element(outline.points.begin(), outline.points.end(),
                                                           [](auto a, auto b) { return a.y < b.y; });
            const lcl::text::pixel_box ink = lcl::text::ink_box(face, text);
            const double baseline = double(place.baseline);  // the cell's top is at 0
            EXPECT_NEAR(left->x, ink.left, 1.0);
            EXPECT_NEAR(right->x, ink.right, 1.0);
            EXPECT_NEAR(top->y + baseline, ink.top, 1.0);
            EXPECT_NEAR(bottom->y + baseline, ink.bottom, 1.0);
        }
    }
}

TEST(GlyphOutline, PlacesWithoutAnOutlineGiveAnEmptyOne) {
    const glyph_place h = lcl::text::glyph_places(face_at(12), 0, 0, "H").at(0);
    const glyph_place space = lcl::text::glyph_places(face_at(12), 0, 0, " ").at(0);
    struct Case {
        const char* what;
        glyph_place place;
    };
    const Case cases[] = {
        {"a space", space},
        {"a file that does not exist", {"/nonexistent/font.ttf", 0, h.glyph, 12, 0, 0}},
        {"a face index past the file's faces", {h.file, 99, h.glyph, 12, 0, 0}},
        {"a glyph index past the face's glyphs", {h.file, h.face_index, 1u << 30, 12, 0, 0}},
        {"no pixels per em", {h.file, h.face_index, h.glyph, 0, 0, 0}},
        {"negative pixels per em", {h.file, h.face_index, h.glyph, -12, 0, 0}},
    };
    for (const Case& c : cases) {
        const glyph_outline& outline = *lcl::text::outline_of(c.place);
        EXPECT_TRUE(outline.steps.empty() && outline.points.empty()) << c.what;
    }
}

}  // namespace
