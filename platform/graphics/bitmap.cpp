#include "platform/graphics/bitmap.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/errors.h"

#include <algorithm>
#include <string>
#include <utility>

namespace lcl {

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

void TBitmap::check_size(int width, int height) {
    if (width < 0 || height < 0 || width > MaxBitmapSide || height > MaxBitmapSide ||
        std::int64_t(width) * height > MaxBitmapPixels)
        throw EOutOfResources("cannot create a bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels: sides must lie between 0 and " + std::to_string(MaxBitmapSide) +
                              " and the area may not exceed " + std::to_string(MaxBitmapPixels) + " pixels");
}

void TBitmap::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    check_size(width, height);
    reserve(width, height);
    if (!Empty()) fill_rows(0, height, clBlack);
    Changed();
}

void TBitmap::resize_for_overwrite(int width, int height) {
    check_size(width, height);
    reserve(width, height);
    Changed();
}

TCanvas& TBitmap::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
    return *canvas_;
}

void TBitmap::Assign(const TBitmap& source) {
    if (&source == this) return;
    reserve(source.width_, source.height_);
    // The uniform rows stay uniform in the copy: one pattern row instead of all of them.
    copy_rows_around_uniform(source.pixels_around_uniform(), source.uniform_top_, source.uniform_bottom_, data());
    take_uniform_rows_of(source);
    Changed();
}

void TBitmap::share_pixels_of(const TBitmap& source) {
    if (&source == this) return;
    source.store_queued();
    pixels_ = source.pixels_;
    queued_ = {};
    width_ = source.width_;
    height_ = source.height_;
    uniform_top_ = uniform_bottom_ = 0;
    take_uniform_rows_of(source);
    Changed();
}

void TBitmap::copy_own_pixels() {
    auto own = std::make_shared<pixel_store>(std::size_t(width_) * std::size_t(height_));
    copy_rows_around_uniform(data(), uniform_top_, uniform_bottom_, own->data());
    pixels_ = std::move(own);
}

void TBitmap::copy_rows_around_uniform(const TColor* from, int uniform_top, int uniform_bottom, TColor* to) const {
    const std::size_t row_size = std::size_t(width_);
    const std::size_t rest = std::size_t(uniform_bottom) * row_size;
    std::copy_n(from, std::size_t(uniform_top) * row_size, to);
    std::copy_n(from + rest, std::size_t(height_) * row_size - rest, to + rest);
}

void TBitmap::take_uniform_rows_of(const TBitmap& source) {
    if (source.uniform_top_ == source.uniform_bottom_) return;
    const std::size_t row_size = std::size_t(width_);
    if (!pattern_.fits(row_size)) pattern_ = pixel_store(row_size);
    std::copy_n(source.pattern_.data(), row_size, pattern_.data());
    uniform_top_ = source.uniform_top_;
    uniform_bottom_ = source.uniform_bottom_;
}

void TBitmap::reserve(int width, int height) {
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (!pixels_ || pixels_.use_count() > 1 || !pixels_->fits(count)) pixels_ = std::make_shared<pixel_store>(count);
    // The old pixels do not survive, nor does drawing still waiting for them.
    queued_ = {};
    uniform_top_ = uniform_bottom_ = 0;
    width_ = width;
    height_ = height;
}

void TBitmap::fill_rows(int top, int bottom, TColor color) {
    // Memory shared with another bitmap is left to it; when every row is
    // filled, none need copying.
    if (top == 0 && bottom == height_ && pixels_.use_count() > 1)
        pixels_ = std::make_shared<pixel_store>(std::size_t(width_) * std::size_t(height_));
    own_pixels();
    store_queued();  // columns drawn before, on rows the fill may leave
    const std::size_t row_size = std::size_t(width_);
    if (uniform_top_ != uniform_bottom_ && (bottom <= uniform_top_ || uniform_bottom_ <= top)) {
        // Uniform rows elsewhere (the bars, when this is the text's band) stay so; these rows are written.
        fill_block(top, bottom, 0, width_, color);
        return;
    }
    // Uniform rows outside the fill keep their pattern as pixels.
    if (uniform_top_ < top) write_uniform(uniform_top_, std::min(top, uniform_bottom_));
    if (bottom < uniform_bottom_) write_uniform(std::max(bottom, uniform_top_), uniform_bottom_);
    if (!pattern_.fits(row_size)) pattern_ = pixel_store(row_size);
    std::fill_n(pattern_.data(), row_size, color);
    uniform_top_ = top;
    uniform_bottom_ = bottom;
}

void TBitmap::fill_rect(int top, int bottom, int left, int right, TColor color) {
    own_pixels();
    store_queued();  // columns drawn before, on the rows filled
    const int first = std::max(top, uniform_top_), last = std::min(bottom, uniform_bottom_);
    if (first < last) {
        // Uniform rows between the filled ones and the nearer end of the uniform rows become pixels too.
        const bool nearer_top = first - uniform_top_ < uniform_bottom_ - last;
        if (nearer_top)
            write_uniform(uniform_top_, first);
        else
            write_uniform(last, uniform_bottom_);
        write_pattern_beside(first, last, left, right);
        if (uniform_top_ == first && uniform_bottom_ == last)
            uniform_top_ = uniform_bottom_ = 0;
        else if (nearer_top)
            uniform_top_ = last;
        else
            uniform_bottom_ = first;
    }
    fill_block(top, bottom, left, right, color);
}

// Filled as one row, then copied down: a block copy writes whole cache lines
// at a time, several times faster than filling each row.
void TBitmap::fill_block(int top, int bottom, int left, int right, TColor color) const {
    if (top >= bottom || left >= right) return;
    const std::size_t row_size = std::size_t(width_), columns = std::size_t(right - left);
    TColor* const first = data() + std::size_t(top) * row_size + std::size_t(left);
    std::fill_n(first, columns, color);
    TColor* row = first;
    for (int y = top + 1; y < bottom; ++y) std::copy_n(first, columns, row += row_size);
}

void TBitmap::write_pattern_beside(int top, int bottom, int left, int right) const {
    const std::size_t row_size = std::size_t(width_);
    TColor* row = const_cast<TColor*>(data()) + std::size_t(top) * row_size;
    for (int y = top; y < bottom; ++y, row += row_size) {
        std::copy_n(pattern_.data(), left, row);
        std::copy(pattern_.data() + right, pattern_.data() + row_size, row + right);
    }
}

void TBitmap::queue_column_apart(int x, int top, int bottom, TColor color) {
    const bool crosses = top < uniform_bottom_ && uniform_top_ < bottom;
    if (crosses && top >= uniform_top_ && bottom <= uniform_bottom_) {
        // Inside the uniform rows: those above and below it become pixels.
        write_uniform(uniform_top_, top);
        write_uniform(bottom, uniform_bottom_);
        pattern_.data()[x] = color;
        return;
    }
    if (crosses && top <= uniform_top_ && bottom >= uniform_bottom_) {
        // Across all uniform rows and beyond: the pattern takes it there, the rows beyond as pixels.
        pattern_.data()[x] = color;
        if (top < uniform_top_) queue_run(x, top, uniform_top_, color);
        if (uniform_bottom_ < bottom) queue_run(x, uniform_bottom_, bottom, color);
        return;
    }
    if (crosses) write_uniform(uniform_top_, uniform_bottom_);
    queue_run(x, top, bottom, color);
}

void TBitmap::queue_columns(int left, int right, int top, int bottom, TColor color) {
    if (left >= right) return;
    queue_column(left, top, bottom, color);
    column_run& run = queued_;
    if (top == uniform_top_ && bottom == uniform_bottom_)
        std::fill(pattern_.data() + left + 1, pattern_.data() + right, color);
    else if (run.left != run.right && run.right == left + 1 && run.top == top && run.bottom == bottom && run.color == color)
        run.right = right;
    else
        for (int x = left + 1; x < right; ++x) queue_column(x, top, bottom, color);
}

void TBitmap::queue_column_spans(std::span<const column_span> spans, int top, int bottom, TColor color) {
    own_pixels();
    for (const column_span span : spans) {
        // Spans across exactly the uniform rows, as the first leaves them for the bars after it, in their pattern.
        if (top == uniform_top_ && bottom == uniform_bottom_ && span.left < span.right)
            std::fill(pattern_.data() + span.left, pattern_.data() + span.right, color);
        else
            queue_columns(span.left, span.right, top, bottom, color);
    }
}

void TBitmap::queue_run(int x, int top, int bottom, TColor color) {
    column_run& run = queued_;
    if (run.right == x && run.top == top && run.bottom == bottom && run.color == color && run.left != run.right) {
        ++run.right;
        return;
    }
    store_queued();
    run = {x, x + 1, top, bottom, color};
}

void TBitmap::store_run() const {
    const column_run run = std::exchange(queued_, {});
    TColor* pixels = const_cast<TColor*>(data());
    const std::size_t columns = std::size_t(run.right - run.left);
    TColor* row = pixels + std::size_t(run.top) * std::size_t(width_) + std::size_t(run.left);
    for (int y = run.top; y < run.bottom; ++y, row += width_)
        for (std::size_t x = 0; x < columns; ++x) row[x] = run.color;
}

void TBitmap::write_uniform(int top, int bottom) const {
    if (top >= bottom) return;
    const std::size_t row_size = std::size_t(width_);
    TColor* row = const_cast<TColor*>(data()) + std::size_t(top) * row_size;
    for (int y = top; y < bottom; ++y, row += row_size) std::copy_n(pattern_.data(), row_size, row);
    if (top == uniform_top_ && bottom == uniform_bottom_)
        uniform_top_ = uniform_bottom_ = 0;
    else if (top == uniform_top_)
        uniform_top_ = bottom;
    else
        uniform_bottom_ = top;
}

void TBitmap::BeginUpdate(bool) { ++update_depth_; }

void TBitmap::EndUpdate(bool) {
    if (update_depth_ == 0) return;
    if (--update_depth_ == 0) Changed();
}

}  // namespace lcl
