#include "platform/graphics/png_codec.h"

#include "platform/graphics/errors.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace lcl {

namespace {

bool is_grey(const TBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y)
        for (const TColor* p = bitmap.row(y); p != bitmap.row(y) + bitmap.Width(); ++p)
            if (Red(*p) != Green(*p) || Green(*p) != Blue(*p)) return false;
    return true;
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
bool encode(png_structp png, png_infop info, const TBitmap& bitmap, bool grey, png_byte* line, Sink* sink) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, sink, append, flush);
    png_set_IHDR(png, info, png_uint_32(bitmap.Width()), png_uint_32(bitmap.Height()), 8,
                 grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.Height(); ++y) {
        png_byte* out = line;
        for (const TColor* p = bitmap.row(y); p != bitmap.row(y) + bitmap.Width(); ++p) {
            *out++ = Red(*p);
            if (!grey) {
                *out++ = Green(*p);
                *out++ = Blue(*p);
            }
        }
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
    const bool grey = is_grey(bitmap);
    std::vector<png_byte> line(std::size_t(bitmap.Width()) * (grey ? 1 : 3));
    Sink sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && encode(png, info, bitmap, grey, line.data(), &sink);
    png_destroy_write_struct(&png, &info);
    if (!written) throw EInvalidGraphic(std::string("cannot encode PNG: ") + (*sink.error ? sink.error : "out of memory"));
    return std::move(sink.bytes);
}

}  // namespace lcl
