#include "tests/support/png_reader.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

namespace {

std::uint32_t be32(std::string_view data, std::size_t at) {
    return std::uint32_t(std::uint8_t(data[at])) << 24 | std::uint32_t(std::uint8_t(data[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(data[at + 2])) << 8 | std::uint32_t(std::uint8_t(data[at + 3]));
}

std::vector<std::uint8_t> inflated(const std::string& compressed, std::size_t size) {
    std::vector<std::uint8_t> out(size);
    uLongf out_size = uLongf(size);
    if (uncompress(out.data(), &out_size, reinterpret_cast<const Bytef*>(compressed.data()),
                   uLong(compressed.size())) != Z_OK ||
        out_size != size)
        throw std::runtime_error("PNG image data does not inflate to its rows");
    return out;
}

int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the filter of each row in place; `bpp` is the bytes of a pixel (at least 1).
void unfilter(std::vector<std::uint8_t>& data, std::size_t stride, std::size_t height, std::size_t bpp) {
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = &data[y * (stride + 1) + 1];
        const std::uint8_t* above = y > 0 ? &data[(y - 1) * (stride + 1) + 1] : nullptr;
        const int filter = row[-1];
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0, b = above ? above[i] : 0,
                      c = above && i >= bpp ? above[i - bpp] : 0;
            const int predicted = filter == 1   ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                  : filter == 4 ? paeth(a, b, c)
                                                : 0;
            row[i] = std::uint8_t(row[i] + predicted);
        }
    }
}

// The sample value of a grey pixel at a bit depth.
int level_of(lcl::TColor c, int depth) { return lcl::Red(c) >> (8 - depth); }

}  // namespace

std::unique_ptr<lcl::TBitmap> read_png(std::string_view file) {
    if (file.substr(0, 8) != "\x89PNG\r\n\x1a\n") throw std::runtime_error("no PNG signature");
    int width = 0, height = 0, depth = 0, type = 0;
    std::string compressed;
    std::string_view key;  // the transparent grey level or RGB colour, two bytes a sample
    for (std::size_t at = 8; at + 8 <= file.size();) {
        const std::size_t size = be32(file, at);
        const std::string_view kind = file.substr(at + 4, 4), data = file.substr(at + 8, size);
        if (kind == "IHDR") {
            width = int(be32(data, 0));
            height = int(be32(data, 4));
            depth = data[8];
            type = data[9];
            if (data[12] != 0) throw std::runtime_error("interlaced PNG");
        }
        if (kind == "IDAT") compressed += data;
        if (kind == "tRNS") key = data;
        at += 12 + size;
    }
    static constexpr int channels_of_type[] = {1, 0, 3, 0, 2, 0, 4};
    const int channels = type >= 0 && type <= 6 ? channels_of_type[type] : 0;
    if (channels == 0 || (channels > 1 && depth != 8) || depth > 8) throw std::runtime_error("unsupported PNG form");
    const std::size_t stride = (std::size_t(width) * std::size_t(channels * depth) + 7) / 8;
    std::vector<std::uint8_t> data = inflated(compressed, (stride + 1) * std::size_t(height));
    unfilter(data, stride, std::size_t(height), std::size_t(std::max(1, channels * depth / 8)));
    auto bitmap = std::make_unique<lcl::TBitmap>();
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &data[std::size_t(y) * (stride + 1) + 1];
        for (int x = 0; x < width; ++x) {
            lcl::TColor c;
            if (channels == 1) {
                const std::size_t bit = std::size_t(x) * std::size_t(depth);
                const int level = row[bit / 8] >> (8 - depth - int(bit % 8)) & ((1 << depth) - 1);
                const auto grey = std::uint8_t(level * 255 / ((1 << depth) - 1));
                c = lcl::RGBToColor(grey, grey, grey);
            } else {
                const std::uint8_t* p = row + std::size_t(x) * std::size_t(channels);
                c = channels == 2 ? lcl::with_opacity(lcl::RGBToColor(p[0], p[0], p[0]), p[1])
                                  : lcl::with_opacity(lcl::RGBToColor(p[0], p[1], p[2]), channels == 4 ? p[3] : 255);
            }
            const bool keyed = channels == 1   ? key.size() == 2 && std::uint8_t(key[1]) == level_of(c, depth)
                               : channels == 3 ? key.size() == 6 && std::uint8_t(key[1]) == lcl::Red(c) &&
                                                     std::uint8_t(key[3]) == lcl::Green(c) && std::uint8_t(key[5]) == lcl::Blue(c)
                                               : false;
            bitmap->set_pixel(x, y, keyed ? lcl::with_opacity(c, 0) : c);
        }
    }
    return bitmap;
}

std::unique_ptr<lcl::TBitmap> read_png_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return read_png(file);
}

}  // namespace test_support
