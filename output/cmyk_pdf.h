#pragma once
// PDF files of CMYK pages written by a writer of our own (cairo writes RGB
// colours only): pages of content from cmyk_page.h, each written as it comes
// after the glyphs it shows first, so that a document of any length takes
// flat memory. The bytes go to a sink in order; the pages share one resource
// dictionary, which names every glyph, and it, the page tree and the
// cross-reference table follow the last page.
#include "output/cmyk_page.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ulvetrak_output {

class cmyk_pdf_writer {
public:
    // Writes the header at once.
    explicit cmyk_pdf_writer(std::function<void(std::string_view)> sink);

    // The glyphs first shown on the page, as form XObjects, then a page of
    // width x height points showing `content`.
    void add_page(const std::vector<cmyk_glyphs::definition>& glyphs, const std::string& content, double width,
                  double height);
    // The page tree, the catalogue, the cross-reference table and the trailer.
    void finish();

private:
    void write(std::string_view bytes);
    // Starts object `number` at the current offset.
    void begin_object(std::size_t number);

    std::function<void(std::string_view)> sink_;
    std::size_t offset_ = 0;
    std::vector<std::size_t> offsets_;  // of objects 1, 2, ...; 0 until written
    std::vector<std::size_t> pages_;    // the page objects' numbers
    std::vector<std::size_t> glyphs_;   // the glyphs' objects by their numbers
};

// A PDF file of one page: the drawing's content from cmyk_page_content and its glyphs.
std::string cmyk_pdf_file(const std::vector<cmyk_glyphs::definition>& glyphs, const std::string& content, double width,
                          double height);

}  // namespace ulvetrak_output
