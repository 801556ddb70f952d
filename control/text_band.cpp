#include "control/ulvetraku.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/text/utf8.h"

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

// Whitens a band under the bars and prints code there, one character per
// cell of the width of "A", the cells spread evenly over the band. The text
// margins count twice: once in the band's edges (ocr_margin_left moves the
// band's right edge in as well) and once more in the room left for the gap
// and in the first cell's x.
void Ulvetrak::draw_text_band() {
    lcl::TCanvas& canvas = work_bitmap->Canvas();
    canvas.Font.Assign(ocr_font_);
    if (transparent_background || foreground) canvas.Font.Color = ink_color();
    const std::int32_t line_height = canvas.TextHeight("M");
    const std::int32_t code_width = canvas.TextWidth(code);
    const std::int32_t cell_width = canvas.TextWidth("A");

    const std::int32_t left = wrapped(std::int64_t(margin_left) + ocr_margin_left);
    const std::int32_t top = wrapped(std::int64_t(work_bitmap->Height()) - ocr_margin_top - ocr_margin_bottom - line_height);
    const std::int32_t right = wrapped(std::int64_t(margin_left) + cur_x - ocr_margin_right - ocr_margin_left);
    const std::int32_t bottom = work_bitmap->Height();
    clear_area(left, top, right, bottom);

    const std::size_t characters = lcl::utf8_length(code);
    const std::int32_t gap = character_gap(
        wrapped(std::int64_t(right) - left - ocr_margin_left - ocr_margin_right - code_width), characters);
    const std::int32_t step = wrapped(std::int64_t(cell_width) + gap);
    const std::int32_t y = wrapped(std::int64_t(top) + ocr_margin_top);
    // The cells of a usual code fit in this room, so that the band does not go to the heap.
    std::array<std::byte, 4096> room;
    std::pmr::monotonic_buffer_resource arena(room.data(), room.size());
    std::pmr::vector<lcl::text_cell> cells(&arena);
    cells.reserve(characters);
    std::int32_t x = wrapped(std::int64_t(left) + ocr_margin_left);
    for (std::size_t pos = 0; pos < code.size(); x = wrapped(std::int64_t(x) + step)) {
        const std::size_t size = lcl::utf8_char_at(code, pos).size;
        cells.push_back({x, std::string_view(code).substr(pos, size)});
        pos += size;
    }
    // Each character as its own TextOut; the canvas draws only what later cells leave showing.
    print_cells(y, cells);
}

}  // namespace ulvetraku
