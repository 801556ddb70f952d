#pragma once
// Vector files of the control's drawing: SVG written by our own writer, PDF
// and EPS through cairo, or in CMYK colours by our own writer (cmyk_page.h). The control records its drawing as it renders
// (control/drawing.h), and the record is drawn on a page of the control's
// size at a resolution, so a vector file shows the same symbol as the
// control's picture.
#include "control/drawing.h"
#include "control/lengths.h"
#include "control/ulvetraku.h"

#include <string>

namespace ulvetrak_output {

enum class vector_format { svg, pdf, eps };

// The colours of a PDF or EPS file: RGB, or CMYK (DeviceCMYK in PDF,
// setcmykcolor in EPS; greys as black ink alone, see cmyk_of). SVG files are RGB.
enum class color_model { rgb, cmyk };

// Whether a file of the format can hold the colour model.
bool holds_colors(vector_format format, color_model colors);

// The file of the drawing turned onto a page of width x height pixels, a
// pixel 1/dots_per_inch inch. Raises std::runtime_error for an empty page,
// when cairo cannot make the file, or for CMYK colours in SVG.
std::string vector_file(const ulvetraku::drawing& drawing, int width, int height, vector_format format,
                        int dots_per_inch = ulvetraku::default_dpi, color_model colors = color_model::rgb);

// Renders the control (draw_barcode) with its drawing recorded, and returns
// its vector file: a page of the control's size.
std::string vector_picture(ulvetraku::Ulvetrak& control, vector_format format,
                           int dots_per_inch = ulvetraku::default_dpi, color_model colors = color_model::rgb);

}  // namespace ulvetrak_output
