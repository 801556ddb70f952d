#include "output/vector_file.h"

#include "output/cairo_replay.h"
#include "output/cmyk_eps.h"
#include "output/cmyk_page.h"
#include "output/cmyk_pdf.h"
#include "output/page_size.h"
#include "output/svg_file.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace ulvetrak_output {

namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* surface_for(vector_format format, std::string& out, double width, double height) {
    switch (format) {
        case vector_format::pdf:
            return cairo().pdf_surface_create_for_stream(append, &out, width, height);
        case vector_format::eps: {
            cairo_surface_t* surface = cairo().ps_surface_create_for_stream(append, &out, width, height);
            cairo().ps_surface_set_eps(surface, true);
            return surface;
        }
        case vector_format::svg:  // written by svg_file, without cairo
            break;
    }
    return nullptr;
}

// cairo bounds an EPS file in whole points, rounded outward, and sets its
// page's top at the rounded top: a page of fractional points then seems to
// gain a margin below and right. The exact bounds follow as a
// HiResBoundingBox, which placing programs and Ghostscript read in its
// stead. Every drawing covers the whole page with its background (an EPS
// file has no transparent one), so the page is the ink.
void add_exact_bounding_box(std::string& eps, double width, double height) {
    constexpr std::string_view bounds = "%%BoundingBox:";
    const std::size_t line = eps.find(bounds);
    const std::size_t end = line == std::string::npos ? line : eps.find('\n', line);
    int left = 0, bottom = 0, right = 0, top = 0;
    if (end == std::string::npos ||
        std::sscanf(eps.c_str() + line + bounds.size(), "%d %d %d %d", &left, &bottom, &right, &top) != 4)
        return;
    char exact[128];
    std::snprintf(exact, sizeof exact, "%%%%HiResBoundingBox: 0 %.4f %.4f %d\n", top - height, width, top);
    eps.insert(end + 1, exact);
}

// The CMYK files of our own writer; cairo's RGB files stay as they were.
std::string cmyk_file(const ulvetraku::drawing& drawing, int width, int height, vector_format format,
                      int dots_per_inch) {
    if (!holds_colors(format, color_model::cmyk))
        throw std::runtime_error("SVG files hold RGB colours only; write PDF or EPS for CMYK");
    const auto [page_width, page_height] = page_points(width, height, dots_per_inch);
    cmyk_glyphs glyphs;
    const std::string content = cmyk_page_content(drawing, width, height, dots_per_inch, glyphs);
    return format == vector_format::pdf ? cmyk_pdf_file(glyphs.take_new(), content, page_width, page_height)
                                        : cmyk_eps_file(glyphs.take_new(), content, page_width, page_height);
}

}  // namespace

bool holds_colors(vector_format format, color_model colors) {
    return colors == color_model::rgb || format != vector_format::svg;
}

std::string vector_file(const ulvetraku::drawing& drawing, int width, int height, vector_format format,
                        int dots_per_inch, color_model colors) {
    if (colors == color_model::cmyk) return cmyk_file(drawing, width, height, format, dots_per_inch);
    if (format == vector_format::svg) return svg_file(drawing, width, height, dots_per_inch);
    const auto [page_width, page_height] = page_points(width, height, dots_per_inch);
    std::string out;
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        surface_for(format, out, page_width, page_height), cairo().surface_destroy);
    {
        const std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo().create(surface.get()), cairo().destroy);
        replay(cr.get(), drawing, width, height, dots_per_inch, shared_font_faces());
        check(cairo().status(cr.get()), "cannot draw the vector file");
    }
    cairo().surface_finish(surface.get());
    check(cairo().surface_status(surface.get()), "cannot write the vector file");
    if (format == vector_format::eps) add_exact_bounding_box(out, page_width, page_height);
    return out;
}

std::string vector_picture(ulvetraku::Ulvetrak& control, vector_format format, int dots_per_inch,
                           color_model colors) {
    if (!control.recording) control.recording = std::make_unique<ulvetraku::drawing>();
    control.draw_barcode();
    return vector_file(*control.recording, control.Width(), control.Height(), format, dots_per_inch, colors);
}

}  // namespace ulvetrak_output
