#pragma once
// Vector files of the control's drawing: SVG written by our own writer, PDF
// and EPS through cairo. The control records its drawing as it renders
// (control/drawing.h), and the record is drawn on a page of the control's
// size at a resolution, so a vector file shows the same symbol as the
// control's picture.
#include "control/drawing.h"
#include "control/lengths.h"
#include "control/ulvetraku.h"

#include <string>

namespace ulvetrak_output {

enum class vector_format { svg, pdf, eps };

// The file of the drawing turned onto a page of width x height pixels, a
// pixel 1/dots_per_inch inch. Raises std::runtime_error for an empty page
// or when cairo cannot make the file.
std::string vector_file(const ulvetraku::drawing& drawing, int width, int height, vector_format format,
                        int dots_per_inch = ulvetraku::default_dpi);

// Renders the control (draw_barcode) with its drawing recorded, and returns
// its vector file: a page of the control's size.
std::string vector_picture(ulvetraku::Ulvetrak& control, vector_format format,
                           int dots_per_inch = ulvetraku::default_dpi);

}  // namespace ulvetrak_output
