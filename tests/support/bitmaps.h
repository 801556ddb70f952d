#pragma once
// Comparing bitmaps in tests.
#include "platform/graphics/bitmap.h"

namespace test_support {

inline bool same_pixels(const lcl::TBitmap& a, const lcl::TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

}  // namespace test_support
