#include "platform/graphics/png_codec.h"

#include "platform/graphics/errors.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace lcl {

namespace {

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

// One PNG row of the bitmap's row y in the given format.
void pack_row(const TBitmap& bitmap, int y, pixel_format format, png_byte* out) {
    const TColor* p = bitmap.row(y);
    const int width = bitmap.Width();
    switch (format) {
        case pixel_format::black_and_white:
            for (int x = 0; x < width; x += 8) {
                png_byte bits = 0;
                for (int k = 0; k < 8; ++k) bits = png_byte(bits << 1 | (x + k < width && p[x + k] == clWhite));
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

std::size_t row_bytes(int width, pixel_format format) {
    switch (format) {
        case pixel_format::black_and_white: return (std::size_t(width) + 7) / 8;
        case pixel_format::grey: return std::size_t(width);
        case pixel_format::rgb: break;
    }
    return std::size_t(width) * 3;
}

// What the encoder writes to and the last error libpng reported.
struct Sink {
    std::string bytes;
    char error[128] = "";
};

void append(png_structp png, png_bytep data, png_size_t length) {
    bool stored = true;
    try {
        static_cast<Sink*>(png_get_io_ptr(png))->bytes.append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        stored = false;
    }
    if (!stored) png_error(png, "out of memory");
}

void flush(png_structp) {}

void on_error(png_structp png, png_const_charp message) {
    Sink* sink = static_cast<Sink*>(png_get_error_ptr(png));
    std::strncpy(sink->error, message, sizeof sink->error - 1);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// Runs libpng over the bitmap's rows; false when libpng reported an error.
// libpng leaves by longjmp on errors, so no object with a destructor lives here.
bool encode(png_structp png, png_infop info, const TBitmap& bitmap, pixel_format format, png_byte* line,
            Sink* sink) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, sink, append, flush);
    png_set_IHDR(png, info, png_uint_32(bitmap.Width()), png_uint_32(bitmap.Height()),
                 format == pixel_format::black_and_white ? 1 : 8,
                 format == pixel_format::rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.Height(); ++y) {
        pack_row(bitmap, y, format, line);
        png_write_row(png, line);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::string WritePng(const TBitmap& bitmap) {
    if (bitmap.Empty())
        throw EInvalidGraphic("cannot write a PNG of " + std::to_string(bitmap.Width()) + " x " +
                              std::to_string(bitmap.Height()) + " pixels: an image needs at least one pixel");
    const pixel_format format = format_of(bitmap);
    std::vector<png_byte> line(row_bytes(bitmap.Width(), format));
    Sink sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && encode(png, info, bitmap, format, line.data(), &sink);
    png_destroy_write_struct(&png, &info);
    if (!written) throw EInvalidGraphic(std::string("cannot encode PNG: ") + (*sink.error ? sink.error : "out of memory"));
    return std::move(sink.bytes);
}

}  // namespace lcl
