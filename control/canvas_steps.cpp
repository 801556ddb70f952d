#include "control/drawing.h"
#include "control/ulvetraku.h"

#include "platform/graphics/text/text_renderer.h"

#include <algorithm>

namespace ulvetraku {

namespace {

std::int32_t clamped(std::int64_t v) { return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

lcl::text::face_request face_of(const lcl::TFont& font) {
    return {font.Name, (font.Style & 1 << lcl::fsBold) != 0, (font.Style & 1 << lcl::fsItalic) != 0,
            font.PixelsPerEm()};
}

}  // namespace

void Ulvetrak::clear_area(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    if (recording) recording->clear({clamped(left), clamped(top), clamped(right), clamped(bottom)});
    if (drawing_recorded_only()) return;
    lcl::TCanvas& canvas = work_bitmap->Canvas();
    canvas.Brush.Color = paper_color();
    canvas.Brush.Style = lcl::bsSolid;
    canvas.FillRect(clamped(left), clamped(top), clamped(right), clamped(bottom));
}

// Each cell is cleared to the background (the brush is solid) and its text
// drawn over it; what a later cell covers of an earlier text's ink is cleared
// too. `cleared` is an area clear_area has just cleared, whose cells need no clearing.
void Ulvetrak::print_cells(std::int32_t y, std::span<const lcl::text_cell> cells, const lcl::TRect& cleared) {
    lcl::TCanvas& canvas = work_bitmap->Canvas();
    if (!drawing_recorded_only()) canvas.text_row(y, cells, cleared);
    if (!recording) return;
    const std::int32_t line_height = canvas.TextHeight("M");
    // Drawn black on white for a transparent background; in the foreground colour on the way out.
    const lcl::TColor color = transparent_background ? recording->ink : canvas.Font.Color;
    for (const lcl::text_cell& cell : cells) {
        const std::int32_t advance = canvas.TextWidth(cell.text);
        const std::int64_t bottom = std::int64_t(y) + line_height, right = std::int64_t(cell.x) + advance;
        recording->clear({cell.x, y, clamped(right), clamped(bottom)});
        recording->texts.push_back(
            {cell.x, y, advance, line_height, std::string(cell.text), face_of(canvas.Font), color});
    }
}

}  // namespace ulvetraku
