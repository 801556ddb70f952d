#pragma once
// A Code 128 control rendered for real decoders: the code in the code set,
// without the text band, framed by a quiet zone wider than ten modules on
// every side.
#include "control/ulvetraku.h"
#include "tests/support/decoders.h"

#include <memory>
#include <string>

namespace test_support {

inline std::unique_ptr<lcl::TBitmap> code128_rendered(char code_set, const std::string& code) {
    ulvetraku::Ulvetrak control(nullptr);
    control.code_set = code_set;
    control.code = code;
    control.display_ocr = false;
    control.draw_barcode();
    control.SetBounds(0, 0, control.cur_x + control.margin_right, 40);
    control.draw_barcode();
    return with_border(control.Picture().Bitmap(), 20);
}

}  // namespace test_support
