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
    std::fill_n(pixels_.data(), std::size_t(width) * std::size_t(height), clBlack);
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
    std::copy_n(source.row(0), std::size_t(width_) * std::size_t(height_), pixels_.data());
    Changed();
}

void TBitmap::reserve(int width, int height) {
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (!pixels_.fits(count)) pixels_ = pixel_store(count);
    queued_ = {};  // the old pixels do not survive, nor do columns still waiting for them
    width_ = width;
    height_ = height;
}

void TBitmap::store_queued() const {
    const column_run run = std::exchange(queued_, {});
    TColor* pixels = const_cast<TColor*>(pixels_.data());
    const std::size_t columns = std::size_t(run.right - run.left);
    TColor* row = pixels + std::size_t(run.top) * std::size_t(width_) + std::size_t(run.left);
    for (int y = run.top; y < run.bottom; ++y, row += width_)
        for (std::size_t x = 0; x < columns; ++x) row[x] = run.color;
}

void TBitmap::BeginUpdate(bool) { ++update_depth_; }

void TBitmap::EndUpdate(bool) {
    if (update_depth_ == 0) return;
    if (--update_depth_ == 0) Changed();
}

}  // namespace lcl
