#pragma once
// PNG files: a bitmap in the smallest exact form, grey in 1, 2, 4 or 8 bits
// when it has no colour (1 for black and white only), else RGB. Pixels that
// are not opaque (TColor's top byte) add a colour key (tRNS) when every pixel
// is opaque or fully transparent and the transparent ones are of one colour
// no opaque one has, else an alpha sample (grey or RGB with alpha, 8 bits).
// The image data is compressed by deflate::compress_rows (platform/deflate),
// the chunks checked with zlib's CRC-32.
#include "platform/graphics/bitmap.h"

#include <string>

namespace lcl {

// Raises EInvalidGraphic for an empty bitmap: a PNG image has at least one
// pixel. A resolution in dots per inch above 0 is stored in a pHYs chunk (as
// pixels per metre); 0 leaves the file without one.
std::string WritePng(const TBitmap& bitmap, int dots_per_inch = 0);

}  // namespace lcl
