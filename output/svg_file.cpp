#include "output/svg_file.h"

#include "control/ulvetraku.h"
#include "output/glyph_paths.h"
#include "output/page_size.h"
#include "output/svg_numbers.h"
#include "platform/graphics/text/text_renderer.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace ulvetrak_output {

namespace {

using number = long long;

constexpr std::string_view header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" ";

// Appends each argument: text as it is, numbers by append_number.
template <class... Parts>
void put(std::string& out, const Parts&... parts) {
    const auto one = [&out](const auto& part) {
        using type = std::decay_t<decltype(part)>;
        if constexpr (std::is_integral_v<type>)
            append_number(out, number(part));
        else if constexpr (std::is_floating_point_v<type>)
            append_number(out, double(part));
        else
            out += part;
    };
    (one(parts), ...);
}

void put_colour(std::string& out, lcl::TColor c) {
    constexpr char hex[] = "0123456789abcdef";
    out += '#';
    for (const std::uint8_t channel : {lcl::Red(c), lcl::Green(c), lcl::Blue(c)}) {
        out += hex[channel >> 4];
        out += hex[channel & 15];
    }
}

// A rectangle as path data: pixels left <= x < left + width, top <= y < top + height.
void put_rectangle(std::string& out, number left, number top, number width, number height) {
    put(out, "M", left, " ", top, "h", width, "v", height, "h", -width, "z");
}

void put_filled_rectangle(std::string& out, lcl::TColor colour, number left, number top, number width,
                          number height) {
    out += "<path fill=\"";
    put_colour(out, colour);
    out += "\" d=\"";
    put_rectangle(out, left, top, width, height);
    out += "\"/>\n";
}

// The turn of the working bitmap's drawing onto the page as the picture turns
// it, as an SVG matrix (a b c d e f): deg90 takes the point (x, y) to
// (H - y, x), deg180 to (W - x, H - y), deg270 to (y, W - x). nullopt for a
// turn outside the enumeration, whose picture shows no drawing.
std::optional<std::array<number, 6>> turn_matrix(const ulvetraku::drawing& d) {
    const number w = d.width, h = d.height;
    switch (d.turn) {
        case ulvetraku::deg0:
            return std::array<number, 6>{1, 0, 0, 1, 0, 0};
        case ulvetraku::deg90:
            return std::array<number, 6>{0, 1, -1, 0, h, 0};
        case ulvetraku::deg180:
            return std::array<number, 6>{-1, 0, 0, -1, w, h};
        case ulvetraku::deg270:
            return std::array<number, 6>{0, -1, 1, 0, 0, w};
        default:
            return std::nullopt;
    }
}

// The glyphs a file shows, each defined once in its <defs> and named by its
// place in them (g0, g1, ...).
class glyph_definitions {
public:
    // The glyph's number in the file; nullopt for a glyph without an outline.
    std::optional<std::size_t> number_of(const lcl::text::glyph_place& place) {
        std::shared_ptr<const std::string> path = glyph_path_data(place);
        if (path->empty()) return std::nullopt;
        const auto [entry, added] = numbers_.try_emplace(path.get(), paths_.size());
        if (added) paths_.push_back(std::move(path));
        return entry->second;
    }
    void put(std::string& out) const {
        if (paths_.empty()) return;
        out += "<defs>\n";
        for (std::size_t k = 0; k < paths_.size(); ++k)
            ulvetrak_output::put(out, "<path id=\"g", k, "\" transform=\"scale(", 1.0 / glyph_units_per_pixel,
                                 ")\" d=\"", *paths_[k], "\"/>\n");
        out += "</defs>\n";
    }

private:
    std::vector<std::shared_ptr<const std::string>> paths_;
    std::unordered_map<const std::string*, std::size_t> numbers_;
};

// A text's glyphs at the pen positions the text engine gives them; in a
// group of the text's colour where it is not the ink, which the drawing's group fills with.
void put_glyphs(std::string& out, const ulvetraku::drawing_text& t, lcl::TColor ink, glyph_definitions& glyphs) {
    lcl::text::sized_face* face = lcl::text::face_for(t.face);
    if (!face) return;
    const bool own_colour = t.color != ink;
    if (own_colour) {
        out += "<g fill=\"";
        put_colour(out, t.color);
        out += "\">\n";
    }
    for (const lcl::text::glyph_place& p : lcl::text::glyph_places(*face, t.x, t.y, t.text))
        if (const std::optional<std::size_t> glyph = glyphs.number_of(p))
            put(out, "<use xlink:href=\"#g", *glyph, "\" x=\"", p.x, "\" y=\"", p.baseline, "\"/>\n");
    if (own_colour) out += "</g>\n";
}

// The drawing in a group filled with the ink and turned as the picture is:
// the bars as one path of rectangles, and each text's cell cleared to the
// background before its glyphs, as the picture's are.
void put_drawing(std::string& out, const ulvetraku::drawing& d, const std::array<number, 6>& turn,
                 glyph_definitions& glyphs) {
    out += "<g fill=\"";
    put_colour(out, d.ink);
    if (d.turn != ulvetraku::deg0)
        put(out, "\" transform=\"matrix(", turn[0], " ", turn[1], " ", turn[2], " ", turn[3], " ", turn[4], " ",
            turn[5], ")");
    out += "\">\n";
    if (!d.bars.empty()) {
        out += "<path d=\"";
        for (const ulvetraku::drawing_rect& r : d.bars)
            put_rectangle(out, r.left, r.top, number(r.right) - r.left, number(r.bottom) - r.top);
        out += "\"/>\n";
    }
    for (const ulvetraku::drawing_text& t : d.texts) {
        if (!d.transparent) put_filled_rectangle(out, d.paper, t.x, t.y, t.advance, t.line_height);
        put_glyphs(out, t, d.ink, glyphs);
    }
    out += "</g>\n";
}

}  // namespace

// The viewBox is the page in pixels, so that the drawing's coordinates are
// its pixels' whole numbers; the outermost viewport clips what lies outside.
std::string svg_file(const ulvetraku::drawing& d, int width, int height, int dots_per_inch) {
    const auto [page_width, page_height] = page_points(width, height, dots_per_inch);
    std::string body;
    glyph_definitions glyphs;
    if (!d.transparent) put_filled_rectangle(body, d.paper, 0, 0, width, height);
    if (const auto turn = turn_matrix(d)) put_drawing(body, d, *turn, glyphs);
    std::string out(header);
    put(out, "width=\"", page_width, "pt\" height=\"", page_height, "pt\" viewBox=\"0 0 ", width, " ", height,
        "\">\n");
    glyphs.put(out);
    out += body;
    out += "</svg>\n";
    return out;
}

}  // namespace ulvetrak_output
