#pragma once
// The demonstration program's icon: a barcode drawn by the control itself, in
// the six sizes a desktop asks for (16 to 256 pixels square).
#include "platform/graphics/bitmap.h"

#include <memory>
#include <vector>

namespace unit1 {

std::vector<std::unique_ptr<lcl::TBitmap>> ApplicationIcon();

}  // namespace unit1
