#pragma once
// The files the control is written to, one table for the command and for
// programs: each format's extension, whether the file holds the control's
// picture (raster) or its recorded drawing (vector), whether it can leave
// the background transparent, and the function that gives the file's bytes.
// Files are written whole or not at all (ulvetraku::write_bytes).
#include "control/ulvetraku.h"
#include "output/vector_file.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ulvetrak_output {

struct file_format {
    std::string_view name;       // as messages name it: "PNG"
    std::string_view extension;  // ".png", matched in any case
    // nullopt for a raster file of the control's picture; else the format of
    // the vector file of its recorded drawing.
    std::optional<vector_format> vector;
    bool transparent_background;  // whether the file can leave the background transparent
    // The file's bytes for the control as last rendered (see file_bytes);
    // raises std::runtime_error with the reason when the file cannot be made.
    std::string (*bytes)(ulvetraku::Ulvetrak& control, int dots_per_inch);
};

// Every format: PNG, BMP, SVG, PDF, EPS.
std::span<const file_format> file_formats();

// The format whose extension ends the file name, in any case; nullptr for none.
const file_format* file_format_of(std::string_view path);

// PNG: the format where no file name tells one (the command's standard
// output, a batch into a directory).
const file_format& default_file_format();

// For messages: the extensions of every format (".png, .bmp, .svg, .pdf or
// .eps"), and the names of those that can leave the background transparent
// ("PNG, SVG or PDF").
std::string extensions_listed();
std::string transparent_formats_listed();

// The file's bytes for the control as last rendered. A raster file holds its
// picture and carries the resolution when dots_per_inch is above 0 (PNG a
// pHYs chunk, BMP its resolution fields; else no pHYs, 96 dpi in BMP). A
// vector file holds its recorded drawing on a page of its size, a pixel
// 1/dots_per_inch inch (ulvetraku::default_dpi when 0); a control without a
// recording is rendered with one first (vector_picture). Raises
// std::runtime_error naming the file as `path` (ulvetraku::write_failure)
// when the file cannot be made; a render beyond the bitmap limits raises
// lcl::EOutOfResources.
std::string file_bytes(ulvetraku::Ulvetrak& control, const file_format& format, const std::string& path,
                       int dots_per_inch = 0);

// The same with the PDF or EPS file's colours in `colors` (color_model::cmyk:
// DeviceCMYK, vector_file.h); CMYK in another format raises std::runtime_error
// naming the file.
std::string file_bytes(ulvetraku::Ulvetrak& control, const file_format& format, const std::string& path,
                       int dots_per_inch, color_model colors);

// Whether files of the format can hold CMYK colours (PDF and EPS), and their names for messages ("PDF or EPS").
bool holds_cmyk(const file_format& format);
std::string cmyk_formats_listed();

// The same in the format the path's extension names; raises
// std::runtime_error naming the file when no format has it.
std::string file_bytes(ulvetraku::Ulvetrak& control, const std::string& path, int dots_per_inch = 0);

// Writes the file, in the format its extension names, whole or not at all
// (ulvetraku::write_bytes); raises std::runtime_error naming the file.
void write_file(ulvetraku::Ulvetrak& control, const std::string& path, int dots_per_inch = 0);

}  // namespace ulvetrak_output
