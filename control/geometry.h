#pragma once
// Where the bars and the text band fall in the working drawing (before the
// turn) as last rendered: the bars from the margins to the symbol's end as the
// painter left it (cur_x, an add-on included); the band's area under the main
// symbol (main_symbol_end) and the cells of its characters, by the measures of
// ocr_font. The band is drawn by it, and the symbol check asks it instead of
// reading the control's render state.
#include "control/ulvetraku.h"
#include "platform/graphics/canvas.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ulvetraku {

// The working drawing's size and the bars in it, exact.
struct bar_geometry {
    std::int64_t length, height;  // of the working bitmap: along the bars' row and across it
    std::int64_t top, bottom;     // the bars' rows: margin_top to bar_bottom
    std::int64_t start, end;      // the symbol's columns: margin_left to cur_x
};

bar_geometry bars_of(const Ulvetrak& control);

// Exact positions; the drawing takes them with 32-bit wrap-around, as the painters' cur_x.
struct text_band_geometry {
    std::string text;                       // what the band shows (Ulvetrak::human_readable_text)
    std::int64_t left, top, right, bottom;  // the area whitened: the band's edges move in by the text margins
    std::int64_t first_x, text_y;           // the first cell's top-left corner
    std::int64_t line_height, code_width, cell_width;
    std::size_t characters;  // UTF-8 characters of the text, one cell each
    // The band's width less the text's and the text margins: spread over the
    // gaps between the cells.
    std::int64_t room;

    // The x just right of the last cell, the gaps taken exactly.
    std::int64_t text_end() const;
};

// The band of the control's code, measured on `canvas` in ocr_font (which it
// assigns to the canvas's font). The text margins count twice: once in the
// band's edges (ocr_margin_left moves the band's right edge in as well) and
// once more in the room and in the first cell's x.
text_band_geometry text_band_of(const Ulvetrak& control, lcl::TCanvas& canvas);

// The row where an add-on's bars start, exact: below a line of its digits
// between the text margins, measured on `canvas` in ocr_font (which it
// assigns to the canvas's font); margin_top without text. The bars end where
// the main symbol's do (bar_geometry::bottom); the drawing never starts them
// below that.
std::int64_t addon_bars_top_of(const Ulvetrak& control, lcl::TCanvas& canvas);

}  // namespace ulvetraku
