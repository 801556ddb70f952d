// The PNG writer on bitmaps drawn by arbitrary series of fills, rectangles,
// columns and pixels in colours of every pixel format it chooses: zlib's
// inflate must read back exactly the bitmap's pixels, in the format the
// header names (with its colour key, if any), from rows stored unfiltered.
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/png_codec.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using lcl::TColor;

// Levels of 1, 2, 4 and 8 bits, colours apart by one step in one channel,
// and grey and colour pixels that are not opaque (transparency in the top byte).
constexpr TColor colours[] = {0x000000, 0xFFFFFF, 0x555555, 0xAAAAAA, 0x111111, 0xEEEEEE, 0x808080,
                              0x7F7F7F, 0x0000FF, 0x00FF00, 0xFF0000, 0x555554, 0xFF000000, 0x01202020, 0x80123456};

class reader {
public:
    reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    int next(int bound) { return more() ? data_[at_++] % bound : 0; }
    TColor colour() { return colours[next(int(std::size(colours)))]; }

private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

std::uint32_t u32(const std::string& png, std::size_t at) {
    return std::uint32_t(std::uint8_t(png[at])) << 24 | std::uint32_t(std::uint8_t(png[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(png[at + 2])) << 8 | std::uint32_t(std::uint8_t(png[at + 3]));
}

// The samples of a pixel per PNG colour type (0 grey, 2 RGB, 4 grey and alpha, 6 RGB and alpha).
constexpr int samples_of_type[] = {1, 0, 3, 0, 2, 0, 4};

// The grey sample of pixel x in an unfiltered row of grey samples of `bits` bits.
unsigned pixel_sample(const unsigned char* samples, int x, int bits) {
    const int per_byte = 8 / bits, shift = 8 - bits * (x % per_byte + 1);
    return (samples[x / per_byte] >> shift) & ((1u << bits) - 1);
}

// The colour of pixel x in an unfiltered row of the given depth and colour type.
TColor pixel_of(const unsigned char* samples, int x, int bits, int type) {
    const int n = samples_of_type[type];
    const unsigned char* p = samples + n * x;
    if (type == 2) return TColor(p[0]) | TColor(p[1]) << 8 | TColor(p[2]) << 16;
    if (type == 4) return lcl::with_opacity(TColor(p[0]) * 0x010101, p[1]);
    if (type == 6) return lcl::with_opacity(TColor(p[0]) | TColor(p[1]) << 8 | TColor(p[2]) << 16, p[3]);
    const unsigned grey = pixel_sample(samples, x, bits) * 255 / ((1u << bits) - 1);
    return TColor(grey) * 0x010101;
}

void check(const lcl::TBitmap& bitmap) {
    const std::string png = lcl::WritePng(bitmap);
    if (int(u32(png, 16)) != bitmap.Width() || int(u32(png, 20)) != bitmap.Height()) std::abort();
    const int bits = png[24], type = png[25];
    if (type < 0 || type > 6 || samples_of_type[type] == 0 || (type != 0 && bits != 8)) std::abort();
    std::string compressed, key;
    for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + u32(png, at)) {
        if (png.compare(at + 4, 4, "IDAT") == 0) compressed += png.substr(at + 8, u32(png, at));
        if (png.compare(at + 4, 4, "tRNS") == 0) key = png.substr(at + 8, u32(png, at));
    }
    // A colour key: the grey sample value, or the RGB colour, of the fully transparent pixels.
    if (!key.empty() && key.size() != (type == 0 ? 2u : type == 2 ? 6u : 0u)) std::abort();
    const auto keyed = [&](TColor c, const unsigned char* samples, int x) {
        if (key.empty()) return c;
        const bool grey_key = type == 0 && std::uint8_t(key[1]) == pixel_sample(samples, x, bits);
        const bool rgb_key = type == 2 && std::uint8_t(key[1]) == lcl::Red(c) && std::uint8_t(key[3]) == lcl::Green(c) &&
                             std::uint8_t(key[5]) == lcl::Blue(c);
        return grey_key || rgb_key ? lcl::with_opacity(c, 0) : c;
    };
    const std::size_t stride = (std::size_t(bitmap.Width()) * std::size_t(bits * samples_of_type[type]) + 7) / 8;
    std::vector<unsigned char> rows(std::size_t(bitmap.Height()) * (stride + 1));
    uLongf size = uLongf(rows.size());
    if (uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()), uLong(compressed.size())) != Z_OK ||
        size != rows.size())
        std::abort();
    for (int y = 0; y < bitmap.Height(); ++y) {
        const unsigned char* row = rows.data() + std::size_t(y) * (stride + 1);
        if (row[0] != 0) std::abort();
        for (int x = 0; x < bitmap.Width(); ++x)
            if (keyed(pixel_of(row + 1, x, bits, type), row + 1, x) != bitmap.pixel(x, y)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reader in(data, size);
    const int width = 1 + in.next(600), height = 1 + in.next(64);
    lcl::TBitmap bitmap;
    bitmap.SetSize(width, height);
    lcl::TCanvas& canvas = bitmap.Canvas();
    while (in.more()) {
        const int a = in.next(height + 1), b = in.next(height + 1), c = in.next(width + 1), d = in.next(width + 1);
        switch (in.next(4)) {
            case 0:  // whole rows, which stay one pattern row
                canvas.Brush.Color = in.colour();
                canvas.FillRect(0, a, width, b);
                break;
            case 1:
                canvas.Brush.Color = in.colour();
                canvas.FillRect(c, a, d, b);
                break;
            case 2:  // a column, often across the rows filled last
                canvas.Pen.Color = in.colour();
                canvas.Line(c % width, a, c % width, b);
                break;
            default:
                bitmap.set_pixel(c % width, a % height, in.colour());
        }
    }
    check(bitmap);
    return 0;
}
