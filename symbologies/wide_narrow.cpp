#include "control/ulvetraku.h"

namespace ulvetraku {

// Code 39, the 2 of 5 symbologies and Codabar are not drawn yet: their
// encoders give no elements and their painters pass over nothing.
std::string Ulvetrak::encode_code39(std::string) const { return {}; }
std::string Ulvetrak::encode_2of5std(std::string) { return {}; }
std::string Ulvetrak::encode_2of5itf(std::string) { return {}; }
std::string Ulvetrak::encode_codabar(std::string) const { return {}; }

void Ulvetrak::paint_code39(const std::string&) { cur_x = margin_left; }
void Ulvetrak::paint_2of5std(const std::string&) { cur_x = margin_left; }
void Ulvetrak::paint_2of5itf(const std::string&) { cur_x = margin_left; }
void Ulvetrak::paint_codabar(const std::string&) { cur_x = margin_left; }

}  // namespace ulvetraku
