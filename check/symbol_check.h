#pragma once
// The symbol check: what a scanner reads from the symbol that a control draws
// with its properties and picture size, and what stands between that and the
// control's code. The control itself draws what it draws and reports nothing;
// the check stands above it, reading the pattern back with the symbology's
// reader and asking the control where its bars and text band fall.
#include "control/ulvetraku.h"
#include "symbologies/findings.h"

#include <string>
#include <vector>

namespace ulvetraku {

struct symbol_check {
    std::string scanned;  // what a scanner reads from the symbol; empty when it reads nothing
    bool readable = false;  // a scanner reads `scanned` (which may be empty)
    std::vector<finding> findings;
    bool has_errors() const;
    bool has_warnings() const;
};

// Checks the pattern the control's properties make, whatever its picture: the
// pattern is read back by a reader of the symbology's own, so an encoder's
// fault shows as well as the code's.
symbol_check check_pattern(const Ulvetrak& control);

// check_pattern, the geometry of the control as last rendered (its
// picture's size and the painters' cur_x) and the contrast of its colours.
symbol_check check_symbol(const Ulvetrak& control);

// The geometry findings: a symbol cut off, bars without height or under the
// text band, a text band wider than the picture. Appended to `findings`.
void check_geometry(const Ulvetrak& control, std::vector<finding>& findings);

// A warning when the foreground and background differ in luminance by less
// than ISO/IEC 15416's lowest symbol contrast (20%); nothing for a transparent
// background. Appended to `findings`.
void check_contrast(const Ulvetrak& control, std::vector<finding>& findings);

// How long the bars of a row show, as last rendered: from the top margin
// down to the text band when the text is shown, else to their bottom end,
// less ITF-14's bearer bars over their ends.
std::int64_t shown_bar_length(const Ulvetrak& control);

}  // namespace ulvetraku
