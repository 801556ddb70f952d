#include "platform/graphics/png_codec.h"

#include "platform/graphics/errors.h"
#include "platform/graphics/zlib_rows.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace lcl {

namespace {

constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
constexpr unsigned char filter_none = 0;

// The smallest PNG pixel format that holds the bitmap exactly: grey in 1, 2,
// 4 or 8 bits (the levels of n bits are the multiples of 255 / (2^n - 1)), or RGB.
struct pixel_format {
    bool rgb = false;
    int bits = 1;  // per grey sample
    std::array<unsigned char, 256> sample{};  // grey level to sample value
};

// The fewest bits that hold this grey level exactly.
int grey_bits(std::uint8_t level) {
    if (level % 255 == 0) return 1;
    if (level % 85 == 0) return 2;
    if (level % 17 == 0) return 4;
    return 8;
}

// Whether every pixel of the row is black or white; without a branch per
// pixel, so that the compiler can take several pixels at a time.
bool black_and_white(const TColor* row, int width) {
    unsigned other = 0;
    for (int x = 0; x < width; ++x) other |= unsigned(row[x] != clBlack) & unsigned(row[x] != clWhite);
    return other == 0;
}

pixel_format format_of(const TBitmap& bitmap) {
    pixel_format format;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const TColor* const row = bitmap.row(y);
        if (black_and_white(row, bitmap.Width())) continue;
        for (const TColor* p = row; p != row + bitmap.Width(); ++p) {
            if (*p == clBlack || *p == clWhite) continue;
            if (Red(*p) != Green(*p) || Green(*p) != Blue(*p)) return {true, 8, {}};
            format.bits = std::max(format.bits, grey_bits(Red(*p)));
        }
    }
    const unsigned step = 255u / ((1u << format.bits) - 1);  // the grey level of one sample unit
    for (unsigned level = 0; level < 256; ++level) format.sample[level] = (unsigned char)(level / step);
    return format;
}

std::size_t row_bytes(int width, const pixel_format& format) {
    if (format.rgb) return std::size_t(width) * 3;
    return (std::size_t(width) * std::size_t(format.bits) + 7) / 8;
}

// The PNG samples of the bitmap's row y in the given format: grey samples
// packed from the high bits of each byte, a short last byte padded with zeros.
void pack_row(const TBitmap& bitmap, int y, const pixel_format& format, unsigned char* out) {
    const TColor* p = bitmap.row(y);
    const int width = bitmap.Width();
    if (format.rgb) {
        for (int x = 0; x < width; ++x) {
            *out++ = Red(p[x]);
            *out++ = Green(p[x]);
            *out++ = Blue(p[x]);
        }
        return;
    }
    const int bits = format.bits;
    unsigned byte = 0;
    int filled = 0;
    for (int x = 0; x < width; ++x) {
        byte = byte << bits | format.sample[Red(p[x])];
        filled += bits;
        if (filled == 8) {
            *out++ = (unsigned char)byte;
            byte = 0;
            filled = 0;
        }
    }
    if (filled) *out = (unsigned char)(byte << (8 - filled));
}

// The image data: each row stored unfiltered (filter byte 0), the form every
// PNG reader handles alike. The Up filter is not needed for the repeated rows
// of a barcode's bars: CompressRows codes a row equal to the one above as a
// copy of it. Such a row (most rows of the bars) is copied, not packed again.
std::string unfiltered_rows(const TBitmap& bitmap, const pixel_format& format) {
    const std::size_t stride = row_bytes(bitmap.Width(), format);
    const std::size_t pixels_per_row = std::size_t(bitmap.Width());
    std::string data(std::size_t(bitmap.Height()) * (stride + 1), char(filter_none));
    auto* out = reinterpret_cast<unsigned char*>(data.data()) + 1;
    for (int y = 0; y < bitmap.Height(); ++y, out += stride + 1) {
        if (y > 0 && std::equal(bitmap.row(y), bitmap.row(y) + pixels_per_row, bitmap.row(y - 1)))
            std::memcpy(out, out - (stride + 1), stride);
        else
            pack_row(bitmap, y, format, out);
    }
    return data;
}

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

void chunk(std::string& out, std::string_view type, std::string_view data) {
    put32(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out += type;
    out += data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), uInt(out.size() - start));
    put32(out, std::uint32_t(crc));
}

std::string header(const TBitmap& bitmap, const pixel_format& format) {
    std::string data;
    put32(data, std::uint32_t(bitmap.Width()));
    put32(data, std::uint32_t(bitmap.Height()));
    data += char(format.rgb ? 8 : format.bits);  // bit depth
    data += char(format.rgb ? 2 : 0);            // colour type: RGB or grey
    data += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
    return data;
}

}  // namespace

std::string WritePng(const TBitmap& bitmap) {
    if (bitmap.Empty())
        throw EInvalidGraphic("cannot write a PNG of " + std::to_string(bitmap.Width()) + " x " +
                              std::to_string(bitmap.Height()) + " pixels: an image needs at least one pixel");
    if (std::uint64_t(bitmap.Width()) * 3 + 1 > UINT32_MAX / std::uint64_t(bitmap.Height()))
        throw EInvalidGraphic("cannot write a PNG of " + std::to_string(bitmap.Width()) + " x " +
                              std::to_string(bitmap.Height()) + " pixels: its data would exceed 4 GiB");
    const pixel_format format = format_of(bitmap);
    const std::string rows = unfiltered_rows(bitmap, format);
    const std::size_t row_size = 1 + row_bytes(bitmap.Width(), format);  // the filter byte and the samples
    std::string png(signature);
    chunk(png, "IHDR", header(bitmap, format));
    chunk(png, "IDAT", CompressRows(reinterpret_cast<const unsigned char*>(rows.data()), row_size, std::size_t(bitmap.Height())));
    chunk(png, "IEND", "");
    return png;
}

}  // namespace lcl
