#pragma once
// Writing a bitmap as a PNG or BMP file chosen by the file name's extension.
#include "platform/graphics/bitmap.h"

#include <ostream>
#include <string>

namespace ulvetrak_cli {

enum class image_format { png, bmp };

// PNG for ".png", BMP for ".bmp" (any case); raises usage_error otherwise.
image_format format_of(const std::string& path);

// The bytes of the picture file: PNG or BMP by the path, as format_of
// tells, carrying the resolution when dots_per_inch is above 0; raises
// std::runtime_error naming the file when the bitmap cannot be encoded.
std::string encoded_picture(const lcl::TBitmap& bitmap, const std::string& path, int dots_per_inch = 0);

// Writes the file, or PNG to `standard_output` for the path "-"; raises
// std::runtime_error naming the file when it cannot be written.
void write_picture(const lcl::TBitmap& bitmap, const std::string& path, std::ostream& standard_output,
                   int dots_per_inch = 0);

}  // namespace ulvetrak_cli
