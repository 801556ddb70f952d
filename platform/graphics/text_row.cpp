#include "platform/graphics/canvas.h"

#include "platform/graphics/text_renderer.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <vector>

namespace lcl {

namespace {

// Drawings that changed nothing since the last change, remembered to skip their repetitions.
constexpr std::size_t quiet_limit = 16;

// Columns that cells cover, as disjoint intervals [left, right) keyed by their left end.
class covered_columns {
public:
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
    std::map<std::int64_t, std::int64_t> intervals_;
};

// What the cells of later texts leave visible of one text: its columns
// [from, to) in the rows of the cells, or (in_band false) its ink above and
// below those rows, which no cell covers.
struct part {
    std::size_t text;
    std::int32_t from, to;
    bool in_band;
};

}  // namespace

// With a solid brush every pixel ends as the last cell that covers it left it
// (white), with the ink of that text and of later texts blended over it in
// order. So a text's drawing matters only outside the cells of the texts after
// it, and within the rows of the cells those are whole columns: a pass from the
// last text to the first finds the visible columns of each, and a pass in
// order draws them. Cells outside the bitmap's rows cover nothing.
void TCanvas::TextRow(int y, std::span<const TTextCell> texts) {
    text::SizedFace* face = text_face();
    if (!face) return;
    const int width = bitmap_.Width(), height = bitmap_.Height();
    const bool solid = Brush.Style == bsSolid;
    const std::int64_t band_top = y;
    const std::int64_t band_bottom = std::min<std::int64_t>(band_top + text::LineHeight(*face), INT_MAX);

    std::vector<part> parts;
    covered_columns covered;
    for (std::size_t k = texts.size(); k-- > 0;) {
        const TTextCell& t = texts[k];
        if (!text::MayReach(*face, t.X, y, t.Text.size(), width, height)) continue;
        const std::int64_t cell_right = std::min<std::int64_t>(std::int64_t(t.X) + text::Advance(*face, t.Text), INT_MAX);
        const text::Box ink = text::InkBox(*face, t.Text);
        const bool has_ink = ink.left < ink.right && ink.top < ink.bottom;
        if (has_ink && (y + ink.top < band_top || y + ink.bottom > band_bottom)) parts.push_back({k, 0, 0, false});
        const std::int64_t from = std::max<std::int64_t>(has_ink ? std::min(t.X + ink.left, std::int64_t(t.X)) : t.X, 0);
        const std::int64_t to = std::min<std::int64_t>(has_ink ? std::max(t.X + ink.right, cell_right) : cell_right, width);
        covered.uncovered(from, to, [&](std::int64_t a, std::int64_t b) {
            parts.push_back({k, std::int32_t(a), std::int32_t(b), true});
        });
        if (solid) covered.cover(std::max<std::int64_t>(t.X, 0), std::min<std::int64_t>(cell_right, width));
    }

    // Whitens the cell of a text within columns [from, to); whether any pixel changed.
    const auto whiten = [&](const TTextCell& t, std::int64_t from, std::int64_t to) {
        const std::int64_t cell_right = std::min<std::int64_t>(std::int64_t(t.X) + text::Advance(*face, t.Text), INT_MAX);
        const int left = int(std::max<std::int64_t>(t.X, from)), right = int(std::min(cell_right, to));
        const int top = int(std::max<std::int64_t>(band_top, 0)), bottom = int(std::min<std::int64_t>(band_bottom, height));
        bool changed = false;
        for (int row = top; solid && row < bottom && left < right; ++row) {
            TColor* pixels = bitmap_.row(row);
            changed = changed || std::any_of(pixels + left, pixels + right, [&](TColor c) { return c != Brush.Color; });
            std::fill(pixels + left, pixels + right, Brush.Color);
        }
        return changed;
    };
    const auto draw = [&](const part& p) {
        const TTextCell& t = texts[p.text];
        if (!p.in_band) {
            const bool above = text::DrawGlyphs(*face, bitmap_, t.X, y, t.Text, Font.Color, {0, 0, width, band_top});
            const bool below =
                text::DrawGlyphs(*face, bitmap_, t.X, y, t.Text, Font.Color, {0, band_bottom, width, height});
            return above || below;
        }
        const bool whitened = whiten(t, p.from, p.to);
        return text::DrawGlyphs(*face, bitmap_, t.X, y, t.Text, Font.Color, {p.from, band_top, p.to, band_bottom}) ||
               whitened;
    };
    // A drawing that changed nothing leaves the pixels as they were; while
    // nothing changes, the same drawing again changes nothing either.
    const auto same = [&](const part& a, const part& b) {
        return a.from == b.from && a.to == b.to && a.in_band == b.in_band && texts[a.text].X == texts[b.text].X &&
               texts[a.text].Text == texts[b.text].Text;
    };
    std::vector<part> quiet;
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
