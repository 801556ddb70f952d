#include "control/ulvetraku.h"

namespace ulvetraku {

// Code 128 is not drawn yet: its encoder gives no modules.
std::string Ulvetrak::encode_code128(std::string) const { return {}; }

}  // namespace ulvetraku
