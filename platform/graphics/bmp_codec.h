#pragma once
// BMP files: writing 24- or 32-bit images, reading uncompressed 24- and 32-bit
// images (bottom-up or top-down). Reading checks every size against the data
// and raises EInvalidGraphic for anything it cannot read.
#include "platform/graphics/bitmap.h"

#include <string>
#include <string_view>

namespace lcl {

// The resolution fields hold dots_per_inch as pixels per metre; 0 stands for 96 dpi.
std::string WriteBmp(const TBitmap& bitmap, int bits_per_pixel = 24, int dots_per_inch = 0);
void ReadBmp(std::string_view file, TBitmap& bitmap);

}  // namespace lcl
