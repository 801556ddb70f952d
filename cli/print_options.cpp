#include "cli/print_options.h"

#include "cli/output_file.h"
#include "control/bar_length.h"
#include "control/drawing.h"
#include "control/quiet_zones.h"
#include "platform/strings/quoted.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace ulvetrak_cli {

namespace {

constexpr int max_dpi = 1000000;
constexpr double noted_deviation = 0.05;
constexpr double noted_bwr_deviation = 0.10;

ulvetraku::length parse_length_option(std::string_view option, std::string_view value) {
    const auto l = ulvetraku::parse_length(value);
    if (!l)
        throw usage_error(std::string(option) + ": " + lcl::in_quotes(value) +
                          " is not a length above 0 (such as 0.33mm, 13mil, 0.013in, or pixels: 4)");
    return *l;
}

// "#rrggbb", hexadecimal digits in either case.
lcl::TColor parse_colour(std::string_view option, std::string_view value) {
    unsigned rgb = 0;
    const bool hex = value.size() == 7 && value[0] == '#' &&
                     std::from_chars(value.data() + 1, value.data() + 7, rgb, 16).ptr == value.data() + 7;
    if (!hex) throw usage_error(std::string(option) + ": " + lcl::in_quotes(value) + " is not a colour #rrggbb");
    return lcl::RGBToColor(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string dots(std::int32_t n) { return std::to_string(n) + (n == 1 ? " dot" : " dots"); }

}  // namespace

void read_dpi(command& c, std::string_view option, std::string_view value) {
    int dpi = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || dpi < 1 || dpi > max_dpi)
        throw usage_error(std::string(option) + ": " + lcl::in_quotes(value) + " is not a resolution from 1 to " +
                          std::to_string(max_dpi) + " dots per inch");
    c.dpi = dpi;
}

void read_x_dim(command& c, std::string_view option, std::string_view value) {
    c.x_dim = parse_length_option(option, value);
}

void read_bar_height(command& c, std::string_view option, std::string_view value) {
    c.bar_height = parse_length_option(option, value);
}

void read_bwr(command& c, std::string_view option, std::string_view value) {
    c.bwr = parse_length_option(option, value);
}

void read_quiet_zones(command& c, std::string_view, std::string_view) { c.quiet_zones = true; }

void read_fg(command& c, std::string_view option, std::string_view value) {
    const lcl::TColor colour = parse_colour(option, value);
    c.settings.push_back([colour](ulvetraku::Ulvetrak& u) { u.foreground = colour; });
}

void read_bg(command& c, std::string_view option, std::string_view value) {
    c.transparent = value == "none";
    if (c.transparent) {
        c.settings.push_back([](ulvetraku::Ulvetrak& u) { u.transparent_background = true; });
        return;
    }
    const lcl::TColor colour = parse_colour(option, value);
    c.settings.push_back([colour](ulvetraku::Ulvetrak& u) {
        u.background = colour;
        u.transparent_background = false;
    });
}

void read_text(command& c, std::string_view option, std::string_view value) {
    if (value != "band" && value != "retail")
        throw usage_error(std::string(option) + ": unknown value " + lcl::in_quotes(value) + " (one of band retail)");
    c.retail = value == "retail";
    const auto layout = c.retail ? ulvetraku::ocr_layout_kind::retail : ulvetraku::ocr_layout_kind::band;
    c.settings.push_back([layout](ulvetraku::Ulvetrak& u) { u.ocr_layout = layout; });
}

void check_print_options(const command& c, const std::string& first_output) {
    if (c.transparent && !output_format(first_output).transparent_background)
        throw usage_error("--bg none: " + lcl::in_quotes(first_output) +
                          " cannot hold a transparent background; write " +
                          ulvetrak_output::transparent_formats_listed());
    if (c.cmyk && !ulvetrak_output::holds_cmyk(output_format(first_output)))
        throw usage_error("--cmyk: " + lcl::in_quotes(first_output) + " holds RGB colours only; write " +
                          ulvetrak_output::cmyk_formats_listed());
}

ulvetrak_output::color_model colors(const command& c) {
    return c.cmyk ? ulvetrak_output::color_model::cmyk : ulvetrak_output::color_model::rgb;
}

int resolution(const command& c) { return c.dpi.value_or(ulvetraku::default_dpi); }

void apply_print_options(ulvetraku::Ulvetrak& control, const command& c) {
    if (vector_output(c)) {
        // Vector files need the drawing alone, not the picture.
        control.recording = std::make_unique<ulvetraku::drawing>();
        control.recording_only = true;
    }
    if (c.x_dim) control.base_size = ulvetraku::whole_pixels(*c.x_dim, resolution(c));
    if (c.bwr) control.bar_width_reduction = ulvetraku::pixels_of(*c.bwr, resolution(c));
    if (c.quiet_zones) ulvetraku::apply_quiet_zones(control);
    if (c.retail && control.kind >= ulvetraku::ul_jan13 && control.kind <= ulvetraku::ul_upc_e)
        ulvetraku::widen_to_quiet_zones(control);
}

bool on_paper(const command& c) {
    const auto paper = [](const std::optional<ulvetraku::length>& l) {
        return l && l->unit != ulvetraku::length_unit::pixels;
    };
    return c.dpi || paper(c.x_dim) || paper(c.bar_height) || paper(c.bwr);
}

std::optional<std::string> x_dim_note(const command& c, std::optional<double> nominal_x) {
    if (!c.x_dim || (!c.dpi && c.x_dim->unit == ulvetraku::length_unit::pixels)) return std::nullopt;
    const int dpi = resolution(c);
    const double asked = ulvetraku::pixels_of(*c.x_dim, dpi);
    const std::int32_t given = ulvetraku::whole_pixels(*c.x_dim, dpi);
    const double x = ulvetraku::millimetres_of(given, dpi);
    if (c.dpi) {
        const std::string asked_text = c.x_dim->unit == ulvetraku::length_unit::pixels
                                           ? ""
                                           : " " + fixed(ulvetraku::millimetres_of(asked, dpi), 3) + " mm asked,";
        return "--x-dim:" + asked_text + " modules of " + dots(given) + " at " + std::to_string(dpi) +
               " dpi: X-dimension " + fixed(x, 3) + " mm" +
               (nominal_x ? " (" + fixed(100 * x / *nominal_x, 0) + "%)" : "");
    }
    if (std::abs(given - asked) <= noted_deviation * asked) return std::nullopt;
    return "--x-dim: " + fixed(asked, 2) + " pixels at " + std::to_string(dpi) + " dpi asked, modules of " +
           std::to_string(given) + (given == 1 ? " pixel" : " pixels") + " given: an X-dimension of " +
           fixed(x, 3) + " mm";
}

std::optional<std::string> bar_height_note(const command& c) {
    if (!c.bar_height || !c.dpi) return std::nullopt;
    const std::int32_t given = ulvetraku::whole_pixels(*c.bar_height, *c.dpi);
    const std::string asked_text =
        c.bar_height->unit == ulvetraku::length_unit::pixels
            ? ""
            : " " + fixed(ulvetraku::millimetres_of(ulvetraku::pixels_of(*c.bar_height, *c.dpi), *c.dpi), 2) +
                  " mm asked,";
    return "--bar-height:" + asked_text + " bars of " + dots(given) + " at " + std::to_string(*c.dpi) +
           " dpi: " + fixed(ulvetraku::millimetres_of(given, *c.dpi), 2) + " mm";
}

std::optional<std::string> bwr_note(const command& c) {
    if (!c.bwr || vector_output(c) || c.pattern || c.check_only) return std::nullopt;
    const int dpi = resolution(c);
    const double asked = ulvetraku::pixels_of(*c.bwr, dpi);
    const double given = std::round(asked);
    if (std::abs(given - asked) <= noted_bwr_deviation * asked) return std::nullopt;
    const std::string at = c.bwr->unit == ulvetraku::length_unit::pixels ? "" : " at " + std::to_string(dpi) + " dpi";
    return "--bwr: " + fixed(asked, 2) + " pixels" + at + " asked, the picture's bars narrower by " + fixed(given, 0) +
           (given == 1 ? " pixel" : " pixels") + " (" + fixed(ulvetraku::millimetres_of(given, dpi), 3) + " mm)";
}

std::optional<int> across_for_bar_height(ulvetraku::Ulvetrak& control, const command& c) {
    if (!c.bar_height) return std::nullopt;
    return ulvetraku::across_for_bar_length(control, ulvetraku::whole_pixels(*c.bar_height, resolution(c)));
}

}  // namespace ulvetrak_cli
