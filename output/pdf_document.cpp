#include "output/pdf_document.h"

#include "output/cairo_replay.h"


#include <stdexcept>

namespace ulvetrak_output {

struct pdf_document::surface {
    int dots_per_inch;
    cairo_surface_t* pdf = nullptr;
    cairo_t* cr = nullptr;
    ~surface() {
        if (cr) cairo().destroy(cr);
        if (pdf) cairo().surface_destroy(pdf);
    }
};

pdf_document::pdf_document(const std::string& path, int dots_per_inch) : surface_(std::make_unique<surface>()) {
    surface_->dots_per_inch = dots_per_inch;
    surface_->pdf = cairo().pdf_surface_create(path.c_str(), 1, 1);
    check(cairo().surface_status(surface_->pdf), "cannot create the file");
    surface_->cr = cairo().create(surface_->pdf);
}

pdf_document::~pdf_document() = default;

void pdf_document::add_page(const ulvetraku::drawing& drawing, int width, int height) {
    const auto [page_width, page_height] = page_points(width, height, surface_->dots_per_inch);
    cairo().pdf_surface_set_size(surface_->pdf, page_width, page_height);
    replay(surface_->cr, drawing, width, height, surface_->dots_per_inch, shared_font_faces());
    cairo().show_page(surface_->cr);
    check(cairo().status(surface_->cr), "cannot draw the page");
}

void pdf_document::finish() {
    cairo().destroy(surface_->cr);
    surface_->cr = nullptr;
    cairo().surface_finish(surface_->pdf);
    check(cairo().surface_status(surface_->pdf), "cannot write the file");
}

}  // namespace ulvetrak_output
