// Ulvetrak's vector files from a program: an EAN-13 symbol turned a quarter
// as an SVG file, and two Code 128 labels as the pages of one PDF file.
// Usage: labels [FILE.svg [FILE.pdf]]
#include <ulvetrak/control/rendering.h>
#include <ulvetrak/output/pdf_document.h>
#include <ulvetrak/output/vector_file.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) try {
    const std::string svg_file = argc > 1 ? argv[1] : "ean13.svg";
    const std::string pdf_file = argc > 2 ? argv[2] : "labels.pdf";

    ulvetraku::Ulvetrak control(nullptr);
    control.kind = ulvetraku::ul_jan13;
    control.code = "490123456789";
    control.rotate = ulvetraku::deg90;
    ulvetraku::render_symbol(control);
    const std::string svg = ulvetrak_output::vector_picture(control, ulvetrak_output::vector_format::svg);
    std::ofstream(svg_file, std::ios::binary).write(svg.data(), std::streamsize(svg.size()));
    std::cout << svg_file << ": " << svg.size() << " bytes\n";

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
