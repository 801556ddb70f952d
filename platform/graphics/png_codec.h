#pragma once
// PNG files, written with zlib: a bitmap in the smallest exact form, 1-bit when it is
// black and white only, 8-bit grey when it has no colour, else 8-bit RGB.
#include "platform/graphics/bitmap.h"

#include <string>

namespace lcl {

// Raises EInvalidGraphic for an empty bitmap: a PNG image has at least one pixel.
std::string WritePng(const TBitmap& bitmap);

}  // namespace lcl
