#include "platform/graphics/png_codec.h"

#include "platform/graphics/errors.h"
#include "platform/graphics/resolution.h"
#include "platform/deflate/avx2.h"
#include "platform/deflate/compress_rows.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>


namespace lcl {

namespace {

constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
constexpr unsigned char filter_none = 0;

// The smallest PNG pixel format that holds the bitmap exactly: grey in 1, 2,
// 4 or 8 bits (the levels of n bits are the multiples of 255 / (2^n - 1)),
// RGB, or, once a pixel is not opaque, grey or RGB with alpha in 8 bits.
struct pixel_format {
    int samples = 1;  // per pixel: 1 grey, 2 grey and alpha, 3 RGB, 4 RGB and alpha
    int bits = 1;     // per sample
};

// The PNG colour type of a number of samples per pixel.
constexpr char colour_types[] = {0, 0, 4, 2, 6};

// Grey samples (the red channel) of a row of pixels; non-zero once a pixel
// is not grey (a channel differs from the next one) or not opaque. A
// branch-free loop the compiler turns into vector code.
[[gnu::always_inline]] inline TColor grey_loop(const TColor* pixels, std::size_t count, unsigned char* out) {
    TColor colour = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const TColor c = pixels[i];
        colour |= ((c ^ (c >> 8)) & 0xFFFF) | (c & 0xFF000000);
        out[i] = Red(c);
    }
    return colour;
}

// Which levels grey samples need. A level of n bits repeats its top n bits
// all through its byte (17 * k = 0xkk, 85 * k = 0bkkkkkkkk), so each test is
// a shift and a compare.
struct level_survey {
    unsigned beyond4 = 0;  // non-zero once a sample is not a 4-bit level
    unsigned beyond2 = 0;
    unsigned beyond1 = 0;

    int bits() const { return beyond4 ? 8 : beyond2 ? 4 : beyond1 ? 2 : 1; }
};

[[gnu::always_inline]] inline level_survey survey_loop(const unsigned char* samples, std::size_t count, level_survey found) {
    unsigned char b4 = 0, b2 = 0, b1 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char v = samples[i];
        b4 |= ((v >> 4) ^ v) & 0x0F;
        b2 |= ((v >> 2) ^ v) & 0x3F;
        b1 |= ((v >> 1) ^ v) & 0x7F;
    }
    return {found.beyond4 | b4, found.beyond2 | b2, found.beyond1 | b1};
}

// The same loops in AVX2 where the processor has it, chosen at run time
// rather than by the loader (ifunc), which sanitizers do not survive.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] TColor grey_avx2(const TColor* pixels, std::size_t count, unsigned char* out) {
    return grey_loop(pixels, count, out);
}
[[gnu::target("avx2")]] level_survey survey_avx2(const unsigned char* samples, std::size_t count, level_survey found) {
    return survey_loop(samples, count, found);
}

TColor grey(const TColor* pixels, std::size_t count, unsigned char* out) {
    return lcl::deflate::avx2_usable() ? grey_avx2(pixels, count, out) : grey_loop(pixels, count, out);
}
level_survey surveyed(const unsigned char* samples, std::size_t count, level_survey found) {
    return lcl::deflate::avx2_usable() ? survey_avx2(samples, count, found) : survey_loop(samples, count, found);
}
#else
TColor grey(const TColor* pixels, std::size_t count, unsigned char* out) { return grey_loop(pixels, count, out); }
level_survey surveyed(const unsigned char* samples, std::size_t count, level_survey found) {
    return survey_loop(samples, count, found);
}
#endif

// RGB samples of a row of pixels; false once a pixel is not opaque.
bool rgb_samples(const TColor* pixels, std::size_t count, unsigned char* out) {
    TColor transparency = 0;
    for (std::size_t i = 0; i < count; ++i) {
        *out++ = Red(pixels[i]);
        *out++ = Green(pixels[i]);
        *out++ = Blue(pixels[i]);
        transparency |= pixels[i] >> 24;
    }
    return transparency == 0;
}

// Grey and alpha samples of a row of pixels; false once a pixel is not grey.
bool grey_alpha_samples(const TColor* pixels, std::size_t count, unsigned char* out) {
    TColor colour = 0;
    for (std::size_t i = 0; i < count; ++i) {
        colour |= (pixels[i] ^ (pixels[i] >> 8)) & 0xFFFF;
        *out++ = Red(pixels[i]);
        *out++ = opacity(pixels[i]);
    }
    return colour == 0;
}

bool rgb_alpha_samples(const TColor* pixels, std::size_t count, unsigned char* out) {
    for (std::size_t i = 0; i < count; ++i) {
        *out++ = Red(pixels[i]);
        *out++ = Green(pixels[i]);
        *out++ = Blue(pixels[i]);
        *out++ = opacity(pixels[i]);
    }
    return true;
}

// The rows of a bitmap as samples: a grey byte per pixel, or three (RGB)
// once a pixel is not grey, or with an alpha byte more once a pixel is not
// opaque. Rows that all equal one pattern row share its samples, and are
// known equal without comparing. Samples of more than one byte a pixel are
// what the image data holds: they are laid out as it is, each row after a
// filter byte at its own place, so that the image data takes their memory
// rather than a copy of them (a picture's worth less).
class sample_rows {
public:
    explicit sample_rows(const TBitmap& bitmap)
        : uniform_(bitmap.uniform()), pixels_(bitmap.pixels_around_uniform()), width_(std::size_t(bitmap.Width())),
          height_(bitmap.Height()) {
        for (const std::size_t per_pixel : {1, 3, 2, 4})
            if (take_samples(per_pixel)) break;
        for (int y = 0; y < height_; ++y)
            if (!same_as_above(y)) changes_.push_back(y);
    }

    int samples_per_pixel() const { return int(samples_per_pixel_); }
    std::size_t size() const { return width_ * samples_per_pixel_; }
    // Whether row y's samples stand at y * (1 + size()) + 1 (or the uniform rows' at their first row's place).
    bool laid_out_as_image_data() const { return samples_per_pixel_ > 1; }
    // The samples laid out as image data; the rows are not read after this.
    std::unique_ptr<unsigned char[]> take_laid_out() { return std::move(samples_); }
    const unsigned char* row(int y) const { return rows_[std::size_t(y)]; }
    // The rows that differ from the row above, row 0 first.
    const std::vector<int>& changes() const { return changes_; }

private:
    bool uniform(int y) const { return y >= uniform_.top && y < uniform_.bottom; }
    const TColor* pixel_row(int y) const { return uniform(y) ? uniform_.pattern : pixels_ + std::size_t(y) * width_; }

    // The samples of every row, `per_pixel` a pixel; false if a pixel does
    // not fit them (not grey for 1 or 2, not opaque for 1 or 3).
    bool take_samples(std::size_t per_pixel) {
        samples_per_pixel_ = per_pixel;
        const int uniform_rows = std::max(uniform_.bottom - uniform_.top, 0);
        const int taken_rows = height_ - uniform_rows + (uniform_rows > 0);
        const bool laid_out = laid_out_as_image_data();
        const std::size_t stride = laid_out ? 1 + size() : size();
        samples_ = std::make_unique_for_overwrite<unsigned char[]>(std::size_t(laid_out ? height_ : taken_rows) * stride);
        rows_.resize(std::size_t(height_));
        unsigned char* next = samples_.get();
        const unsigned char* pattern = nullptr;
        for (int y = 0; y < height_; ++y) {
            if (uniform(y) && pattern) {
                rows_[std::size_t(y)] = pattern;
                continue;
            }
            if (laid_out) next = samples_.get() + std::size_t(y) * stride + 1;
            const TColor* pixels = pixel_row(y);
            const bool fits = per_pixel == 1   ? grey(pixels, width_, next) == 0
                              : per_pixel == 3 ? rgb_samples(pixels, width_, next)
                              : per_pixel == 2 ? grey_alpha_samples(pixels, width_, next)
                                               : rgb_alpha_samples(pixels, width_, next);
            if (!fits) return false;
            rows_[std::size_t(y)] = next;
            if (uniform(y)) pattern = next;
            next += stride;
        }
        return true;
    }

    bool same_as_above(int y) const {
        if (y == 0) return false;
        return row(y) == row(y - 1) || std::memcmp(row(y), row(y - 1), size()) == 0;
    }

    TBitmap::uniform_rows uniform_;
    const TColor* pixels_;
    std::size_t width_;
    int height_;
    std::size_t samples_per_pixel_ = 1;
    std::unique_ptr<unsigned char[]> samples_;  // each row taken once: the uniform ones share one
    std::vector<const unsigned char*> rows_;
    std::vector<int> changes_;
};

pixel_format format_of(const sample_rows& rows) {
    if (rows.samples_per_pixel() > 1) return {rows.samples_per_pixel(), 8};
    level_survey survey;
    for (const int y : rows.changes()) survey = surveyed(rows.row(y), rows.size(), survey);
    return {1, survey.bits()};
}

std::size_t row_bytes(int width, const pixel_format& format) {
    return (std::size_t(width) * std::size_t(format.samples * format.bits) + 7) / 8;
}

// Packs grey samples into `bits` bits each (levels that repeat their top
// bits, so the top bits are the level) from the high bits of each byte, a
// short last byte padded with zeros.
template <int bits>
void pack_grey(const unsigned char* samples, std::size_t width, unsigned char* out) {
    constexpr std::size_t per_byte = 8 / bits;
    const auto sample = [samples](std::size_t x) { return unsigned(samples[x]) >> (8 - bits); };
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

// The PNG samples of one row in the given format.
void pack_row(const unsigned char* samples, std::size_t width, const pixel_format& format, unsigned char* out) {
    if (format.samples > 1) {
        std::memcpy(out, samples, width * std::size_t(format.samples));
        return;
    }
    switch (format.bits) {
        case 1: pack_grey<1>(samples, width, out); break;
        case 2: pack_grey<2>(samples, width, out); break;
        case 4: pack_grey<4>(samples, width, out); break;
        default: std::memcpy(out, samples, width); break;
    }
}

// The image data: each row stored unfiltered (filter byte 0), the form every
// PNG reader handles alike. The Up filter is not needed for the repeated rows
// of a barcode's bars: compress_rows codes a row equal to the one above as a
// copy of it. Such rows (most rows of the bars) are copied, not packed again,
// in copies that double: the rows copied so far are the source of the next.
// Samples laid out as image data become it in place.
std::unique_ptr<unsigned char[]> unfiltered_rows(const TBitmap& bitmap, sample_rows& rows, const pixel_format& format) {
    const std::size_t stride = 1 + row_bytes(bitmap.Width(), format);
    const std::size_t height = std::size_t(bitmap.Height());
    const bool in_place = rows.laid_out_as_image_data();
    const std::vector<int>& changes = rows.changes();
    auto data = in_place ? rows.take_laid_out() : std::make_unique_for_overwrite<unsigned char[]>(height * stride);
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const std::size_t y = std::size_t(changes[k]), next = k + 1 < changes.size() ? std::size_t(changes[k + 1]) : height;
        unsigned char* row = data.get() + y * stride;
        row[0] = filter_none;
        if (!in_place) pack_row(rows.row(int(y)), std::size_t(bitmap.Width()), format, row + 1);
        for (std::size_t copied = 1; y + copied < next; copied *= 2)
            std::memcpy(row + copied * stride, row, std::min(copied, next - y - copied) * stride);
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
    data += char(format.bits);  // bit depth
    data += colour_types[format.samples];
    data += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
    return data;
}

// The pHYs chunk's data: the same pixels per metre across and down, the unit metres.
std::string physical_size(int dots_per_inch) {
    const std::uint32_t per_metre = pixels_per_metre(dots_per_inch);
    std::string data;
    put32(data, per_metre);
    put32(data, per_metre);
    data += char(1);
    return data;
}

// The colour key of a bitmap whose transparency a colour key (tRNS) holds
// exactly: every pixel opaque or fully transparent, the fully transparent
// ones of one colour that no opaque pixel has. Such a bitmap is written as
// its opaque colours, in the grey or RGB form they need, and the key.
std::optional<TColor> transparent_key(const TBitmap& bitmap) {
    // The pixels once each: the uniform rows' pattern, then the rows around them, left unwritten.
    const TBitmap::uniform_rows uniform = bitmap.uniform();
    const TColor* pixels = bitmap.pixels_around_uniform();
    const std::size_t width = std::size_t(bitmap.Width());
    const std::pair<const TColor*, std::size_t> spans[] = {
        {uniform.pattern, uniform.top == uniform.bottom ? 0 : width},
        {pixels, std::size_t(uniform.top) * width},
        {pixels + std::size_t(uniform.bottom) * width, std::size_t(bitmap.Height() - uniform.bottom) * width},
    };
    std::optional<TColor> key;
    for (const auto& [span, count] : spans)
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t alpha = opacity(span[i]);
            if (alpha != 0 && alpha != 255) return std::nullopt;
            if (alpha == 0 && key && span[i] != *key) return std::nullopt;
            if (alpha == 0) key = span[i];
        }
    for (const auto& [span, count] : spans)
        for (std::size_t i = 0; key && i < count; ++i)
            if (span[i] == (*key & 0xFFFFFF)) return std::nullopt;
    return key;
}

// The tRNS chunk's data: the key's sample values in the format's depth, two bytes each.
std::string key_chunk(TColor key, const pixel_format& format) {
    std::string data;
    const auto sample = [&](std::uint8_t v) {
        data += '\0';
        data += char(v >> (8 - format.bits));
    };
    sample(Red(key));
    if (format.samples == 3) {
        sample(Green(key));
        sample(Blue(key));
    }
    return data;
}

std::string encoded(const TBitmap& bitmap, sample_rows& rows, int dots_per_inch, std::optional<TColor> key) {
    const pixel_format format = format_of(rows);
    const auto data = unfiltered_rows(bitmap, rows, format);
    const std::size_t row_size = 1 + row_bytes(bitmap.Width(), format);  // the filter byte and the samples
    const std::string compressed =
        deflate::compress_rows(data.get(), row_size, std::size_t(bitmap.Height()), rows.changes());
    constexpr std::size_t chunks_around = 57;  // signature, header, the three chunks' lengths, types and checks
    std::string png;
    png.reserve(compressed.size() + chunks_around);
    png += signature;
    chunk(png, "IHDR", header(bitmap, format));
    if (dots_per_inch > 0) chunk(png, "pHYs", physical_size(dots_per_inch));
    if (key) chunk(png, "tRNS", key_chunk(*key, format));
    chunk(png, "IDAT", compressed);
    chunk(png, "IEND", "");
    return png;
}

}  // namespace

std::string WritePng(const TBitmap& bitmap, int dots_per_inch) {
    if (bitmap.Empty())
        throw EInvalidGraphic("cannot write a PNG of " + std::to_string(bitmap.Width()) + " x " +
                              std::to_string(bitmap.Height()) + " pixels: an image needs at least one pixel");
    if (std::uint64_t(bitmap.Width()) * 4 + 1 > UINT32_MAX / std::uint64_t(bitmap.Height()))
        throw EInvalidGraphic("cannot write a PNG of " + std::to_string(bitmap.Width()) + " x " +
                              std::to_string(bitmap.Height()) + " pixels: its data would exceed 4 GiB");
    std::optional<TColor> key;
    {
        sample_rows rows(bitmap);
        const bool has_alpha = rows.samples_per_pixel() % 2 == 0;  // found only when a pixel is not opaque
        if (has_alpha) key = transparent_key(bitmap);
        if (!key) return encoded(bitmap, rows, dots_per_inch, std::nullopt);
    }
    // The bitmap's samples are gone before those of its opaque colours are taken.
    TBitmap opaque;
    opaque.Assign(bitmap);
    opaque.map_pixels([](TColor pixel) { return pixel & 0xFFFFFF; });
    sample_rows opaque_rows(opaque);
    return encoded(opaque, opaque_rows, dots_per_inch, key);
}

}  // namespace lcl
