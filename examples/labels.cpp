// Ulvetrak's output files from a program: an EAN-13 symbol turned a quarter
// as a file in the format its name's extension gives (SVG by default), and
// two Code 128 labels as the pages of one PDF file.
// Usage: labels [FILE [FILE.pdf]]
#include <ulvetrak/control/rendering.h>
#include <ulvetrak/output/file_formats.h>
#include <ulvetrak/output/pdf_document.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) try {
    const std::string symbol_file = argc > 1 ? argv[1] : "ean13.svg";
    const std::string pdf_file = argc > 2 ? argv[2] : "labels.pdf";

    ulvetraku::Ulvetrak control(nullptr);
    control.kind = ulvetraku::ul_jan13;
    control.code = "490123456789";
    control.rotate = ulvetraku::deg90;
    ulvetraku::render_symbol(control);
    // The format by the file's extension (output/file_formats.h), the file written whole or not at all.
    ulvetrak_output::write_file(control, symbol_file);
    std::cout << symbol_file << ": " << ulvetrak_output::file_format_of(symbol_file)->name << "\n";

    control.kind = ulvetraku::ul_code128;
    control.code_set = 'B';
    control.rotate = ulvetraku::deg0;
    control.recording = std::make_unique<ulvetraku::drawing>();  // every render recorded from here on
    ulvetrak_output::pdf_document labels(pdf_file, 300);
    for (const char* code : {"LABEL-0001", "LABEL-0002"}) {
        control.code = code;
        ulvetraku::render_symbol(control);
        labels.add_page(*control.recording, control.Width(), control.Height());
    }
    labels.finish();
    std::cout << pdf_file << ": 2 pages\n";
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "labels: %s\n", e.what());
    return 1;
}
