#pragma once
// Copying every pixel of one bitmap to a mapped place in another (a turn),
// tile by tile, so that reads and writes stay in the cache whatever the
// mapping: the same result as a plain loop over all pixels, in any order.
#include "platform/graphics/bitmap.h"

#include <algorithm>

namespace lcl {

inline constexpr int CopyTile = 32;

// Copies source pixel (x, y) to destination pixel to(x, y) for every pixel of
// the source; `to` must map into the destination.
template <class Mapping>
void CopyMapped(const TBitmap& source, TBitmap& destination, Mapping to) {
    const int width = source.Width(), height = source.Height();
    for (int y0 = 0; y0 < height; y0 += CopyTile)
        for (int x0 = 0; x0 < width; x0 += CopyTile) {
            const int x1 = std::min(x0 + CopyTile, width), y1 = std::min(y0 + CopyTile, height);
            for (int x = x0; x < x1; ++x)
                for (int y = y0; y < y1; ++y) {
                    const auto [tx, ty] = to(x, y);
                    destination.set_pixel(tx, ty, source.pixel(x, y));
                }
        }
}

}  // namespace lcl
