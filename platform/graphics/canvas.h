#pragma once
// TCanvas: drawing on a bitmap with a brush (fills), a pen (lines) and a font
// (text). Every operation is clipped to the bitmap: nothing outside it is
// touched and no position, however far outside, is an error.
#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"
#include "platform/graphics/font.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace lcl {

namespace text {
class sized_face;
}

enum TBrushStyle : std::int32_t { bsSolid, bsClear };
enum TPenStyle : std::int32_t { psSolid, psClear };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// The pen draws one-pixel lines.
struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
};

struct TRect {
    int Left, Top, Right, Bottom;
};

// A text and the x of its cell, for TCanvas::text_row.
struct text_cell {
    int x;
    std::string_view text;
};

class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

    TBrush Brush;
    TPen Pen;
    TFont Font;

    // Fills Left <= x < Right, Top <= y < Bottom with the brush colour (solid brush).
    void FillRect(const TRect& rect);
    void FillRect(int left, int top, int right, int bottom) { FillRect(TRect{left, top, right, bottom}); }
    // A line in the pen colour from (x1, y1) toward (x2, y2), the end point left out.
    void Line(int x1, int y1, int x2, int y2);
    // Line(x, y1, x, y2) for each x of [left, right): upright lines side by
    // side, drawn as one. The bitmap reports one change.
    void vertical_lines(int left, int right, int y1, int y2);
    // vertical_lines for each span of columns [left, right), left to right,
    // as one change; the spans are clamped to the bitmap in place.
    using column_span = TBitmap::column_span;
    void vertical_lines(std::span<column_span> spans, int y1, int y2);

    TColor Pixels(int x, int y) const { return bitmap_.contains(x, y) ? bitmap_.pixel(x, y) : clNone; }
    void SetPixels(int x, int y, TColor color) {
        if (!bitmap_.contains(x, y)) return;
        bitmap_.set_pixel(x, y, color);
        bitmap_.Changed();
    }

    // Text (UTF-8) in the canvas font. (x, y) is the top-left corner of the
    // text's cell, TextWidth(text) wide and TextHeight(text) high: with a solid
    // brush the cell is painted in the brush colour, then the glyphs are blended
    // over it in the font colour, antialiased. Without any usable font on the
    // machine the cell is empty and nothing is drawn.
    void TextOut(int x, int y, std::string_view text);
    // TextOut of each text at (X, y), in order: the same pixels as that many
    // TextOut calls. With a solid brush a cell whitens whatever lies under it,
    // so what the cells of later texts cover of an earlier text is not drawn at
    // all, and a drawing that changed nothing is not repeated on the same
    // pixels: texts piled on one another cost about what shows, not their
    // number times their area. The bitmap reports one change. `painted` is an
    // area whose pixels the caller has just filled in the brush colour: cells
    // inside it are not painted again (no text of the row reaches a cell's
    // pixels before the cell is painted, so they still hold that colour).
    void text_row(int y, std::span<const text_cell> texts, const TRect& painted = {0, 0, 0, 0});
    // The advance of the text as TextOut draws it, INT_MAX at most.
    int TextWidth(std::string_view text);
    // The height of a line as TextOut draws it: the face's ascent plus descent, whatever the text.
    int TextHeight(std::string_view text);

private:
    // The rows [top, bottom) inside the bitmap that a line from y1 toward y2 covers.
    std::pair<int, int> line_rows(int y1, int y2) const;
    void vertical_line(int x, int y1, int y2);
    // The face of Font, looked up again only when its name, size or style changed.
    text::sized_face* text_face();

    TBitmap& bitmap_;
    text::sized_face* face_ = nullptr;
    TFont face_font_;
    bool face_resolved_ = false;
};

}  // namespace lcl
