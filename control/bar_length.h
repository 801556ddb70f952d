#pragma once
// The control's size across its bars that gives the bars a chosen length:
// from margin_top down to the text band when the text is shown, else to the
// bars' bottom end.
#include "control/ulvetraku.h"

namespace ulvetraku {

// The height of the working bitmap (the control's height unturned, its width
// for deg90 and deg270) whose bars show `bar_pixels` pixels long; measures
// the text of ocr_font on the working canvas. At most 2^31 - 1.
std::int32_t across_for_bar_length(Ulvetrak& control, std::int32_t bar_pixels);

}  // namespace ulvetraku
