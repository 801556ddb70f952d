#include "tests/support/dmtx_reader.h"

#include <dmtx.h>

#include <vector>

namespace test_support {

std::string dmtx_read(const lcl::TBitmap& bitmap) {
    std::vector<unsigned char> pixels;
    pixels.reserve(std::size_t(bitmap.Width()) * std::size_t(bitmap.Height()) * 3);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const lcl::TColor c = bitmap.pixel(x, y);
            pixels.insert(pixels.end(), {lcl::Red(c), lcl::Green(c), lcl::Blue(c)});
        }
    DmtxImage* image = dmtxImageCreate(pixels.data(), bitmap.Width(), bitmap.Height(), DmtxPack24bppRGB);
    DmtxDecode* decode = dmtxDecodeCreate(image, 1);
    std::string text;
    if (DmtxRegion* region = dmtxRegionFindNext(decode, nullptr)) {
        if (DmtxMessage* message = dmtxDecodeMatrixRegion(decode, region, DmtxUndefined)) {
            text.assign(reinterpret_cast<const char*>(message->output), message->outputIdx);
            dmtxMessageDestroy(&message);
        }
        dmtxRegionDestroy(&region);
    }
    dmtxDecodeDestroy(&decode);
    dmtxImageDestroy(&image);
    return text;
}

}  // namespace test_support
