#include "output/svg_file.h"

#include "control/drawing.h"
#include "control/ulvetraku.h"
#include "output/glyph_paths.h"
#include "output/page_size.h"
#include "output/svg_text.h"
#include "platform/graphics/text/text_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ulvetrak_output {

namespace {

using number = long long;

constexpr std::string_view header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" ";

// #rgb where each channel's two digits are the same (#fff), else #rrggbb.
void put_colour(svg_text& out, lcl::TColor c) {
    constexpr char hex[] = "0123456789abcdef";
    const std::uint8_t channels[] = {lcl::Red(c), lcl::Green(c), lcl::Blue(c)};
    const bool short_form =
        std::all_of(std::begin(channels), std::end(channels), [](std::uint8_t v) { return v % 17 == 0; });
    out << '#';
    for (const std::uint8_t v : channels) {
        if (!short_form) out << hex[v >> 4];
        out << hex[v & 15];
    }
}

// A rectangle as path data: pixels left <= x < left + width, top <= y < top + height.
void put_rectangle(svg_text& out, number left, number top, number width, number height) {
    out << 'M' << left << ' ' << top << 'h' << width << 'v' << height << 'h' << -width << 'z';
}

// A bar's rectangle less its insets; whole numbers as before when it has none.
void put_bar(svg_text& out, const ulvetraku::drawing_rect& r) {
    if (r.inset == ulvetraku::edge_insets{}) {
        put_rectangle(out, r.left, r.top, number(r.right) - r.left, number(r.bottom) - r.top);
        return;
    }
    // Millionths of a pixel, so that sums of binary fractions print short.
    const auto rounded = [](double v) { return std::round(v * 1e6) / 1e6; };
    const double left = rounded(r.left + r.inset.left), top = rounded(r.top + r.inset.top);
    const double width = rounded(double(r.right) - r.inset.right - left);
    const double height = rounded(double(r.bottom) - r.inset.bottom - top);
    out << 'M' << left << ' ' << top << 'h' << width << 'v' << height << 'h' << -width << 'z';
}

void put_filled_rectangle(svg_text& out, lcl::TColor colour, number left, number top, number width, number height) {
    out << "<path fill=\"";
    put_colour(out, colour);
    out << "\" d=\"";
    put_rectangle(out, left, top, width, height);
    out << "\"/>\n";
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
        if (added) {
            bytes_ += path->size();
            paths_.push_back(std::move(path));
        }
        return entry->second;
    }
    std::size_t bytes() const { return bytes_ + paths_.size() * 64; }  // about those of put
    void put(svg_text& out) const {
        if (paths_.empty()) return;
        out << "<defs>\n";
        for (std::size_t k = 0; k < paths_.size(); ++k) out << "<path id=\"g" << k << scale() << *paths_[k] << "\"/>\n";
        out << "</defs>\n";
    }

private:
    // The attribute that scales glyph units to pixels, and the path data's start.
    static const std::string& scale() {
        static const std::string attributes = [] {
            svg_text a;
            a << "\" transform=\"scale(" << 1.0 / glyph_units_per_pixel << ")\" d=\"";
            return std::move(a).take();
        }();
        return attributes;
    }
    std::vector<std::shared_ptr<const std::string>> paths_;
    std::unordered_map<const std::string*, std::size_t> numbers_;
    std::size_t bytes_ = 0;
};

// A glyph a text shows: its number among the file's definitions, and its pen position.
struct shown_glyph {
    std::size_t glyph;
    number x, baseline;
};

// The glyphs of every text, text k's from starts[k] to starts[k + 1].
struct text_glyphs {
    std::vector<shown_glyph> shown;
    std::vector<std::size_t> starts;
};

// The texts' glyphs at the pen positions the text engine gives them; the
// texts of a drawing mostly share one face, looked up once.
text_glyphs place_texts(const ulvetraku::drawing& d, glyph_definitions& definitions) {
    text_glyphs out;
    const lcl::text::face_request* last = nullptr;
    lcl::text::sized_face* face = nullptr;
    for (const ulvetraku::drawing_text& t : d.texts) {
        out.starts.push_back(out.shown.size());
        if (!last || t.face != *last) face = lcl::text::face_for(t.face);
        last = &t.face;
        if (!face) continue;
        for (const lcl::text::glyph_place& p : lcl::text::glyph_places(*face, t.x, t.y, t.text))
            if (const std::optional<std::size_t> glyph = definitions.number_of(p))
                out.shown.push_back({*glyph, p.x, p.baseline});
    }
    out.starts.push_back(out.shown.size());
    return out;
}

// The drawing in a group filled with the ink and turned as the picture is:
// the bars as one path of rectangles, then each text's cell cleared to the
// background before its glyphs, as the picture's are; a text of another
// colour than the ink has a group of its own.
void put_drawing(svg_text& out, const ulvetraku::drawing& d, const std::array<number, 6>& turn,
                 const text_glyphs& texts) {
    out << "<g fill=\"";
    put_colour(out, d.ink);
    if (d.turn != ulvetraku::deg0) {
        out << "\" transform=\"matrix(" << turn[0];
        for (std::size_t k = 1; k < turn.size(); ++k) out << ' ' << turn[k];
        out << ')';
    }
    out << "\">\n";
    if (!d.bars.empty()) {
        out << "<path d=\"";
        for (const ulvetraku::drawing_rect& r : d.bars) put_bar(out, r);
        out << "\"/>\n";
    }
    for (std::size_t k = 0; k < d.texts.size(); ++k) {
        const ulvetraku::drawing_text& t = d.texts[k];
        if (!d.transparent) put_filled_rectangle(out, d.paper, t.x, t.y, t.advance, t.line_height);
        const bool own_colour = t.color != d.ink;
        if (own_colour) {
            out << "<g fill=\"";
            put_colour(out, t.color);
            out << "\">\n";
        }
        for (std::size_t g = texts.starts[k]; g < texts.starts[k + 1]; ++g) {
            const shown_glyph& s = texts.shown[g];
            out << "<use xlink:href=\"#g" << s.glyph << "\" x=\"" << s.x << "\" y=\"" << s.baseline << "\"/>\n";
        }
        if (own_colour) out << "</g>\n";
    }
    out << "</g>\n";
}

}  // namespace

// The viewBox is the page in pixels, so that the drawing's coordinates are
// its pixels' whole numbers; the outermost viewport clips what lies outside.
// The glyphs are placed first, so that their definitions come before their uses.
std::string svg_file(const ulvetraku::drawing& d, int width, int height, int dots_per_inch) {
    const auto [page_width, page_height] = page_points(width, height, dots_per_inch);
    const std::optional<std::array<number, 6>> turn = turn_matrix(d);
    glyph_definitions definitions;
    const text_glyphs texts = turn ? place_texts(d, definitions) : text_glyphs{};
    svg_text out(512 + definitions.bytes() + d.bars.size() * 32 + d.texts.size() * 64 + texts.shown.size() * 48);
    out << header << "width=\"" << page_width << "pt\" height=\"" << page_height << "pt\" viewBox=\"0 0 " << width
        << ' ' << height << "\">\n";
    definitions.put(out);
    if (!d.transparent) put_filled_rectangle(out, d.paper, 0, 0, width, height);
    if (turn) put_drawing(out, d, *turn, texts);
    out << "</svg>\n";
    return std::move(out).take();
}

}  // namespace ulvetrak_output
