/*
 * Rasterises a vector file with an external program and reads back the PNG it wrote. rasterised
 * writes the file's text to a temporary file whose suffix follows the renderer's format. It then
 * fills the renderer's command template with the resolution and both paths, runs it through the
 * shell, and reads the PNG at the second temporary path plus ".png". All three temporary_file
 * objects stay in scope until that read returns.
 */
#include "tests/output/renderers.h"

#include "tests/support/png_reader.h"
#include "tests/support/temporary_file.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace ulvetrak_output::test {

const renderer rsvg{vector_format::svg, "rsvg-convert", "rsvg-convert -d %d -p %d -o %o.png %i"};
// With -singlefile, pdftoppm and pdftocairo add ".png" to the root %o themselves, so every
// renderer writes to the same path, "%o.png".
const renderer pdftoppm{vector_format::pdf, "pdftoppm", "pdftoppm -r %d -png -singlefile %i %o"};
const renderer pdftocairo{vector_format::pdf, "pdftocairo", "pdftocairo -r %d -png -singlefile %i %o"};
const renderer ghostscript{vector_format::eps, "gs",
                           "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -dEPSCrop -dGraphicsAlphaBits=4 "
                           "-dTextAlphaBits=4 -r%d -sOutputFile=%o.png %i"};

namespace {

// Replaces every occurrence, resuming after the inserted text so that a replacement holding the
// field is not scanned again; for example "-r %d -x %d" with "72" becomes "-r 72 -x 72".
std::string replaced(std::string text, std::string_view field, const std::string& by) {
    for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + by.size()))
        text.replace(at, field.size(), by);
    return text;
}

}  // namespace

std::unique_ptr<lcl::TBitmap> rasterised(const std::string& file, const renderer& r, int dpi) {
    using test_support::temporary_file;
    const temporary_file source(r.format == vector_format::svg   ? ".svg"
                                : r.format == vector_format::pdf ? ".pdf"
                                                                 : ".eps");
    // Only its path is used, as the root name given for %o; the renderer's output is the sibling
    // file named with ".png" added.
    const temporary_file picture("");
    const temporary_file png = temporary_file::named(picture.path() + ".png");
    // The unnamed stream is flushed and closed at the end of this statement, before the command
    // runs.
    std::ofstream(source.path(), std::ios::binary) << file;
    const std::string command =
        replaced(replaced(replaced(r.command, "%d", std::to_string(dpi)), "%i", source.path()), "%o", picture.path());
    // Standard error is discarded; any nonzero status raises an error whose message holds the
    // whole filled-in command.
    if (std::system((command + " 2>/dev/null").c_str()) != 0) throw std::runtime_error("failed: " + command);
    return test_support::read_png_file(png.path());
}

}  // namespace ulvetrak_output::test
