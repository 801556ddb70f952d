#include "output/cmyk_page.h"

#include "control/ulvetraku.h"
#include "output/page_size.h"
#include "platform/graphics/text/text_renderer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace ulvetrak_output {

namespace {

using glyph_point = lcl::text::glyph_outline::point;

// Content written piece by piece: numbers separated by spaces, each operator
// after its operands.
class content {
public:
    content& numbers(std::initializer_list<double> values) {
        for (const double v : values) {
            put_number(text_, v);
            text_ += ' ';
        }
        return *this;
    }
    content& op(std::string_view name) {
        text_ += name;
        text_ += '\n';
        return *this;
    }
    void fill_color(lcl::TColor color) {
        const cmyk ink = cmyk_of(color);
        numbers({ink.c, ink.m, ink.y, ink.k}).op("k");
    }
    void rectangle(double left, double top, double width, double height) {
        numbers({left, top, width, height}).op("re");
    }
    // Draws glyph n and restores the state saved before its placement.
    void use(std::size_t glyph) {
        text_ += "/G" + std::to_string(glyph) + " Do Q\n";
    }
    std::string take() && { return std::move(text_); }

private:
    std::string text_;
};

// The turn of the working bitmap's drawing onto the page as the picture
// turns it (as svg_file's and cairo_replay's); nullopt for a turn outside the
// enumeration, whose picture shows no drawing.
std::optional<std::array<double, 6>> turn_matrix(const ulvetraku::drawing& d) {
    const double w = d.width, h = d.height;
    switch (d.turn) {
        case ulvetraku::deg0:
            return std::array<double, 6>{1, 0, 0, 1, 0, 0};
        case ulvetraku::deg90:
            return std::array<double, 6>{0, 1, -1, 0, h, 0};
        case ulvetraku::deg180:
            return std::array<double, 6>{-1, 0, 0, -1, w, h};
        case ulvetraku::deg270:
            return std::array<double, 6>{0, -1, 1, 0, 0, w};
        default:
            return std::nullopt;
    }
}

void put_bar(content& out, const ulvetraku::drawing_rect& r) {
    const double left = r.left + r.inset.left, top = r.top + r.inset.top;
    out.rectangle(left, top, double(r.right) - r.inset.right - left, double(r.bottom) - r.inset.bottom - top);
}

// A glyph's outline in pixels from its pen position, filled; conic steps
// become the cubic curves they are (controls two thirds of the way to the
// conic's control).
std::string glyph_path(const lcl::text::glyph_outline& outline) {
    using step = lcl::text::glyph_outline::step;
    content out;
    const glyph_point* p = outline.points.data();
    glyph_point at{0, 0};
    for (const step s : outline.steps) {
        if (s == step::move && p != outline.points.data()) out.op("h");
        switch (s) {
            case step::move:
            case step::line:
                out.numbers({p[0].x, p[0].y}).op(s == step::move ? "m" : "l");
                at = p[0];
                p += 1;
                break;
            case step::conic: {
                const glyph_point q = p[0], end = p[1];
                out.numbers({at.x + 2 * (q.x - at.x) / 3, at.y + 2 * (q.y - at.y) / 3, end.x + 2 * (q.x - end.x) / 3,
                             end.y + 2 * (q.y - end.y) / 3, end.x, end.y})
                    .op("c");
                at = end;
                p += 2;
                break;
            }
            case step::cubic:
                out.numbers({p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y}).op("c");
                at = p[2];
                p += 3;
                break;
        }
    }
    out.op("h").op("f");
    return std::move(out).take();
}

std::array<double, 4> box_of(const lcl::text::glyph_outline& outline) {
    std::array<double, 4> box{outline.points[0].x, outline.points[0].y, outline.points[0].x, outline.points[0].y};
    for (const glyph_point& p : outline.points)
        box = {std::min(box[0], p.x), std::min(box[1], p.y), std::max(box[2], p.x), std::max(box[3], p.y)};
    return box;
}

// The glyphs of a text at the pen positions the text engine gives them, in the text's colour.
void put_text(content& out, const ulvetraku::drawing_text& t, cmyk_glyphs& glyphs) {
    lcl::text::sized_face* face = lcl::text::face_for(t.face);
    if (!face) return;
    bool coloured = false;
    for (const lcl::text::glyph_place& p : lcl::text::glyph_places(*face, t.x, t.y, t.text)) {
        const std::optional<std::size_t> glyph = glyphs.number_of(p);
        if (!glyph) continue;
        if (!coloured) out.fill_color(t.color);
        coloured = true;
        out.op("q").numbers({1, 0, 0, 1, double(p.x), double(p.baseline)}).op("cm").use(*glyph);
    }
}

}  // namespace

std::optional<std::size_t> cmyk_glyphs::number_of(const lcl::text::glyph_place& place) {
    std::shared_ptr<const lcl::text::glyph_outline> outline = lcl::text::outline_of(place);
    if (!outline || outline->steps.empty()) return std::nullopt;
    const auto [entry, added] = numbers_.try_emplace(outline.get(), numbers_.size());
    if (added) {
        new_.push_back({entry->second, glyph_path(*outline), box_of(*outline)});
        kept_.push_back(std::move(outline));
    }
    return entry->second;
}

std::vector<cmyk_glyphs::definition> cmyk_glyphs::take_new() { return std::exchange(new_, {}); }

cmyk cmyk_of(lcl::TColor color) {
    const double r = lcl::Red(color) / 255.0, g = lcl::Green(color) / 255.0, b = lcl::Blue(color) / 255.0;
    if (lcl::Red(color) == lcl::Green(color) && lcl::Green(color) == lcl::Blue(color)) return {0, 0, 0, 1 - r};
    const double k = 1 - std::max({r, g, b});
    return {(1 - r - k) / (1 - k), (1 - g - k) / (1 - k), (1 - b - k) / (1 - k), k};
}

void put_number(std::string& out, double value) {
    if (!std::isfinite(value)) value = 0;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    std::string_view number(text, std::size_t(written.ptr - text));
    while (number.back() == '0') number.remove_suffix(1);
    if (number.back() == '.') number.remove_suffix(1);
    if (number == "-0") number = "0";
    out += number;
}

// The page in pixels, y down: the scale to points and the flip come first, so
// that the drawing's coordinates are its pixels as in the SVG file.
std::string cmyk_page_content(const ulvetraku::drawing& d, int width, int height, int dots_per_inch,
                              cmyk_glyphs& glyphs) {
    const double page_height = page_points(width, height, dots_per_inch).second;
    const double scale = points_per_inch / dots_per_inch;
    content out;
    out.op("q").numbers({scale, 0, 0, -scale, 0, page_height}).op("cm");
    if (!d.transparent) {
        out.fill_color(d.paper);
        out.rectangle(0, 0, width, height);
        out.op("f");
    }
    if (const std::optional<std::array<double, 6>> turn = turn_matrix(d)) {
        out.rectangle(0, 0, width, height);
        out.op("W n");
        const std::array<double, 6>& m = *turn;
        if (d.turn != ulvetraku::deg0) out.numbers({m[0], m[1], m[2], m[3], m[4], m[5]}).op("cm");
        if (!d.bars.empty()) {
            out.fill_color(d.ink);
            for (const ulvetraku::drawing_rect& bar : d.bars) put_bar(out, bar);
            out.op("f");
        }
        for (const ulvetraku::drawing_text& t : d.texts) {
            if (!d.transparent) {
                out.fill_color(d.paper);
                out.rectangle(t.x, t.y, t.advance, t.line_height);
                out.op("f");
            }
            put_text(out, t, glyphs);
        }
    }
    out.op("Q");
    return std::move(out).take();
}

}  // namespace ulvetrak_output
