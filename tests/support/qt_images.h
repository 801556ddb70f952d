#pragma once
// A Qt image as a bitmap of the platform, so that what a widget painted is
// compared with a control's picture and read by the decoders.
#include "platform/graphics/bitmap.h"

#include <QImage>

#include <cstdint>
#include <memory>

namespace test_support {

inline std::unique_ptr<lcl::TBitmap> bitmap_of(const QImage& image) {
    auto bitmap = std::make_unique<lcl::TBitmap>();
    bitmap->SetSize(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            bitmap->set_pixel(x, y,
                              lcl::RGBToColor(std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c))));
        }
    return bitmap;
}

}  // namespace test_support
