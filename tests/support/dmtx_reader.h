#pragma once
// libdmtx (Debian libdmtx-dev) reading a rendered Data Matrix symbol: an
// independent decoder for the tests, linked only by the programs that use it.
#include "platform/graphics/bitmap.h"

#include <string>

namespace test_support {

// The bytes libdmtx decodes from the first symbol it finds (an ECI
// designator shows as its value's byte, as libdmtx reports it); empty when it finds none.
std::string dmtx_read(const lcl::TBitmap& bitmap);

}  // namespace test_support
