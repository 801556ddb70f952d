#include "output/cairo_replay.h"

#include "control/ulvetraku.h"
#include "platform/graphics/text/fontconfig_library.h"
#include "platform/graphics/text/text_renderer.h"


#include <stdexcept>
#include <vector>

namespace ulvetrak_output {

namespace {

void set_colour(cairo_t* cr, lcl::TColor c) {
    cairo().set_source_rgb(cr, lcl::Red(c) / 255.0, lcl::Green(c) / 255.0, lcl::Blue(c) / 255.0);
}

// The turn of the working bitmap's drawing onto the page, as the picture
// turns it: deg90 takes pixel (x, y) to (H - 1 - y, x), so the point (x, y)
// to (H - y, x); deg180 to (W - x, H - y); deg270 to (y, W - x). False for a
// turn outside the enumeration, whose picture shows no drawing.
bool turn_matrix(const ulvetraku::drawing& d, cairo_matrix_t& m) {
    const double w = d.width, h = d.height;
    switch (d.turn) {
        case ulvetraku::deg0:
            cairo().matrix_init(&m, 1, 0, 0, 1, 0, 0);
            return true;
        case ulvetraku::deg90:
            cairo().matrix_init(&m, 0, 1, -1, 0, h, 0);
            return true;
        case ulvetraku::deg180:
            cairo().matrix_init(&m, -1, 0, 0, -1, w, h);
            return true;
        case ulvetraku::deg270:
            cairo().matrix_init(&m, 0, -1, 1, 0, 0, w);
            return true;
        default:
            return false;
    }
}

void rectangle(cairo_t* cr, const ulvetraku::drawing_rect& r) {
    const double left = r.left + r.inset.left, top = r.top + r.inset.top;
    cairo().rectangle(cr, left, top, double(r.right) - r.inset.right - left, double(r.bottom) - r.inset.bottom - top);
}

// The glyphs of a text at the pen positions the text engine gives them, a
// run of glyphs per font file.
void show_text(cairo_t* cr, const ulvetraku::drawing_text& t, font_faces& fonts) {
    lcl::text::sized_face* face = lcl::text::face_for(t.face);
    if (!face) return;
    const std::vector<lcl::text::glyph_place> places = lcl::text::glyph_places(*face, t.x, t.y, t.text);
    set_colour(cr, t.color);
    std::vector<cairo_glyph_t> run;
    for (std::size_t k = 0; k < places.size(); ++k) {
        const lcl::text::glyph_place& p = places[k];
        run.push_back({p.glyph, double(p.x), double(p.baseline)});
        const bool ends =
            k + 1 == places.size() || places[k + 1].file != p.file || places[k + 1].face_index != p.face_index;
        if (!ends) continue;
        cairo().set_font_face(cr, fonts.face(p.file, p.face_index));
        cairo().set_font_size(cr, p.pixels_per_em);
        cairo().show_glyphs(cr, run.data(), int(run.size()));
        run.clear();
    }
}

}  // namespace

font_faces::~font_faces() {
    for (auto& entry : faces_) cairo().font_face_destroy(entry.second);
}

font_faces& shared_font_faces() {
    static font_faces faces;
    return faces;
}

cairo_font_face_t* font_faces::face(const std::string& file, int index) {
    const std::lock_guard lock(mutex_);
    const auto key = std::make_pair(file, index);
    if (const auto found = faces_.find(key); found != faces_.end()) return found->second;
    const lcl::text::fontconfig_functions* fc = lcl::text::fontconfig_library();
    if (!fc) throw std::runtime_error("vector files need fontconfig (Debian package libfontconfig1)");
    FcPattern* pattern = fc->PatternCreate();
    fc->PatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
    fc->PatternAddInteger(pattern, FC_INDEX, index);
    cairo_font_face_t* face = cairo().ft_font_face_create_for_pattern(pattern);
    fc->PatternDestroy(pattern);
    return faces_.emplace(key, face).first->second;
}

void check(cairo_status_t status, const std::string& what) {
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(what + ": " + cairo().status_to_string(status));
}

// The bars fill as one path of rectangles; each text's cell is cleared to the
// background before its glyphs, as the picture's are.
void replay(cairo_t* cr, const ulvetraku::drawing& d, int width, int height, int dots_per_inch, font_faces& fonts) {
    cairo().save(cr);
    cairo().scale(cr, points_per_inch / dots_per_inch, points_per_inch / dots_per_inch);
    if (!d.transparent) {
        set_colour(cr, d.paper);
        cairo().rectangle(cr, 0, 0, width, height);
        cairo().fill(cr);
    }
    cairo_matrix_t turn;
    if (turn_matrix(d, turn)) {
        cairo().rectangle(cr, 0, 0, width, height);
        cairo().clip(cr);
        cairo().transform(cr, &turn);
        for (const ulvetraku::drawing_rect& bar : d.bars) rectangle(cr, bar);
        set_colour(cr, d.ink);
        cairo().fill(cr);
        for (const ulvetraku::drawing_text& t : d.texts) {
            if (!d.transparent) {
                rectangle(cr, {t.x, t.y, t.x + t.advance, t.y + t.line_height});
                set_colour(cr, d.paper);
                cairo().fill(cr);
            }
            show_text(cr, t, fonts);
        }
    }
    cairo().restore(cr);
}

}  // namespace ulvetrak_output
