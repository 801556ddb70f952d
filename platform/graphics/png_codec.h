#pragma once
// PNG files, written with zlib: a bitmap in the smallest exact form, grey in
// 1, 2, 4 or 8 bits when it has no colour (1 for black and white only), else RGB.
#include "platform/graphics/bitmap.h"

#include <string>

namespace lcl {

// Raises EInvalidGraphic for an empty bitmap: a PNG image has at least one pixel.
std::string WritePng(const TBitmap& bitmap);

}  // namespace lcl
