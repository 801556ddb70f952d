#pragma once
// Real renderers of vector files (librsvg, poppler, Ghostscript): a file
// written to the temporary folder, rasterised at a resolution, and the PNG
// file the renderer wrote read back.
#include "output/vector_file.h"
#include "platform/graphics/bitmap.h"

#include <memory>
#include <string>

namespace ulvetrak_output::test {

// A renderer: the format it reads and how it is run, %d standing for the
// resolution, %i for the file read and %o for the PNG written.
struct renderer {
    vector_format format;
    const char* name;
    const char* command;
};

extern const renderer rsvg;
// Poppler's own rasteriser widens fills by about an eighth of a pixel at
// their right and bottom edges; its cairo one draws them exactly.
extern const renderer pdftoppm;
extern const renderer pdftocairo;
extern const renderer ghostscript;

// The renderer's picture of a vector file at `dpi`; raises std::runtime_error when the renderer fails.
std::unique_ptr<lcl::TBitmap> rasterised(const std::string& file, const renderer& r, int dpi);

}  // namespace ulvetrak_output::test
