#include "platform/graphics/png_codec.h"

#include "platform/graphics/errors.h"
#include "platform/graphics/zlib_rows.h"

#include <zlib.h>

#include <algorithm>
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
};

// What pixels need. A level of n bits repeats its top n bits all through its
// byte (17 * k = 0xkk, 85 * k = 0bkkkkkkkk), so each test is a shift and a
// compare on all three channels at once, without a branch.
struct pixel_survey {
    TColor colour = 0;   // non-zero once a pixel is not grey
    TColor beyond4 = 0;  // ... once a channel is not a 4-bit level
    TColor beyond2 = 0;
    TColor beyond1 = 0;

    pixel_format format() const {
        if (colour) return {true, 8};
        return {false, beyond4 ? 8 : beyond2 ? 4 : beyond1 ? 2 : 1};
    }
};

[[gnu::always_inline]] inline pixel_survey survey_loop(const TColor* pixels, std::size_t count, pixel_survey found) {
    TColor c4 = 0, c2 = 0, c1 = 0, rgb = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const TColor c = pixels[i] & 0xFFFFFF;
        rgb |= c ^ ((c & 0xFF) * 0x010101);
        c4 |= ((c >> 4) ^ c) & 0x0F0F0F;
        c2 |= ((c >> 2) ^ c) & 0x3F3F3F;
        c1 |= ((c >> 1) ^ c) & 0x7F7F7F;
    }
    return {found.colour | rgb, found.beyond4 | c4, found.beyond2 | c2, found.beyond1 | c1};
}

// The same loop in AVX2 where the processor has it: eight pixels at a time.
// Chosen at run time rather than by the loader (ifunc), which sanitizers do not survive.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] pixel_survey survey_avx2(const TColor* pixels, std::size_t count, pixel_survey found) {
    return survey_loop(pixels, count, found);
}

pixel_survey surveyed(const TColor* pixels, std::size_t count, pixel_survey found) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? survey_avx2(pixels, count, found) : survey_loop(pixels, count, found);
}
#else
pixel_survey surveyed(const TColor* pixels, std::size_t count, pixel_survey found) {
    return survey_loop(pixels, count, found);
}
#endif

// The rows of a bitmap as the writer reads them: rows that all equal one
// pattern row are read from the pattern, and known equal without comparing.
class bitmap_rows {
public:
    explicit bitmap_rows(const TBitmap& bitmap)
        : uniform_(bitmap.uniform()), pixels_(bitmap.pixels_around_uniform()), width_(std::size_t(bitmap.Width())) {
        for (int y = 0; y < bitmap.Height(); ++y)
            if (!same_as_above(y)) changes_.push_back(y);
    }

    const TColor* row(int y) const { return uniform(y) ? uniform_.pattern : pixels_ + std::size_t(y) * width_; }
    // The rows that differ from the row above, row 0 first.
    const std::vector<int>& changes() const { return changes_; }

private:
    bool uniform(int y) const { return y >= uniform_.top && y < uniform_.bottom; }
    bool same_as_above(int y) const {
        if (y == 0) return false;
        if (uniform(y) && uniform(y - 1)) return true;
        return std::equal(row(y), row(y) + width_, row(y - 1));
    }
    TBitmap::uniform_rows uniform_;
    const TColor* pixels_;
    std::size_t width_;
    std::vector<int> changes_;
};

pixel_format format_of(const TBitmap& bitmap, const bitmap_rows& rows) {
    pixel_survey survey;
    for (const int y : rows.changes()) survey = surveyed(rows.row(y), std::size_t(bitmap.Width()), survey);
    return survey.format();
}

std::size_t row_bytes(int width, const pixel_format& format) {
    if (format.rgb) return std::size_t(width) * 3;
    return (std::size_t(width) * std::size_t(format.bits) + 7) / 8;
}

// Packs grey pixels of `bits` bits (levels that repeat their top bits, so
// the sample is the top bits of the red channel) from the high bits of each
// byte, a short last byte padded with zeros.
template <int bits>
void pack_grey(const TColor* p, std::size_t width, unsigned char* out) {
    constexpr std::size_t per_byte = 8 / bits;
    const auto sample = [p](std::size_t x) { return unsigned(Red(p[x])) >> (8 - bits); };
    const std::size_t whole = width / per_byte;
    for (std::size_t i = 0; i < whole; ++i) {
        unsigned byte = 0;
        for (std::size_t k = 0; k < per_byte; ++k) byte = byte << bits | sample(i * per_byte + k);
        out[i] = (unsigned char)byte;
    }
    if (whole * per_byte == width) return;
    unsigned byte = 0;
    for (std::size_t x = whole * per_byte; x < whole * per_byte + per_byte; ++x)
        byte = byte << bits | (x < width ? sample(x) : 0);
    out[whole] = (unsigned char)byte;
}

// The PNG samples of one row of pixels in the given format.
void pack_row(const TColor* p, int width, const pixel_format& format, unsigned char* out) {
    const std::size_t w = std::size_t(width);
    if (format.rgb) {
        for (std::size_t x = 0; x < w; ++x) {
            *out++ = Red(p[x]);
            *out++ = Green(p[x]);
            *out++ = Blue(p[x]);
        }
        return;
    }
    switch (format.bits) {
        case 1: pack_grey<1>(p, w, out); break;
        case 2: pack_grey<2>(p, w, out); break;
        case 4: pack_grey<4>(p, w, out); break;
        default: pack_grey<8>(p, w, out); break;
    }
}

// The image data: each row stored unfiltered (filter byte 0), the form every
// PNG reader handles alike. The Up filter is not needed for the repeated rows
// of a barcode's bars: CompressRows codes a row equal to the one above as a
// copy of it. Such a row (most rows of the bars) is copied, not packed again.
std::string unfiltered_rows(const TBitmap& bitmap, const bitmap_rows& rows, const pixel_format& format) {
    const std::size_t stride = row_bytes(bitmap.Width(), format);
    std::string data(std::size_t(bitmap.Height()) * (stride + 1), char(filter_none));
    auto* out = reinterpret_cast<unsigned char*>(data.data()) + 1;
    auto change = rows.changes().begin();
    for (int y = 0; y < bitmap.Height(); ++y, out += stride + 1) {
        if (change != rows.changes().end() && *change == y) {
            pack_row(rows.row(y), bitmap.Width(), format, out);
            ++change;
        } else {
            std::memcpy(out, out - (stride + 1), stride);
        }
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
    const bitmap_rows rows(bitmap);
    const pixel_format format = format_of(bitmap, rows);
    const std::string data = unfiltered_rows(bitmap, rows, format);
    const std::size_t row_size = 1 + row_bytes(bitmap.Width(), format);  // the filter byte and the samples
    const std::string compressed = CompressRows(reinterpret_cast<const unsigned char*>(data.data()), row_size, std::size_t(bitmap.Height()));
    constexpr std::size_t chunks_around = 57;  // signature, header, the three chunks' lengths, types and checks
    std::string png;
    png.reserve(compressed.size() + chunks_around);
    png += signature;
    chunk(png, "IHDR", header(bitmap, format));
    chunk(png, "IDAT", compressed);
    chunk(png, "IEND", "");
    return png;
}

}  // namespace lcl
