#include "output/cmyk_eps.h"

#include <cmath>
#include <string_view>

namespace ulvetrak_output {

namespace {

// The content's operators in a dictionary of the file's own, so that the
// program placing the file keeps its names.
constexpr std::string_view prolog =
    "%%BeginProlog\n"
    "/ulvetrak_page 16 dict def\n"
    "ulvetrak_page begin\n"
    "/q /gsave load def\n"
    "/Q /grestore load def\n"
    "/cm { 6 array astore concat } bind def\n"
    "/re { 4 2 roll moveto 1 index 0 rlineto 0 exch rlineto neg 0 rlineto closepath } bind def\n"
    "/m /moveto load def\n"
    "/l /lineto load def\n"
    "/c /curveto load def\n"
    "/h /closepath load def\n"
    "/f /fill load def\n"
    "/W /clip load def\n"
    "/n /newpath load def\n"
    "/k /setcmykcolor load def\n"
    "/Do { load exec } bind def\n";

}  // namespace

std::string cmyk_eps_file(const std::vector<cmyk_glyphs::definition>& glyphs, const std::string& content, double width,
                          double height) {
    std::string file = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: ulvetrak\n%%LanguageLevel: 2\n%%BoundingBox: 0 0 " +
                       std::to_string(long(std::ceil(width))) + " " + std::to_string(long(std::ceil(height))) +
                       "\n%%HiResBoundingBox: 0 0 ";
    put_number(file, width);
    file += ' ';
    put_number(file, height);
    file += "\n%%Pages: 1\n%%EndComments\n";
    file += prolog;
    for (const cmyk_glyphs::definition& glyph : glyphs)
        file += "/G" + std::to_string(glyph.number) + " {\n" + glyph.path + "} bind def\n";
    file += "end\n%%EndProlog\n";
    file += "%%Page: 1 1\nulvetrak_page begin\n";
    file += content;
    file += "end\nshowpage\n%%Trailer\n%%EOF\n";
    return file;
}

}  // namespace ulvetrak_output
