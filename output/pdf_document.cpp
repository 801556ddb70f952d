#include "output/pdf_document.h"

#include "output/cairo_replay.h"
#include "output/cmyk_page.h"
#include "output/cmyk_pdf.h"
#include "platform/files/whole_file.h"

#include <stdexcept>

namespace ulvetrak_output {

namespace {

// cairo's writer: the bytes go into the whole file as they come.
cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
    auto& file = *static_cast<lcl::whole_file*>(closure);
    return file.write({reinterpret_cast<const char*>(data), length}) == 0 ? CAIRO_STATUS_SUCCESS
                                                                           : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

struct pdf_document::surface {
    explicit surface(const std::string& path) : file(path) {}
    lcl::whole_file file;  // outlives the surface, which writes into it until it is destroyed
    int dots_per_inch = 0;
    cairo_surface_t* pdf = nullptr;
    cairo_t* cr = nullptr;
    std::unique_ptr<cmyk_pdf_writer> cmyk;  // instead of cairo's surface for CMYK pages
    cmyk_glyphs glyphs;                     // the CMYK pages' glyphs, each defined once
    ~surface() {
        if (cr) cairo().destroy(cr);
        if (pdf) cairo().surface_destroy(pdf);
    }
};

pdf_document::pdf_document(const std::string& path, int dots_per_inch, color_model colors)
    : surface_(std::make_unique<surface>(path)) {
    check_file();
    surface_->dots_per_inch = dots_per_inch;
    if (colors == color_model::cmyk) {
        lcl::whole_file& file = surface_->file;
        surface_->cmyk = std::make_unique<cmyk_pdf_writer>([&file](std::string_view bytes) { file.write(bytes); });
        check_file();
        return;
    }
    surface_->pdf = cairo().pdf_surface_create_for_stream(write_to_file, &surface_->file, 1, 1);
    check(cairo().surface_status(surface_->pdf), "cannot create the file");
    surface_->cr = cairo().create(surface_->pdf);
}

pdf_document::~pdf_document() = default;

void pdf_document::add_page(const ulvetraku::drawing& drawing, int width, int height) {
    const auto [page_width, page_height] = page_points(width, height, surface_->dots_per_inch);
    if (surface_->cmyk) {
        const std::string content =
            cmyk_page_content(drawing, width, height, surface_->dots_per_inch, surface_->glyphs);
        surface_->cmyk->add_page(surface_->glyphs.take_new(), content, page_width, page_height);
        check_file();
        return;
    }
    cairo().pdf_surface_set_size(surface_->pdf, page_width, page_height);
    replay(surface_->cr, drawing, width, height, surface_->dots_per_inch, shared_font_faces());
    cairo().show_page(surface_->cr);
    check_file();
    check(cairo().status(surface_->cr), "cannot draw the page");
}

void pdf_document::finish() {
    if (surface_->cmyk) {
        surface_->cmyk->finish();
    } else {
        cairo().destroy(surface_->cr);
        surface_->cr = nullptr;
        cairo().surface_finish(surface_->pdf);
        check_file();
        check(cairo().surface_status(surface_->pdf), "cannot write the file");
    }
    check_file();
    surface_->file.commit();
    check_file();
}

void pdf_document::check_file() const {
    if (const int error = surface_->file.error()) throw std::runtime_error(lcl::file_error_text(error));
}

}  // namespace ulvetrak_output
