#include "platform/graphics/canvas.h"

#include "platform/graphics/glyph_drawing.h"
#include "platform/graphics/text/text_renderer.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <array>
#include <cstddef>
#include <map>
#include <memory_resource>
#include <vector>

namespace lcl {

namespace {

// Drawings that changed nothing since the last change, remembered to skip their repetitions.
constexpr std::size_t quiet_limit = 16;

// Columns that cells cover, as disjoint intervals [left, right) keyed by their left end.
class covered_columns {
public:
    explicit covered_columns(std::pmr::memory_resource* memory) : intervals_(memory) {}

    // Calls visible(from, to) for each part of [from, to) that no interval covers.
    template <class Visible>
    void uncovered(std::int64_t from, std::int64_t to, Visible visible) const {
        auto it = intervals_.upper_bound(from);
        if (it != intervals_.begin() && std::prev(it)->second > from) --it;
        for (; it != intervals_.end() && it->first < to && from < to; ++it) {
            if (it->first > from) visible(from, it->first);
            from = std::max(from, it->second);
        }
        if (from < to) visible(from, to);
    }

    void cover(std::int64_t from, std::int64_t to) {
        if (from >= to) return;
        auto it = intervals_.upper_bound(from);
        if (it != intervals_.begin()) {
            const auto before = std::prev(it);
            if (before->second >= to) return;  // covered already
            if (before->second >= from) {
                it = before;
                from = it->first;
            }
        }
        while (it != intervals_.end() && it->first <= to) {
            to = std::max(to, it->second);
            it = intervals_.erase(it);
        }
        intervals_.emplace(from, to);
    }

private:
    std::pmr::map<std::int64_t, std::int64_t> intervals_;
};

// What the cells of later texts leave visible of one text: its columns
// [from, to) in the rows of the cells, or (in_band false) its ink above and
// below those rows, which no cell covers.
struct part {
    std::size_t text;
    std::int32_t from, to;
    bool in_band;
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

std::int64_t cell_right(text::sized_face& face, const text_cell& t) {
    return std::min<std::int64_t>(std::int64_t(t.x) + text::advance_of(face, t.text), INT_MAX);
}

// From the last text to the first: the parts of each that no later cell covers.
std::pmr::vector<part> visible_parts(text::sized_face& face, std::span<const text_cell> texts, const row_geometry& g,
                                     std::pmr::memory_resource* memory) {
    std::pmr::vector<part> parts(memory);
    covered_columns covered(memory);
    for (std::size_t k = texts.size(); k-- > 0;) {
        const text_cell& t = texts[k];
        if (!text::may_reach(face, t.x, g.band_top, t.text.size(), g.width, g.height)) continue;
        const std::int64_t right = cell_right(face, t);
        const text::pixel_box ink = text::ink_box(face, t.text);
        const bool has_ink = ink.left < ink.right && ink.top < ink.bottom;
        if (has_ink && (ink.top < 0 || g.band_top + ink.bottom > g.band_bottom))
            parts.push_back({k, 0, 0, false});
        const std::int64_t from = std::max<std::int64_t>(has_ink ? std::min(t.x + ink.left, std::int64_t(t.x)) : t.x, 0);
        const std::int64_t to = std::min<std::int64_t>(has_ink ? std::max(t.x + ink.right, right) : right, g.width);
        covered.uncovered(from, to, [&](std::int64_t a, std::int64_t b) {
            parts.push_back({k, std::int32_t(a), std::int32_t(b), true});
        });
        if (g.solid) covered.cover(std::max<std::int64_t>(t.x, 0), std::min<std::int64_t>(right, g.width));
    }
    return parts;
}

// Paints the cell of a text within columns [from, to) in the brush colour; whether any pixel changed.
bool paint_cell(TBitmap& bitmap, TColor brush, text::sized_face& face, const text_cell& t, std::int64_t from,
                std::int64_t to, const row_geometry& g) {
    const int left = int(std::max<std::int64_t>(t.x, from)), right = int(std::min(cell_right(face, t), to));
    const int top = int(std::max<std::int64_t>(g.band_top, 0));
    const int bottom = int(std::min<std::int64_t>(g.band_bottom, g.height));
    if (inside(g.painted, left, top, right, bottom)) return false;
    bool changed = false;
    for (int row = top; g.solid && row < bottom && left < right; ++row) {
        TColor* pixels = bitmap.row(row);
        // Cells usually lie on a band painted in their colour already: then there is nothing to write.
        // The test reads the whole span without a branch per pixel, which the compiler turns into vector code.
        TColor differing = 0;
        for (int x = left; x < right; ++x) differing |= pixels[x] ^ brush;
        if (differing != 0) {
            std::fill(pixels + left, pixels + right, brush);
            changed = true;
        }
    }
    return changed;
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
    const auto draw = [&](const part& p) {
        const text_cell& t = texts[p.text];
        if (!p.in_band) {
            const bool above = draw_glyphs(*face, bitmap_, t.x, y, t.text, Font.Color, Brush.Color, {0, 0, g.width, g.band_top});
            const bool below =
                draw_glyphs(*face, bitmap_, t.x, y, t.text, Font.Color, Brush.Color, {0, g.band_bottom, g.width, g.height});
            return above || below;
        }
        const bool cleared = paint_cell(bitmap_, Brush.Color, *face, t, p.from, p.to, g);
        const text::pixel_box clip{p.from, g.band_top, p.to, g.band_bottom};
        return draw_glyphs(*face, bitmap_, t.x, y, t.text, Font.Color, Brush.Color, clip) || cleared;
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
    const std::pmr::vector<part> parts = visible_parts(*face, texts, g, &arena);
    std::pmr::vector<part> quiet(&arena);
    for (auto p = parts.rbegin(); p != parts.rend(); ++p) {
        if (std::any_of(quiet.begin(), quiet.end(), [&](const part& q) { return same(q, *p); })) continue;
        if (draw(*p))
            quiet.clear();
        else if (quiet.size() < quiet_limit)
            quiet.push_back(*p);
    }
    bitmap_.Changed();
}

}  // namespace lcl
