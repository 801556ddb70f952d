#include "platform/graphics/canvas.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/glyph_drawing.h"
#include "platform/graphics/text/text_renderer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace lcl {

namespace {
__extension__ using wide = __int128;
// Clamps v into [lo, hi].
std::int64_t clamp64(std::int64_t v, std::int64_t lo, std::int64_t hi) { return std::min(std::max(v, lo), hi); }
}  // namespace

void TCanvas::FillRect(const TRect& rect) {
    if (Brush.Style != bsSolid) return;
    const int left = int(clamp64(rect.Left, 0, bitmap_.Width()));
    const int right = int(clamp64(rect.Right, 0, bitmap_.Width()));
    const int top = int(clamp64(rect.Top, 0, bitmap_.Height()));
    const int bottom = int(clamp64(rect.Bottom, 0, bitmap_.Height()));
    if (left >= right || top >= bottom) return;
    const TColor color = Brush.Color;
    if (left == 0 && right == bitmap_.Width())
        bitmap_.fill_rows(top, bottom, color);
    else
        bitmap_.fill_rect(top, bottom, left, right, color);
    bitmap_.Changed();
}

std::pair<int, int> TCanvas::line_rows(int y1, int y2) const {
    // Pixels y1, y1 +- 1, ... up to but without y2; the same set as [min, max) shifted by one when going up.
    const std::int64_t first = y1 <= y2 ? y1 : std::int64_t(y2) + 1;
    const std::int64_t last = y1 <= y2 ? std::int64_t(y2) : std::int64_t(y1) + 1;
    return {int(clamp64(first, 0, bitmap_.Height())), int(clamp64(last, 0, bitmap_.Height()))};
}

void TCanvas::vertical_line(int x, int y1, int y2) {
    const auto [top, bottom] = line_rows(y1, y2);
    if (top < bottom) bitmap_.queue_column(x, top, bottom, Pen.Color);
}

void TCanvas::vertical_lines(int left, int right, int y1, int y2) {
    if (Pen.Style == psClear) return;
    const auto [top, bottom] = line_rows(y1, y2);
    const int from = int(clamp64(left, 0, bitmap_.Width())), to = int(clamp64(right, 0, bitmap_.Width()));
    if (top < bottom) bitmap_.queue_columns(from, to, top, bottom, Pen.Color);
    bitmap_.Changed();
}

void TCanvas::vertical_lines(std::span<column_span> spans, int y1, int y2) {
    if (Pen.Style == psClear || spans.empty()) return;
    const auto [top, bottom] = line_rows(y1, y2);
    for (column_span& span : spans) {
        span.left = int(clamp64(span.left, 0, bitmap_.Width()));
        span.right = int(clamp64(span.right, 0, bitmap_.Width()));
    }
    if (top < bottom) bitmap_.queue_column_spans(spans, top, bottom, Pen.Color);
    bitmap_.Changed();
}

void TCanvas::Line(int x1, int y1, int x2, int y2) {
    if (Pen.Style == psClear) return;
    if (x1 == x2) {
        if (x1 >= 0 && x1 < bitmap_.Width()) vertical_line(x1, y1, y2);
        bitmap_.Changed();
        return;
    }
    // Step along the major axis; the minor coordinate of step i is the start's
    // plus i * minor / major rounded half away from the start. Only the steps
    // whose major coordinate lies inside the bitmap are visited, so the work is
    // bounded by the bitmap, not by the line's length.
    const std::int64_t dx = std::int64_t(x2) - x1, dy = std::int64_t(y2) - y1;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = x_major ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = x_major ? std::llabs(dy) : std::llabs(dx);
    const std::int64_t major_start = x_major ? x1 : y1, minor_start = x_major ? y1 : x1;
    const int major_step = (x_major ? dx : dy) > 0 ? 1 : -1;
    const int minor_step = (x_major ? dy : dx) >= 0 ? 1 : -1;
    const std::int64_t major_size = x_major ? bitmap_.Width() : bitmap_.Height();
    // Steps i in [0, major) with major_start + i * major_step in [0, major_size).
    std::int64_t i_begin, i_end;
    if (major_step > 0) {
        i_begin = -major_start;
        i_end = major_size - major_start;
    } else {
        i_begin = major_start - (major_size - 1);
        i_end = major_start + 1;
    }
    i_begin = std::max<std::int64_t>(i_begin, 0);
    i_end = std::min(i_end, major);
    for (std::int64_t i = i_begin; i < i_end; ++i) {
        // i and minor are below 2^32, so the product needs more than 64 bits.
        const auto offset = std::int64_t((2 * wide(i) * minor + major) / (2 * wide(major)));
        const std::int64_t a = major_start + i * major_step;
        const std::int64_t b = minor_start + offset * minor_step;
        const std::int64_t x = x_major ? a : b, y = x_major ? b : a;
        if (bitmap_.contains(x, y)) bitmap_.set_pixel(int(x), int(y), Pen.Color);
    }
    bitmap_.Changed();
}

text::sized_face* TCanvas::text_face() {
    const bool same = face_resolved_ && face_font_.Name == Font.Name && face_font_.Size == Font.Size &&
                      face_font_.Style == Font.Style;
    if (!same) {
        face_font_.Assign(Font);
        face_ = text::face_for({Font.Name, (Font.Style & 1 << fsBold) != 0, (Font.Style & 1 << fsItalic) != 0, Font.PixelsPerEm()});
        face_resolved_ = true;
    }
    return face_;
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    text::sized_face* face = text_face();
    if (!face || !text::may_reach(*face, x, y, text.size(), bitmap_.Width(), bitmap_.Height())) return;
    const std::int64_t right = std::int64_t(x) + text::advance_of(*face, text);
    const std::int64_t bottom = std::int64_t(y) + text::line_height(*face);
    FillRect(x, y, int(std::min<std::int64_t>(right, INT_MAX)), int(std::min<std::int64_t>(bottom, INT_MAX)));
    {
        // Let go before the change is reported, as a handler may draw text.
        text::glyph_hold glyphs(*face);
        if (!glyphs.ready(text)) glyphs.alone();
        draw_glyphs(glyphs, bitmap_, x, y, text, Font.Color, Brush.Color, {0, 0, bitmap_.Width(), bitmap_.Height()});
    }
    bitmap_.Changed();
}

int TCanvas::TextWidth(std::string_view text) {
    text::sized_face* face = text_face();
    return face ? int(std::min<std::int64_t>(text::advance_of(*face, text), INT_MAX)) : 0;
}

int TCanvas::TextHeight(std::string_view) {
    text::sized_face* face = text_face();
    return face ? text::line_height(*face) : 0;
}

}  // namespace lcl
