#include "output/cmyk_pdf.h"

#include <cstdio>

namespace ulvetrak_output {

namespace {

// Objects 1 to 3, the catalogue, the page tree and the pages' resources, are
// written last, when the pages and glyphs are known; each glyph is a form
// XObject, each page a page object and its content stream.
constexpr std::size_t catalogue = 1, page_tree = 2, resources = 3;

std::string stream_object(std::string_view dictionary, std::string_view data) {
    return "<< " + std::string(dictionary) + "/Length " + std::to_string(data.size()) + " >>\nstream\n" +
           std::string(data) + "\nendstream\nendobj\n";
}

// The second line's bytes above 127 mark the file as binary for programs that look.
constexpr std::string_view header = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";

}  // namespace

cmyk_pdf_writer::cmyk_pdf_writer(std::function<void(std::string_view)> sink)
    : sink_(std::move(sink)), offsets_(3, 0) {
    write(header);
}

void cmyk_pdf_writer::write(std::string_view bytes) {
    sink_(bytes);
    offset_ += bytes.size();
}

void cmyk_pdf_writer::begin_object(std::size_t number) {
    if (offsets_.size() < number) offsets_.resize(number, 0);
    offsets_[number - 1] = offset_;
    write(std::to_string(number) + " 0 obj\n");
}

void cmyk_pdf_writer::add_page(const std::vector<cmyk_glyphs::definition>& glyphs, const std::string& content,
                               double width, double height) {
    for (const cmyk_glyphs::definition& glyph : glyphs) {
        const std::size_t object = offsets_.size() + 1;
        if (glyphs_.size() <= glyph.number) glyphs_.resize(glyph.number + 1, 0);
        glyphs_[glyph.number] = object;
        std::string dictionary = "/Type /XObject /Subtype /Form /BBox [";
        for (const double v : glyph.box) {
            put_number(dictionary, v);
            dictionary += ' ';
        }
        dictionary.back() = ']';
        dictionary += ' ';
        begin_object(object);
        write(stream_object(dictionary, glyph.path));
    }
    const std::size_t page = offsets_.size() + 1, stream = page + 1;
    std::string dictionary = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    put_number(dictionary, width);
    dictionary += ' ';
    put_number(dictionary, height);
    dictionary += "] /Resources 3 0 R /Contents " + std::to_string(stream) + " 0 R >>\nendobj\n";
    begin_object(page);
    write(dictionary);
    begin_object(stream);
    write(stream_object("", content));
    pages_.push_back(page);
}

void cmyk_pdf_writer::finish() {
    std::string kids;
    for (const std::size_t page : pages_) kids += (kids.empty() ? "" : " ") + std::to_string(page) + " 0 R";
    begin_object(page_tree);
    write("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + " >>\nendobj\n");
    std::string names;
    for (std::size_t k = 0; k < glyphs_.size(); ++k)
        names += "/G" + std::to_string(k) + " " + std::to_string(glyphs_[k]) + " 0 R ";
    begin_object(resources);
    write("<< /XObject << " + names + ">> >>\nendobj\n");
    begin_object(catalogue);
    write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    const std::size_t table = offset_;
    std::string xref = "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t at : offsets_) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
        xref += entry;
    }
    write(xref);
    write("trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
          std::to_string(table) + "\n%%EOF\n");
}

std::string cmyk_pdf_file(const std::vector<cmyk_glyphs::definition>& glyphs, const std::string& content, double width,
                          double height) {
    std::string file;
    cmyk_pdf_writer writer([&file](std::string_view bytes) { file += bytes; });
    writer.add_page(glyphs, content, width, height);
    writer.finish();
    return file;
}

}  // namespace ulvetrak_output
