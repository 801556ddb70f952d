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
    TColor* row(int y) {
        settle();
        return pixels_.data() + std::size_t(y) * std::size_t(width_);
    }
    const TColor* row(int y) const {
        settle();
        return pixels_.data() + std::size_t(y) * std::size_t(width_);
    }
    bool contains(std::int64_t x, std::int64_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // A one-pixel column x from row top to bottom (exclusive), inside the
    // bitmap, in one colour. Columns that continue the previous one to the
    // right over the same rows are gathered and stored row by row, many times
    // faster than column by column; any access to the pixels stores them first.
    void queue_column(int x, int top, int bottom, TColor color) {
        column_run& run = queued_;
        if (run.right == x && run.top == top && run.bottom == bottom && run.color == color && run.left != run.right) {
            ++run.right;
            return;
        }
        settle();
        run = {x, x + 1, top, bottom, color};
    }

private:
    // Columns [left, right) of rows [top, bottom) waiting to be stored.
    struct column_run {
        int left = 0, right = 0, top = 0, bottom = 0;
        TColor color = 0;
    };
    // Stores the queued columns. They belong to the image already, so reading
    // a const bitmap may store them: like any bitmap, one is used by one thread at a time.
    void settle() const {
        if (queued_.left != queued_.right) store_queued();
    }
    void store_queued() const;
    mutable column_run queued_;

    int width_ = 0;
    int height_ = 0;
    // Takes room for width x height pixels, keeping the memory it has when that fits.
    void reserve(int width, int height);
    static void check_size(int width, int height);
    pixel_store pixels_;
    std::unique_ptr<TCanvas> canvas_;
    int update_depth_ = 0;
};

}  // namespace lcl
