#pragma once
// The command's options for print: a resolution, sizes on paper, standard
// quiet zones, colours and the retail text layout; read into the command,
// then applied to the control after its property settings.
#include "cli/command_line.h"
#include "output/vector_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace ulvetrak_cli {

// Option handlers of the options table; each raises usage_error naming the option.
void read_dpi(command& c, std::string_view option, std::string_view value);
void read_x_dim(command& c, std::string_view option, std::string_view value);
void read_bar_height(command& c, std::string_view option, std::string_view value);
void read_bwr(command& c, std::string_view option, std::string_view value);
void read_quiet_zones(command& c, std::string_view option, std::string_view value);
void read_fg(command& c, std::string_view option, std::string_view value);
void read_bg(command& c, std::string_view option, std::string_view value);
void read_text(command& c, std::string_view option, std::string_view value);

// Raises usage_error when an output format cannot hold what the options ask for
// (a transparent background in a BMP or EPS file, CMYK colours in a picture or SVG).
void check_print_options(const command& c, const std::string& first_output);

// The colours of PDF and EPS files: CMYK with --cmyk, else RGB.
ulvetrak_output::color_model colors(const command& c);

// The resolution lengths are taken at: --dpi, else 300.
int resolution(const command& c);

// base_size from --x-dim, then the margins from --quiet-zones (with --text
// retail at least the quiet zones, for the digits outside the symbol); a
// recording of the drawing for vector files.
void apply_print_options(ulvetraku::Ulvetrak& control, const command& c);

// Whether the picture has a size on paper: --dpi, or a length given in
// millimetres, mils or inches (then at 300 dpi).
bool on_paper(const command& c);

// What --x-dim gave: with --dpi always, the whole dots of a module, the
// X-dimension they make and its magnification of `nominal_x` (millimetres)
// when the kind has a nominal size; without it, when the whole pixels differ
// from it by more than 5%; nullopt otherwise.
std::optional<std::string> x_dim_note(const command& c, std::optional<double> nominal_x);

// With --dpi and --bar-height, the whole dots of the bars and their length; nullopt otherwise.
std::optional<std::string> bar_height_note(const command& c);

// What --bwr gave in a picture, when its whole pixels differ from it by more than 10%; nullopt otherwise.
std::optional<std::string> bwr_note(const command& c);

// The working bitmap's height that --bar-height asks for; nullopt without it.
std::optional<int> across_for_bar_height(ulvetraku::Ulvetrak& control, const command& c);

}  // namespace ulvetrak_cli
