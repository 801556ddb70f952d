#pragma once
// A render's drawing as shapes, for vector files: the working bitmap's size
// and the turn, the colours, the dark rectangles of the bars as the text left
// them, and each text at its cell with the face it is drawn in. The control
// fills one while it renders when asked to (Ulvetrak::recording), so that
// pictures and vector files come from the same render.
#include "platform/graphics/color.h"
#include "platform/graphics/text/text_renderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ulvetraku {

// How far each edge of a rectangle moves inwards in vector files, in pixels
// (fractions kept): bar width reduction (Ulvetrak::bar_width_reduction).
struct edge_insets {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const edge_insets&) const = default;
};

// Pixels left <= x < right and top <= y < bottom of the working bitmap; the
// dark area of vector files is that less the insets.
struct drawing_rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    edge_insets inset{};
};

// A text whose cell's top-left corner is at (x, y); its cell is line_height
// high and `advance` wide, and is cleared to the background before the glyphs.
struct drawing_text {
    std::int32_t x = 0, y = 0, advance = 0, line_height = 0;
    std::string text;
    lcl::text::face_request face;
    lcl::TColor color = 0;
};

struct drawing {
    std::int32_t width = 0, height = 0;  // the working bitmap
    std::int32_t turn = 0;               // a deg_kind
    lcl::TColor ink = 0, paper = 0;      // the bars' colour and the background's
    bool transparent = false;            // no background
    // One rectangle per run of adjacent dark columns over the same rows.
    std::vector<drawing_rect> bars;
    std::vector<drawing_text> texts;

    // Dark columns [left, right) of rows [top, bottom); joins the last run
    // when they continue it and neither has insets.
    void add_bar(const drawing_rect& r);
    // The area is cleared to the background: the bars lose what lies in it.
    void clear(const drawing_rect& area);
};

}  // namespace ulvetraku
