#include "cli/run.h"

#include "cli/command_line.h"
#include "cli/picture_file.h"

#include <algorithm>
#include <exception>

namespace ulvetrak_cli {

namespace {

using ulvetraku::Ulvetrak;

constexpr int default_across = 80;

bool turned_sideways(const Ulvetrak& control) { return control.rotate != ulvetraku::deg0 && control.rotate != ulvetraku::deg180; }

// The symbol's length from the left margin to the right margin, as the last render left cur_x.
int symbol_length(const Ulvetrak& control) {
    const std::int64_t length = std::int64_t(control.cur_x) + control.margin_right;
    return int(std::clamp<std::int64_t>(length, 1, INT32_MAX));
}

// Gives the control its size, measuring the symbol for a side not given, and renders it.
void size_and_render(Ulvetrak& control, const command& c) {
    int along = 0;
    if (!(c.width && c.height)) {
        control.draw_barcode();
        along = symbol_length(control);
    }
    const bool sideways = turned_sideways(control);
    const int width = c.width.value_or(sideways ? default_across : along);
    const int height = c.height.value_or(sideways ? along : default_across);
    const bool same_size = width == control.Width() && height == control.Height();
    control.SetBounds(0, 0, width, height);
    if (same_size) control.draw_barcode();
}

}  // namespace

int run(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    command c;
    try {
        c = parse_command_line(args);
        if (!c.help && !c.version && !c.pattern && c.output.empty())
            throw usage_error("nothing to do: give -o FILE or --pattern (see --help)");
        if (!c.output.empty()) format_of(c.output);
    } catch (const usage_error& e) {
        err << "ulvetrak: " << e.what() << '\n';
        return 2;
    }
    if (c.help) {
        out << usage_text;
        return 0;
    }
    if (c.version) {
        out << "ulvetrak " << ULVETRAK_VERSION << '\n';
        return 0;
    }
    try {
        Ulvetrak control(nullptr);
        for (const auto& apply : c.settings) apply(control);
        if (c.pattern) {
            out << control.encode_code() << '\n';
            return 0;
        }
        size_and_render(control, c);
        write_picture(control.Picture().Bitmap(), c.output, out);
    } catch (const std::exception& e) {
        err << "ulvetrak: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace ulvetrak_cli
