#include "output/cmyk_pdf.h"

#include "output/cmyk_page.h"

#include <cstdio>

namespace ulvetrak_output {

namespace {

// Objects 1 and 2, the catalogue and the page tree, are written last, when the
// pages are known; each page is a page object and its content stream.
constexpr std::size_t catalogue = 1, page_tree = 2;

// The second line's bytes above 127 mark the file as binary for programs that look.
constexpr std::string_view header = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";

}  // namespace

cmyk_pdf_writer::cmyk_pdf_writer(std::function<void(std::string_view)> sink)
    : sink_(std::move(sink)), offsets_(2, 0) {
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

void cmyk_pdf_writer::add_page(const std::string& content, double width, double height) {
    const std::size_t page = offsets_.size() + 1, stream = page + 1;
    std::string dictionary = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    put_number(dictionary, width);
    dictionary += ' ';
    put_number(dictionary, height);
    dictionary += "] /Resources << >> /Contents " + std::to_string(stream) + " 0 R >>\nendobj\n";
    begin_object(page);
    write(dictionary);
    begin_object(stream);
    write("<< /Length " + std::to_string(content.size()) + " >>\nstream\n");
    write(content);
    write("\nendstream\nendobj\n");
    pages_.push_back(page);
}

void cmyk_pdf_writer::finish() {
    std::string kids;
    for (const std::size_t page : pages_) kids += (kids.empty() ? "" : " ") + std::to_string(page) + " 0 R";
    begin_object(page_tree);
    write("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + " >>\nendobj\n");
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

std::string cmyk_pdf_file(const std::string& content, double width, double height) {
    std::string file;
    cmyk_pdf_writer writer([&file](std::string_view bytes) { file += bytes; });
    writer.add_page(content, width, height);
    writer.finish();
    return file;
}

}  // namespace ulvetrak_output
