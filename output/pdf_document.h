#pragma once
// A PDF file written page by page as the drawings come, each page finished
// and written before the next begins, so that a batch of any length takes
// flat memory; the file is written whole (lcl::whole_file): it takes its name
// at finish(), and a document never finished leaves nothing behind.
#include "control/drawing.h"
#include "output/vector_file.h"

#include <memory>
#include <string>

namespace ulvetrak_output {

class pdf_document {
public:
    // Opens the file to write; raises std::runtime_error when it cannot. The
    // messages of this class do not name the file: the caller knows it. RGB
    // pages are drawn by cairo, CMYK pages by cmyk_pdf_writer.
    pdf_document(const std::string& path, int dots_per_inch, color_model colors = color_model::rgb);
    ~pdf_document();
    pdf_document(const pdf_document&) = delete;
    pdf_document& operator=(const pdf_document&) = delete;

    // One page: the drawing turned onto a page of width x height pixels;
    // raises std::runtime_error for an empty page or when cairo fails.
    void add_page(const ulvetraku::drawing& drawing, int width, int height);
    // Completes the file and gives it its name; raises std::runtime_error
    // when it cannot be written.
    void finish();

private:
    struct surface;
    std::unique_ptr<surface> surface_;
    // The reason the file could not be written, when it could not.
    void check_file() const;
};

}  // namespace ulvetrak_output
