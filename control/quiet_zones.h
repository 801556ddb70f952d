#pragma once
// The quiet zones the symbologies' standards ask for on either side of a
// symbol, in modules (narrow elements), and the control's margins set to them.
#include "control/ulvetraku.h"

namespace ulvetraku {

// A kind outside the enumeration has no quiet zone.
quiet_zone standard_quiet_zone(bar_kind kind);

// margin_left and margin_right become the standard quiet zones of the
// control's kind times its base_size (2^31 - 1 at most); for a 2-D symbol,
// margin_top and margin_bottom as well.
void apply_quiet_zones(Ulvetrak& control);
// The same for margins narrower than those, which the retail text's digits
// outside the symbol need; wider margins stay.
void widen_to_quiet_zones(Ulvetrak& control);

}  // namespace ulvetraku
