#pragma once
// Small helpers for looking at what a control drew.
#include "control/ulvetraku.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

#include <string>

namespace control_test {

// One character per column of row y: '1' black, '0' white, '?' anything else.
inline std::string row_of(const lcl::TBitmap& bitmap, int y) {
    std::string row;
    for (int x = 0; x < bitmap.Width(); ++x) {
        const lcl::TColor c = bitmap.pixel(x, y);
        row += c == lcl::clBlack ? '1' : c == lcl::clWhite ? '0' : '?';
    }
    return row;
}

inline bool all_white(const lcl::TBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y)
        if (row_of(bitmap, y) != std::string(std::size_t(bitmap.Width()), '0')) return false;
    return true;
}

// A working bitmap of the given size, whitened, as the render leaves it before painting.
inline void white_work_bitmap(ulvetraku::Ulvetrak& control, int width, int height) {
    control.work_bitmap->SetSize(width, height);
    control.work_bitmap->Canvas().FillRect(0, 0, width, height);
}

}  // namespace control_test
