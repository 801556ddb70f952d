#pragma once
// Reading PNG files back in tests: ours, and those real renderers write
// (non-interlaced grey in 1 to 8 bits, RGB, grey and RGB with alpha in 8
// bits, a colour key for grey and RGB).
#include "platform/graphics/bitmap.h"

#include <memory>
#include <string_view>

namespace test_support {

// The pixels, their opacity in each TColor's top byte; raises std::runtime_error for anything else.
std::unique_ptr<lcl::TBitmap> read_png(std::string_view file);

// The PNG file rsvg-convert, pdftoppm or Ghostscript wrote, read.
std::unique_ptr<lcl::TBitmap> read_png_file(const std::string& path);

}  // namespace test_support
