#include "cli/render_job.h"

#include "cli/stored_control.h"
#include "control/rendering.h"
#include "platform/graphics/errors.h"

#include <stdexcept>
#include <string>

namespace ulvetrak_cli {

namespace {

using ulvetraku::render_at;
using ulvetraku::Ulvetrak;

// Where the picture's size came from, for a message.
std::string size_source(const command& c, bool sideways) {
    const std::string measured = "the symbol's length from --base-size, --nw-ratio, the margins and --code";
    if (c.width && c.height) return "--width and --height";
    if (c.width) return "--width, and as height " + measured;
    if (c.height) return "--height, and as width " + measured;
    return (sideways ? "as height " : "as width ") + measured;
}

}  // namespace

std::unique_ptr<Ulvetrak> make_control(const command& c) {
    auto control = std::make_unique<Ulvetrak>(nullptr);
    if (!c.form.empty()) load_stored_control(*control, c.form, c.component);
    for (const auto& apply : c.settings) apply(*control);
    return control;
}

void size_and_render(Ulvetrak& control, const command& c) {
    if (!c.form.empty()) {
        render_at(control, c.width.value_or(control.Width()), c.height.value_or(control.Height()));
        return;
    }
    // The measuring render is at the size the control has, so that in a batch,
    // where codes mostly draw symbols of one length, it is also the final one.
    const bool measure = !(c.width && c.height);
    if (measure) control.draw_barcode();
    const ulvetraku::picture_size measured = measure ? ulvetraku::symbol_size(control) : ulvetraku::picture_size{};
    const bool sideways = control.rotate != ulvetraku::deg0 && control.rotate != ulvetraku::deg180;
    const int width = c.width.value_or(measured.width);
    const int height = c.height.value_or(measured.height);
    if (measure && width == control.Width() && height == control.Height()) return;
    try {
        render_at(control, width, height);
    } catch (const lcl::EOutOfResources& e) {
        throw std::runtime_error("the picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels (" + size_source(c, sideways) + ") is too large: " + e.what());
    }
}

}  // namespace ulvetrak_cli
