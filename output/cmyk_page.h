#pragma once
// A recorded drawing as a page's content in CMYK colours, for the PDF and EPS
// files --cmyk asks for (cairo writes RGB colours only): the operators of a
// PDF content stream (q Q cm re m l c h f W n k), which the EPS file's prolog
// defines in PostScript, so that both files draw the same page. The bars are
// rectangles, the text the glyphs' outlines from the text engine, the turn a
// matrix, as in the SVG and cairo files.
#include "control/drawing.h"

#include <string>

namespace ulvetrak_output {

// A colour's share of cyan, magenta, yellow and black ink, each 0 to 1.
struct cmyk {
    double c = 0, m = 0, y = 0, k = 0;
    bool operator==(const cmyk&) const = default;
};

// Greys (red, green and blue equal) are black ink alone: k = 1 - v, so black
// is 0 0 0 1, the pure black printers ask for, and white is no ink. Other
// colours by the usual naive conversion: k = 1 - max(r, g, b), then
// c = (1 - r - k) / (1 - k), m and y from green and blue alike (r, g, b from 0 to 1).
cmyk cmyk_of(lcl::TColor color);

// The content of a page of width x height pixels, a pixel 1/dots_per_inch
// inch, in points with the origin at the bottom left: the background (none
// when transparent), then the drawing turned as the picture is, its bars in
// the ink, each text's cell cleared to the background before its glyphs.
std::string cmyk_page_content(const ulvetraku::drawing& drawing, int width, int height, int dots_per_inch);

// A number as PDF and PostScript read it: no exponent, at most six decimals,
// no trailing zeros.
void put_number(std::string& out, double value);

}  // namespace ulvetrak_output
