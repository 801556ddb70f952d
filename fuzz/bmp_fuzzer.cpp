// The BMP reader on arbitrary bytes, directly and as a picture's stored data.
// A file it reads must read back the same after it is written again; a file
// it refuses leaves the target bitmap and the picture as they were.
#include "platform/graphics/bmp_codec.h"
#include "platform/graphics/errors.h"
#include "platform/graphics/picture.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool same_pixels(const lcl::TBitmap& a, const lcl::TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; a.Width() > 0 && y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

void read_directly(std::string_view file) {
    lcl::TBitmap bitmap;
    bitmap.SetSize(3, 2);
    try {
        lcl::ReadBmp(file, bitmap);
    } catch (const lcl::EInvalidGraphic&) {
        if (bitmap.Width() != 3 || bitmap.Height() != 2) std::abort();
        return;
    } catch (const lcl::EOutOfResources&) {
        if (bitmap.Width() != 3 || bitmap.Height() != 2) std::abort();
        return;
    }
    lcl::TBitmap again;
    lcl::ReadBmp(lcl::WriteBmp(bitmap), again);
    if (!same_pixels(bitmap, again)) std::abort();
}

void read_as_picture(std::string data) {
    lcl::TPicture picture;
    picture.Bitmap().SetSize(2, 3);
    try {
        picture.SetData(std::move(data));
    } catch (const lcl::EInvalidGraphic&) {
        if (picture.Bitmap().Width() != 2 || picture.Bitmap().Height() != 3) std::abort();
    } catch (const lcl::EOutOfResources&) {
        if (picture.Bitmap().Width() != 2 || picture.Bitmap().Height() != 3) std::abort();
    }
    // Data() writes what the picture holds; reading it back gives the same picture.
    lcl::TPicture copy;
    copy.SetData(picture.Data());
    if (picture.HasGraphic() != copy.HasGraphic()) std::abort();
    if (picture.HasGraphic() && !same_pixels(*picture.Graphic(), *copy.Graphic())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    read_directly(bytes);
    read_as_picture(bytes);
    return 0;
}
