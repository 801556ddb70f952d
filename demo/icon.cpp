#include "demo/icon.h"

#include "control/ulvetraku.h"
#include "platform/application/application.h"

#include <algorithm>

namespace unit1 {

namespace {
constexpr int icon_sizes[] = {16, 32, 48, 64, 128, 256};
}  // namespace

// Code 128 bars of "U" with a white border of an eighth of the size; where the
// symbol is wider than the icon (the small sizes), its left part shows.
std::vector<std::unique_ptr<lcl::TBitmap>> ApplicationIcon() {
    std::vector<std::unique_ptr<lcl::TBitmap>> images;
    for (const int size : icon_sizes) {
        ulvetraku::Ulvetrak symbol(nullptr);
        symbol.code = "U";
        symbol.display_ocr = false;
        symbol.base_size = std::max(1, size / 56);
        symbol.margin_left = symbol.margin_top = size / 8;
        symbol.margin_bottom = 0;
        symbol.SetBounds(0, 0, size, size);
        auto image = std::make_unique<lcl::TBitmap>();
        image->Assign(*symbol.Picture().Graphic());
        images.push_back(std::move(image));
    }
    return images;
}

namespace {
// The icon is the program's resource: Application.Initialize takes it from here.
[[maybe_unused]] const bool icon_registered = (lcl::RegisterIconResource(&ApplicationIcon), true);
}  // namespace

}  // namespace unit1
