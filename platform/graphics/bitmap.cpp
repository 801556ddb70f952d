#include "platform/graphics/bitmap.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/errors.h"

#include <string>

namespace lcl {

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    if (width < 0 || height < 0 || width > MaxBitmapSide || height > MaxBitmapSide ||
        std::int64_t(width) * height > MaxBitmapPixels)
        throw EOutOfResources("cannot create a bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels: sides must lie between 0 and " + std::to_string(MaxBitmapSide) +
                              " and the area may not exceed " + std::to_string(MaxBitmapPixels) + " pixels");
    pixels_.assign(std::size_t(width) * std::size_t(height), clBlack);
    width_ = width;
    height_ = height;
    Changed();
}

TCanvas& TBitmap::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
    return *canvas_;
}

void TBitmap::Assign(const TBitmap& source) {
    if (&source == this) return;
    pixels_ = source.pixels_;
    width_ = source.width_;
    height_ = source.height_;
    Changed();
}

void TBitmap::BeginUpdate(bool) { ++update_depth_; }

void TBitmap::EndUpdate(bool) {
    if (update_depth_ == 0) return;
    if (--update_depth_ == 0) Changed();
}

}  // namespace lcl
