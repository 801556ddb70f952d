#pragma once
// TBitmap: a raster image of 32-bit TColor pixels with a canvas to draw on.
// Sizes beyond MaxBitmapPixels (or MaxBitmapSide on a side) are refused with
// EOutOfResources before anything is allocated, and the bitmap is left as it was.
#include "platform/classes/persistent.h"
#include "platform/graphics/color.h"
#include "platform/graphics/pixel_store.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace lcl {

class TCanvas;

inline constexpr std::int64_t MaxBitmapSide = 1 << 24;
inline constexpr std::int64_t MaxBitmapPixels = std::int64_t(1) << 26;  // 256 MiB of pixels

class TBitmap : public TPersistent {
public:
    TBitmap();
    ~TBitmap() override;

    std::string_view ClassName() const override { return "TBitmap"; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }
    // Takes exactly this size; the old pixels do not survive a change of size.
    void SetSize(int width, int height);
    // Takes exactly this size with its pixels unspecified, for a caller that
    // writes every pixel next (a copy), so that they are not cleared in vain.
    void resize_for_overwrite(int width, int height);
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Created on first use and kept with the bitmap, pen and brush included.
    TCanvas& Canvas();
    // A deep copy of the source's size and pixels.
    void Assign(const TBitmap& source);
    // The same as Assign, but the two bitmaps share the pixel memory until
    // either is written: then the one written copies the rows it needs. For a
    // picture that shows the drawing of a working bitmap, both used by one
    // thread; reading either one may write rows both show, with the same values.
    void share_pixels_of(const TBitmap& source);

    // Brackets a series of changes so that they are reported once, at the end.
    void BeginUpdate(bool canvas_only = false);
    void EndUpdate(bool stream_is_valid = false);
    // Reports a change of the image to OnChange, unless inside an update bracket.
    void Changed() {
        if (update_depth_ == 0 && OnChange) OnChange();
    }
    std::function<void()> OnChange;

    // Direct pixel access for the canvas and the codecs; (x, y) must lie inside.
    TColor pixel(int x, int y) const { return row(y)[x]; }
    void set_pixel(int x, int y, TColor c) { row(y)[x] = c; }
    // Row y with everything drawn on it written; the pointer serves row y
    // only, until the bitmap is next changed.
    TColor* row(int y) {
        own_pixels();
        settle_row(y);
        return data() + std::size_t(y) * std::size_t(width_);
    }
    const TColor* row(int y) const {
        settle_row(y);
        return data() + std::size_t(y) * std::size_t(width_);
    }
    // All pixels, row after row, with everything drawn written.
    TColor* pixels() {
        own_pixels();
        settle();
        return data();
    }
    const TColor* pixels() const {
        settle();
        return data();
    }
    bool contains(std::int64_t x, std::int64_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Whole rows [top, bottom) in one colour, inside the bitmap. They are kept
    // as one pattern row until something reads them, so that bars drawn across
    // them next cost one pixel each, and a copy or a turn can treat them as one row.
    void fill_rows(int top, int bottom, TColor color);
    // Columns [left, right) of rows [top, bottom) in one colour, inside the
    // bitmap. Uniform rows among them become pixels, the pattern written only
    // beside those columns (a text band over bars need not copy the bars first).
    void fill_rect(int top, int bottom, int left, int right, TColor color);

    // Every pixel replaced by map(pixel). Uniform rows stay uniform: their
    // pattern is mapped once, so a picture of bars costs no more than before.
    template <class Map>
    void map_pixels(Map map) {
        own_pixels();
        store_queued();
        const auto map_span = [&map](TColor* p, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) p[i] = map(p[i]);
        };
        const std::size_t row_size = std::size_t(width_);
        if (uniform_top_ != uniform_bottom_) map_span(pattern_.data(), row_size);
        const std::size_t uniform_end = std::size_t(uniform_bottom_) * row_size;
        map_span(data(), std::size_t(uniform_top_) * row_size);
        map_span(data() + uniform_end, std::size_t(height_) * row_size - uniform_end);
    }

    // Rows [top, bottom) that all equal `pattern` (Width() pixels) and are not
    // written yet; top == bottom when there are none.
    struct uniform_rows {
        int top = 0, bottom = 0;
        const TColor* pattern = nullptr;
    };
    uniform_rows uniform() const { return {uniform_top_, uniform_bottom_, pattern_.data()}; }
    // All pixels with everything drawn written, except the uniform rows,
    // which hold stale pixels: for readers that take those from uniform().
    const TColor* pixels_around_uniform() const {
        store_queued();
        return data();
    }

    // A one-pixel column x from row top to bottom (exclusive), inside the
    // bitmap, in one colour. A column across exactly the uniform rows changes
    // their pattern; columns that continue the previous one to the right over
    // the same rows are gathered and stored row by row, many times faster than
    // column by column; any access to the pixels stores them first.
    void queue_column(int x, int top, int bottom, TColor color) {
        own_pixels();
        if (top == uniform_top_ && bottom == uniform_bottom_) {
            pattern_.data()[x] = color;
            return;
        }
        column_run& run = queued_;
        if (run.right == x && run.top == top && run.bottom == bottom && run.color == color && run.left != run.right) {
            ++run.right;
            return;
        }
        queue_column_apart(x, top, bottom, color);
    }
    // queue_column for each x of [left, right), inside the bitmap: the columns
    // after the first, which find the rows as it left them, in one step.
    void queue_columns(int left, int right, int top, int bottom, TColor color);
    // queue_columns for each span of columns [left, right), left to right,
    // inside the bitmap.
    struct column_span {
        int left = 0, right = 0;
    };
    void queue_column_spans(std::span<const column_span> spans, int top, int bottom, TColor color);

private:
    // Columns [left, right) of rows [top, bottom) waiting to be stored; they
    // never cross the uniform rows.
    struct column_run {
        int left = 0, right = 0, top = 0, bottom = 0;
        TColor color = 0;
    };
    void queue_column_apart(int x, int top, int bottom, TColor color);
    void queue_run(int x, int top, int bottom, TColor color);
    // Writes what is drawn but not yet stored. Both belong to the image
    // already, so reading a const bitmap may write them: like any bitmap, one
    // is used by one thread at a time.
    void settle() const {
        store_queued();
        if (uniform_top_ != uniform_bottom_) write_uniform(uniform_top_, uniform_bottom_);
    }
    // Row y written, with the uniform rows between it and the nearer end of them.
    void settle_row(int y) const {
        store_queued();
        if (y < uniform_top_ || y >= uniform_bottom_) return;
        if (y - uniform_top_ < uniform_bottom_ - y)
            write_uniform(uniform_top_, y + 1);
        else
            write_uniform(y, uniform_bottom_);
    }
    void store_queued() const {
        if (queued_.left != queued_.right) store_run();
    }
    void store_run() const;
    // Writes the pattern into the uniform rows [top, bottom), which stop being uniform;
    // they lie at one end of the uniform rows, or are all of them.
    void write_uniform(int top, int bottom) const;
    // Writes `color` into columns [left, right) of rows [top, bottom).
    void fill_block(int top, int bottom, int left, int right, TColor color) const;
    // Writes the pattern into the uniform rows [top, bottom) outside columns [left, right).
    void write_pattern_beside(int top, int bottom, int left, int right) const;
    mutable column_run queued_;
    mutable int uniform_top_ = 0, uniform_bottom_ = 0;
    pixel_store pattern_;

    int width_ = 0;
    int height_ = 0;
    // Takes room for width x height pixels, keeping the memory it has when that fits.
    void reserve(int width, int height);
    static void check_size(int width, int height);
    // Pixel memory, shared with the bitmaps made by share_pixels_of until
    // one of them changes. A bitmap about to change what its pixels show
    // takes memory of its own first (own_pixels), with the rows it has
    // written copied; writing the uniform rows or the queued columns is no
    // change: every bitmap sharing the memory would write the same there.
    std::shared_ptr<pixel_store> pixels_;
    TColor* data() const { return pixels_ ? pixels_->data() : nullptr; }
    void own_pixels() {
        if (pixels_.use_count() > 1) copy_own_pixels();
    }
    void copy_own_pixels();
    // Copies rows [0, uniform_top) and [uniform_bottom, Height()) of `from` to `to`.
    void copy_rows_around_uniform(const TColor* from, int uniform_top, int uniform_bottom, TColor* to) const;
    // Takes the source's uniform rows and their pattern, when it has any.
    void take_uniform_rows_of(const TBitmap& source);
    std::unique_ptr<TCanvas> canvas_;
    int update_depth_ = 0;
};

}  // namespace lcl
