#include "control/ulvetraku.h"

namespace ulvetraku {

// The human-readable text under the bars; drawn once the platform renders text.
void Ulvetrak::draw_text_band() {}

}  // namespace ulvetraku
