#include "control/ulvetraku.h"

namespace ulvetraku {

// JAN-13, JAN-8, UPC-A and UPC-E are not drawn yet: their encoders give no modules.
std::string Ulvetrak::encode_jan13(std::string) { return {}; }
std::string Ulvetrak::encode_jan8(std::string) { return {}; }
std::string Ulvetrak::encode_upc_a(std::string) { return {}; }
std::string Ulvetrak::encode_upc_e(std::string) { return {}; }

}  // namespace ulvetraku
