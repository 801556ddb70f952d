#pragma once
// A recorded drawing as a page's content in CMYK colours, for the PDF and EPS
// files --cmyk asks for (cairo writes RGB colours only): the operators of a
// PDF content stream (q Q cm re m l c h f W n k Do), which the EPS file's
// prolog defines in PostScript, so that both files draw the same page. The
// bars are rectangles, the text the glyphs' outlines from the text engine,
// each defined once for a document and drawn by its name, the turn a
// matrix, as in the SVG and cairo files.
#include "control/drawing.h"
#include "platform/graphics/text/text_renderer.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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

// The glyphs a document shows, each defined once as a path filled in the
// colour of the moment (a PDF form XObject, a PostScript procedure), named
// G0, G1, ... by its number and drawn by `/Gn Do`.
class cmyk_glyphs {
public:
    struct definition {
        std::size_t number;
        std::string path;            // in pixels from the pen position on the baseline, y down, ending in f
        std::array<double, 4> box;  // left, top, right, bottom of its points
    };
    // The glyph's number, its definition made when it is new; nullopt for a glyph without an outline.
    std::optional<std::size_t> number_of(const lcl::text::glyph_place& place);
    // The definitions made since the last call, for the file to hold before the page that shows them.
    std::vector<definition> take_new();

private:
    // By the text engine's outline, which is one object per glyph and size
    // while it is kept; the outlines are kept for the document.
    std::unordered_map<const lcl::text::glyph_outline*, std::size_t> numbers_;
    std::vector<std::shared_ptr<const lcl::text::glyph_outline>> kept_;
    std::vector<definition> new_;
};

// The content of a page of width x height pixels, a pixel 1/dots_per_inch
// inch, in points with the origin at the bottom left: the background (none
// when transparent), then the drawing turned as the picture is, its bars in
// the ink, each text's cell cleared to the background before its glyphs,
// which `glyphs` names.
std::string cmyk_page_content(const ulvetraku::drawing& drawing, int width, int height, int dots_per_inch,
                              cmyk_glyphs& glyphs);

// A number as PDF and PostScript read it: no exponent, at most six decimals,
// no trailing zeros.
void put_number(std::string& out, double value);

}  // namespace ulvetrak_output
