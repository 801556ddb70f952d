#include "platform/graphics/png_codec.h"

#include "platform/graphics/errors.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace lcl {

namespace {

constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
constexpr unsigned char filter_none = 0;

// The smallest PNG pixel format that holds the bitmap exactly.
enum class pixel_format { black_and_white, grey, rgb };

pixel_format format_of(const TBitmap& bitmap) {
    pixel_format format = pixel_format::black_and_white;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (const TColor* p = bitmap.row(y); p != bitmap.row(y) + bitmap.Width(); ++p) {
            if (*p == clBlack || *p == clWhite) continue;
            if (Red(*p) != Green(*p) || Green(*p) != Blue(*p)) return pixel_format::rgb;
            format = pixel_format::grey;
        }
    return format;
}

std::size_t row_bytes(int width, pixel_format format) {
    switch (format) {
        case pixel_format::black_and_white: return (std::size_t(width) + 7) / 8;
        case pixel_format::grey: return std::size_t(width);
        case pixel_format::rgb: break;
    }
    return std::size_t(width) * 3;
}

// The PNG samples of the bitmap's row y in the given format.
void pack_row(const TBitmap& bitmap, int y, pixel_format format, unsigned char* out) {
    const TColor* p = bitmap.row(y);
    const int width = bitmap.Width();
    switch (format) {
        case pixel_format::black_and_white:
            for (int x = 0; x < width; x += 8) {
                unsigned char bits = 0;
                for (int k = 0; k < 8; ++k) bits = (unsigned char)(bits << 1 | (x + k < width && p[x + k] == clWhite));
                *out++ = bits;
            }
            break;
        case pixel_format::grey:
            for (int x = 0; x < width; ++x) *out++ = Red(p[x]);
            break;
        case pixel_format::rgb:
            for (int x = 0; x < width; ++x) {
                *out++ = Red(p[x]);
                *out++ = Green(p[x]);
                *out++ = Blue(p[x]);
            }
            break;
    }
}

// The image data: each row stored unfiltered, the form every PNG reader
// handles alike; deflate finds the repeated rows of a barcode's bars by itself.
std::string unfiltered_rows(const TBitmap& bitmap, pixel_format format) {
    const std::size_t stride = row_bytes(bitmap.Width(), format);
    std::string data(std::size_t(bitmap.Height()) * (stride + 1), char(filter_none));
    for (int y = 0; y < bitmap.Height(); ++y)
        pack_row(bitmap, y, format, reinterpret_cast<unsigned char*>(data.data()) + std::size_t(y) * (stride + 1) + 1);
    return data;
}

// A deflate stream kept for the thread's life, so that an image does not pay
// for setting one up. The fastest level suits barcodes: their rows repeat.
class deflater {
public:
    deflater() {
        if (deflateInit2(&stream_, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw EInvalidGraphic("PNG: out of memory");
    }
    ~deflater() { deflateEnd(&stream_); }
    deflater(const deflater&) = delete;
    deflater& operator=(const deflater&) = delete;

    std::string compress(const std::string& data) {
        deflateReset(&stream_);
        std::string out(deflateBound(&stream_, uLong(data.size())), '\0');
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream_.avail_in = uInt(data.size());
        stream_.next_out = reinterpret_cast<Bytef*>(out.data());
        stream_.avail_out = uInt(out.size());
        if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) throw EInvalidGraphic("PNG: cannot compress the image");
        out.resize(stream_.total_out);
        return out;
    }

private:
    z_stream stream_{};
};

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

std::string header(const TBitmap& bitmap, pixel_format format) {
    std::string data;
    put32(data, std::uint32_t(bitmap.Width()));
    put32(data, std::uint32_t(bitmap.Height()));
    data += char(format == pixel_format::black_and_white ? 1 : 8);  // bit depth
    data += char(format == pixel_format::rgb ? 2 : 0);               // colour type: RGB or grey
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
    thread_local deflater zlib;
    const pixel_format format = format_of(bitmap);
    std::string png(signature);
    chunk(png, "IHDR", header(bitmap, format));
    chunk(png, "IDAT", zlib.compress(unfiltered_rows(bitmap, format)));
    chunk(png, "IEND", "");
    return png;
}

}  // namespace lcl
