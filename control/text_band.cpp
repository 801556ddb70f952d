#include "control/geometry.h"

#include "platform/strings/utf8.h"

#include <array>
#include <cstddef>
#include <memory_resource>
#include <vector>

namespace ulvetraku {

namespace {

// Sums and differences of positions wrap around at 32 bits, as the painters' cur_x does.
std::int32_t wrapped(std::int64_t value) { return std::int32_t(std::uint32_t(std::uint64_t(value))); }

// The room the measured text leaves in the band, spread over the n - 1 spaces
// between n characters; the division truncates toward zero.
std::int32_t character_gap(std::int32_t numerator, std::size_t characters) {
    return characters < 2 ? 0 : wrapped(numerator / std::int64_t(characters - 1));
}

}  // namespace

bar_geometry bars_of(const Ulvetrak& control) {
    const std::int64_t length = control.work_bitmap->Width(), height = control.work_bitmap->Height();
    return {length, height, control.margin_top, height - control.margin_top - control.margin_bottom,
            control.margin_left, control.cur_x};
}

text_band_geometry text_band_of(const Ulvetrak& control, lcl::TCanvas& canvas) {
    canvas.Font.Assign(control.ocr_font());
    text_band_geometry band{};
    band.text = control.human_readable_text();
    band.line_height = canvas.TextHeight("M");
    band.code_width = canvas.TextWidth(band.text);
    band.cell_width = canvas.TextWidth("A");
    band.characters = lcl::utf8_length(band.text);
    band.left = std::int64_t(control.margin_left) + control.ocr_margin_left;
    band.top = std::int64_t(control.work_bitmap->Height()) - control.ocr_margin_top - control.ocr_margin_bottom -
               band.line_height;
    band.right = std::int64_t(control.margin_left) + control.main_symbol_end() - control.ocr_margin_right -
                 control.ocr_margin_left;
    band.bottom = control.work_bitmap->Height();
    band.first_x = band.left + control.ocr_margin_left;
    band.text_y = band.top + control.ocr_margin_top;
    band.room = band.right - band.left - control.ocr_margin_left - control.ocr_margin_right - band.code_width;
    return band;
}

std::int64_t text_band_geometry::text_end() const {
    const auto n = std::int64_t(characters);
    const std::int64_t gap = n < 2 ? 0 : room / (n - 1);
    return first_x + (n - 1) * (cell_width + gap) + cell_width;
}

// Whitens a band under the bars and prints the code's text there, one
// character per cell of the width of "A", the cells spread evenly over the band.
void Ulvetrak::draw_text_band() {
    lcl::TCanvas& canvas = work_bitmap->Canvas();
    const text_band_geometry band = text_band_of(*this, canvas);
    if (transparent_background || foreground) canvas.Font.Color = ink_color();
    const lcl::TRect cleared{wrapped(band.left), wrapped(band.top), wrapped(band.right), int(band.bottom)};
    clear_area(cleared.Left, cleared.Top, cleared.Right, cleared.Bottom);

    const std::int32_t gap = character_gap(wrapped(band.room), band.characters);
    const std::int32_t step = wrapped(band.cell_width + gap);
    const std::int32_t y = wrapped(band.text_y);
    // The cells of a usual code fit in this room, so that the band does not go to the heap.
    std::array<std::byte, 4096> room;
    std::pmr::monotonic_buffer_resource arena(room.data(), room.size());
    std::pmr::vector<lcl::text_cell> cells(&arena);
    cells.reserve(band.characters);
    std::int32_t x = wrapped(band.first_x);
    const std::string_view text = band.text;
    for (std::size_t pos = 0; pos < text.size(); x = wrapped(std::int64_t(x) + step)) {
        const std::size_t size = lcl::utf8_char_at(text, pos).size;
        cells.push_back({x, text.substr(pos, size)});
        pos += size;
    }
    // Each character as its own TextOut; the canvas draws only what later cells leave showing.
    print_cells(y, cells, cleared);
}

}  // namespace ulvetraku
