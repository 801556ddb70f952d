#pragma once
// Turned copies of a bitmap: every source pixel (x, y) lands on exactly one
// destination pixel, as the turn's mapping says. The copies work on blocks
// that stay in the cache, so they run at the speed of a plain copy; the result
// is the same as a loop over all pixels in any order.
#include "platform/graphics/bitmap.h"

namespace lcl {

enum class turn_kind {
    clockwise,         // source (x, y) to (H - 1 - y, x)
    half,              // source (x, y) to (W - 1 - x, H - 1 - y)
    counter_clockwise,  // source (x, y) to (y, W - 1 - x)
};

// Copies the W x H source, turned, into the destination, which takes the
// size H x W for a quarter turn and W x H for a half turn.
void copy_turned(const TBitmap& source, TBitmap& destination, turn_kind turn);

}  // namespace lcl
