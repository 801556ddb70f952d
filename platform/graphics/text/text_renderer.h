#pragma once
// The text engine behind TCanvas: a family name resolved through fontconfig
// to a FreeType face at a pixel size, measured and laid out as glyph images by
// one rule (hinted glyphs at whole-pixel advances, no kerning). Faces and
// rendered glyphs are cached for the whole process; every call is thread-safe.
// It knows nothing of bitmaps: the canvas blends the images it is given.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lcl::text {

// A face at one pixel size, owned by the process-wide cache and valid until exit.
class sized_face;

// What a text asks of a face: a family name ("default" for the system's
// sans-serif), the two styles that choose a face, and the em in pixels.
struct face_request {
    std::string name;
    bool bold = false;
    bool italic = false;
    int pixels_per_em = 0;
    bool operator==(const face_request&) const = default;
};

// The face for the request; a name the machine cannot find gives the default
// sans-serif face. nullptr when the machine has no usable font at all.
sized_face* face_for(const face_request& request);

// The height of a line: the face's ascent plus descent in whole pixels.
int line_height(const sized_face& face);

// The sum of the advances of the characters of `text` (UTF-8).
std::int64_t advance_of(sized_face& face, std::string_view text);

// Whether a text of `bytes` bytes whose cell starts at (x, y) can touch a
// bitmap of width x height pixels, cell or ink; answered from the face's
// metrics alone, so far-off text is rejected without looking at a glyph.
bool may_reach(const sized_face& face, std::int64_t x, std::int64_t y, std::size_t bytes, int width, int height);

// Pixels left <= x < right and top <= y < bottom; empty when either range is.
struct pixel_box {
    std::int64_t left, top, right, bottom;
};

// The box of the glyphs' coverage images of `text` drawn with its cell's
// top-left corner at (0, 0): every pixel a drawing of it may change lies in it.
pixel_box ink_box(sized_face& face, std::string_view text);

// A rendered glyph: its pen advance, the offset of its coverage image from
// the pen on the baseline (top counts upward), and the image, 0 to 255 per
// pixel, row after row.
struct glyph_bitmap {
    int advance;
    int left, top;
    int width, rows;
    const std::uint8_t* coverage;
};

// The advance of a text and the box of its ink, as advance_of and ink_box give them.
struct text_extent {
    std::int64_t advance;
    pixel_box ink;
};

// The rendered glyphs of a face with the cache's lock held, so that many
// texts are drawn under one hold. The lock is shared with other threads while
// the texts need only glyphs rendered already (ready); alone() takes it alone,
// and glyphs are then rendered on demand. A glyph is valid until the next
// glyph() or the hold's end. No other call of this engine but line_height and
// may_reach may be made while a hold lives: its lock is not reentrant.
class glyph_hold {
public:
    explicit glyph_hold(sized_face& face);
    ~glyph_hold();
    glyph_hold(const glyph_hold&) = delete;
    glyph_hold& operator=(const glyph_hold&) = delete;

    // Whether every character of `text` has its glyph rendered already (shared hold).
    bool ready(std::string_view text) const;
    void alone();
    const sized_face& face() const { return face_; }
    // How far left of the pen any glyph's ink may reach.
    int reach_left() const;
    int ascent() const;
    glyph_bitmap glyph(char32_t character);
    text_extent extent(std::string_view text);

private:
    sized_face& face_;
    bool alone_ = false;
};

// A glyph of a text as another renderer draws it (vector files): the font
// file and the index of the face in it that draw it, the glyph's index in
// that face, the em in pixels, and its pen position on the baseline.
struct glyph_place {
    std::string file;
    int face_index;
    unsigned glyph;
    int pixels_per_em;
    std::int64_t x, baseline;
};

// The glyphs of `text` placed as a canvas draws them: the first pen
// position at x, the baseline one ascent below y.
std::vector<glyph_place> glyph_places(sized_face& face, int x, int y, std::string_view text);

// A glyph's outline as another renderer fills it (nonzero winding):
// unhinted, at an em size, in pixels from the pen position on the baseline,
// y down. Each contour opens with a move; a line step takes one point, a
// conic (quadratic) step two and a cubic step three: controls, then the end.
struct glyph_outline {
    enum class step : std::uint8_t { move, line, conic, cubic };
    struct point {
        double x, y;
    };
    std::vector<step> steps;
    std::vector<point> points;
};

// The outline of the placed glyph, loaded once per font file, face index,
// glyph and em size for the whole process; empty for a glyph without one (a
// space) or one that cannot be loaded.
std::shared_ptr<const glyph_outline> outline_of(const glyph_place& place);

}  // namespace lcl::text
