#include "platform/graphics/canvas.h"

#include "platform/graphics/glyph_drawing.h"
#include "platform/graphics/text/text_renderer.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>
#include <array>
#include <cstddef>
#include <memory_resource>
#include <vector>

namespace lcl {

namespace {

// Drawings that changed nothing since the last change, remembered to skip their repetitions.
constexpr std::size_t quiet_limit = 16;

// Columns that cells cover, as disjoint intervals [left, right), kept from
// right to left: cells met from the last to the first usually lie left of all
// the intervals so far, so that their interval goes to the end.
class covered_columns {
public:
    explicit covered_columns(std::pmr::memory_resource* memory) : intervals_(memory) {}

    // Calls visible(from, to) for each part of [from, to) that no interval covers.
    template <class Visible>
    void uncovered(std::int64_t from, std::int64_t to, Visible visible) const {
        for (auto it = first_reaching(from); it != intervals_.rend() && it->left < to && from < to; ++it) {
            if (it->left > from) visible(from, it->left);
            from = std::max(from, it->right);
        }
        if (from < to) visible(from, to);
    }

    void cover(std::int64_t from, std::int64_t to) {
        if (from >= to) return;
        // The intervals that touch or overlap [from, to) are joined into it.
        auto first = first_reaching(from);
        auto last = first;
        while (last != intervals_.rend() && last->left <= to) {
            from = std::min(from, last->left);
            to = std::max(to, last->right);
            ++last;
        }
        // In the vector's order the joined ones lie between last.base() and first.base().
        const auto kept = intervals_.erase(last.base(), first.base());
        intervals_.insert(kept, {from, to});
    }

private:
    struct interval {
        std::int64_t left, right;
    };
    using intervals = std::pmr::vector<interval>;
    // From left to right, the first interval whose right end reaches x or
    // beyond (its columns touch or lie right of x): at once when x lies left
    // of all.
    intervals::const_reverse_iterator first_reaching(std::int64_t x) const {
        if (intervals_.empty() || x <= intervals_.back().right) return intervals_.rbegin();
        // Right ends fall from the front to the back: the last one at or beyond x, as a reverse iterator.
        const auto it = std::partition_point(intervals_.begin(), intervals_.end(),
                                             [x](const interval& i) { return i.right >= x; });
        return intervals::const_reverse_iterator(it);
    }
    intervals::reverse_iterator first_reaching(std::int64_t x) {
        const auto it = std::as_const(*this).first_reaching(x);
        return intervals::reverse_iterator(intervals_.begin() + (it.base() - intervals_.cbegin()));
    }
    intervals intervals_;
};

// What the cells of later texts leave visible of one text: its columns
// [from, to) in the rows of the cells, or (in_band false) its ink above and
// below those rows, which no cell covers; and the right end of its cell.
struct part {
    std::size_t text;
    std::int32_t from, to;
    bool in_band;
    std::int32_t cell_right;
};

// Where the texts of one row lie: the rows of every cell, the bitmap's size,
// whether cells are painted (a solid brush), and the area already painted.
struct row_geometry {
    std::int64_t band_top, band_bottom;
    int width, height;
    bool solid;
    TRect painted;
};

bool inside(const TRect& r, int left, int top, int right, int bottom) {
    return left >= r.Left && right <= r.Right && top >= r.Top && bottom <= r.Bottom;
}

// The right end of a text's cell, INT_MAX at most.
std::int64_t cell_right(const text_cell& t, const text::text_extent& extent) {
    return std::min<std::int64_t>(std::int64_t(t.x) + extent.advance, INT_MAX);
}

// From the last text to the first: the parts of each that no later cell covers.
std::pmr::vector<part> visible_parts(text::glyph_hold& glyphs, std::span<const text_cell> texts, const row_geometry& g,
                                     std::pmr::memory_resource* memory) {
    std::pmr::vector<part> parts(memory);
    covered_columns covered(memory);
    for (std::size_t k = texts.size(); k-- > 0;) {
        const text_cell& t = texts[k];
        if (!text::may_reach(glyphs.face(), t.x, g.band_top, t.text.size(), g.width, g.height)) continue;
        const text::text_extent extent = glyphs.extent(t.text);
        const std::int64_t right = cell_right(t, extent);
        const text::pixel_box& ink = extent.ink;
        const bool has_ink = ink.left < ink.right && ink.top < ink.bottom;
        if (has_ink && (ink.top < 0 || g.band_top + ink.bottom > g.band_bottom))
            parts.push_back({k, 0, 0, false, std::int32_t(right)});
        const std::int64_t from = std::max<std::int64_t>(has_ink ? std::min(t.x + ink.left, std::int64_t(t.x)) : t.x, 0);
        const std::int64_t to = std::min<std::int64_t>(has_ink ? std::max(t.x + ink.right, right) : right, g.width);
        covered.uncovered(from, to, [&](std::int64_t a, std::int64_t b) {
            parts.push_back({k, std::int32_t(a), std::int32_t(b), true, std::int32_t(right)});
        });
        if (g.solid) covered.cover(std::max<std::int64_t>(t.x, 0), std::min<std::int64_t>(right, g.width));
    }
    return parts;
}

// Paints the cell of a text within columns [from, to) in the brush colour; whether any pixel changed.
bool paint_cell(TBitmap& bitmap, TColor brush, const text_cell& t, std::int64_t right, std::int64_t from,
                std::int64_t to, const row_geometry& g) {
    const int left = int(std::max<std::int64_t>(t.x, from)), end = int(std::min(right, to));
    const int top = int(std::max<std::int64_t>(g.band_top, 0));
    const int bottom = int(std::min<std::int64_t>(g.band_bottom, g.height));
    if (inside(g.painted, left, top, end, bottom)) return false;
    bool changed = false;
    for (int row = top; g.solid && row < bottom && left < end; ++row) {
        TColor* pixels = bitmap.row(row);
        // Cells usually lie on a band painted in their colour already: then there is nothing to write.
        // The test reads the whole span without a branch per pixel, which the compiler turns into vector code.
        TColor differing = 0;
        for (int x = left; x < end; ++x) differing |= pixels[x] ^ brush;
        if (differing != 0) {
            std::fill(pixels + left, pixels + end, brush);
            changed = true;
        }
    }
    return changed;
}

// Draws what shows of each text in the row, from the first text to the last.
void draw_parts(TBitmap& bitmap, text::glyph_hold& glyphs, int y, std::span<const text_cell> texts,
                const row_geometry& g, TColor ink, TColor brush) {
    const auto draw = [&](const part& p) {
        const text_cell& t = texts[p.text];
        if (!p.in_band) {
            const bool above = draw_glyphs(glyphs, bitmap, t.x, y, t.text, ink, brush, {0, 0, g.width, g.band_top});
            const bool below = draw_glyphs(glyphs, bitmap, t.x, y, t.text, ink, brush, {0, g.band_bottom, g.width, g.height});
            return above || below;
        }
        const bool cleared = paint_cell(bitmap, brush, t, p.cell_right, p.from, p.to, g);
        const text::pixel_box clip{p.from, g.band_top, p.to, g.band_bottom};
        return draw_glyphs(glyphs, bitmap, t.x, y, t.text, ink, brush, clip) || cleared;
    };
    // A drawing that changed nothing leaves the pixels as they were; while
    // nothing changes, the same drawing again changes nothing either.
    const auto same = [&](const part& a, const part& b) {
        return a.from == b.from && a.to == b.to && a.in_band == b.in_band && texts[a.text].x == texts[b.text].x &&
               texts[a.text].text == texts[b.text].text;
    };
    // The analysis of a usual row fits in this room, so that drawing text does not go to the heap.
    std::array<std::byte, 8192> room;
    std::pmr::monotonic_buffer_resource arena(room.data(), room.size());
    const std::pmr::vector<part> parts = visible_parts(glyphs, texts, g, &arena);
    std::pmr::vector<part> quiet(&arena);
    for (auto p = parts.rbegin(); p != parts.rend(); ++p) {
        if (std::any_of(quiet.begin(), quiet.end(), [&](const part& q) { return same(q, *p); })) continue;
        if (draw(*p))
            quiet.clear();
        else if (quiet.size() < quiet_limit)
            quiet.push_back(*p);
    }
}

}  // namespace

// With a solid brush every pixel ends as the last cell that covers it left it
// (white), with the ink of that text and of later texts blended over it in
// order. So a text's drawing matters only outside the cells of the texts after
// it, and within the rows of the cells those are whole columns: a pass from the
// last text to the first finds the visible columns of each, and a pass in
// order draws them.
void TCanvas::text_row(int y, std::span<const text_cell> texts, const TRect& painted) {
    text::sized_face* face = text_face();
    if (!face) return;
    const row_geometry g{y, std::min<std::int64_t>(std::int64_t(y) + text::line_height(*face), INT_MAX),
                         bitmap_.Width(), bitmap_.Height(), Brush.Style == bsSolid, painted};
    {
        // One hold of the glyphs for the whole row, each text measured once; let
        // go before the change is reported, as a handler may draw text.
        text::glyph_hold glyphs(*face);
        if (!std::all_of(texts.begin(), texts.end(), [&](const text_cell& t) { return glyphs.ready(t.text); }))
            glyphs.alone();
        draw_parts(bitmap_, glyphs, y, texts, g, Font.Color, Brush.Color);
    }
    bitmap_.Changed();
}

}  // namespace lcl
