#include "cli/render_job.h"

#include "cli/addon_code.h"
#include "cli/batch_input.h"
#include "cli/print_options.h"
#include "control/quiet_zones.h"
#include "cli/stored_control.h"
#include "control/rendering.h"
#include "platform/graphics/errors.h"

#include <stdexcept>
#include <string>

namespace ulvetrak_cli {

namespace {

using ulvetraku::render_at;
using ulvetraku::Ulvetrak;

constexpr int default_across = 80;

// Where the picture's size came from, for a message.
std::string size_source(const command& c, bool sideways) {
    const std::string measured = "the symbol's length from --base-size, --nw-ratio, the margins and --code";
    if (c.width && c.height) return "--width and --height";
    if (c.width) return "--width, and as height " + measured;
    if (c.height) return "--height, and as width " + measured;
    return (sideways ? "as height " : "as width ") + measured;
}

// The size across the bars, when --bar-height gave it.
std::string bar_height_source(const command& c) {
    return c.bar_height && !(c.width && c.height) ? ", across the bars --bar-height" : "";
}

// --gs1 turns Code 128 into GS1-128 and QR Code and Data Matrix into their
// GS1 mode, whether the kind came from --kind or a stored control.
void select_gs1(Ulvetrak& control) {
    if (control.kind == ulvetraku::ul_code128) control.kind = ulvetraku::ul_gs1_128;
    if (control.kind == ulvetraku::ul_qr || control.kind == ulvetraku::ul_datamatrix) control.gs1 = true;
    if (control.kind != ulvetraku::ul_gs1_128 && !control.gs1)
        throw std::runtime_error("--gs1 puts GS1 data in Code 128, QR Code or Data Matrix, but the control's kind is " +
                                 std::string(ulvetraku::symbology_name(control.kind)) + "; leave --gs1 out");
}

// The symbol's size, where the picture takes its length from the symbol; a
// symbol longer than any picture is refused with its length.
ulvetraku::picture_size measured_size(const Ulvetrak& control, const command& c, int across, bool sideways) {
    if (sideways ? c.height.has_value() : c.width.has_value())
        return sideways ? ulvetraku::picture_size{across, 1} : ulvetraku::picture_size{1, across};
    try {
        return ulvetraku::symbol_size(control, across);
    } catch (const lcl::EOutOfResources& e) {
        throw std::runtime_error(std::string(e.what()) +
                                 " (its length from --base-size, --nw-ratio, the margins and --code); make it shorter");
    }
}

}  // namespace

std::unique_ptr<Ulvetrak> make_control(const command& c) {
    auto control = std::make_unique<Ulvetrak>(nullptr, ulvetraku::first_render_deferred{});
    if (!c.form.empty()) load_stored_control(*control, c.form, c.component);
    apply_command(*control, c);
    return control;
}

void apply_command(Ulvetrak& control, const command& c) {
    for (const auto& apply : c.settings) apply(control);
    if (c.gs1) select_gs1(control);
    check_code_length(control.code.size(), "");
    set_code(control, control.code, control.addon);
    apply_print_options(control, c);
}

void take_line(Ulvetrak& control, const command& c, const std::string& line, const std::string& given_addon) {
    set_code(control, line, given_addon);
    if (c.quiet_zones) ulvetraku::apply_quiet_zones(control);
}

void size_and_render(Ulvetrak& control, const command& c) {
    const std::optional<int> bar_across = across_for_bar_height(control, c);
    const bool sideways = control.rotate != ulvetraku::deg0 && control.rotate != ulvetraku::deg180;
    if (!c.form.empty()) {
        const int stored_width = bar_across && sideways ? *bar_across : control.Width();
        const int stored_height = bar_across && !sideways ? *bar_across : control.Height();
        render_at(control, c.width.value_or(stored_width), c.height.value_or(stored_height));
        return;
    }
    const ulvetraku::picture_size symbol = measured_size(control, c, bar_across.value_or(default_across), sideways);
    const int width = c.width.value_or(symbol.width);
    const int height = c.height.value_or(symbol.height);
    try {
        render_at(control, width, height);
    } catch (const lcl::EOutOfResources& e) {
        throw std::runtime_error("the picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels (" + size_source(c, sideways) + bar_height_source(c) + ") is too large: " +
                                 e.what());
    }
}

}  // namespace ulvetrak_cli
