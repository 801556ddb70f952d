/*
 * Converts between TBitmap and uncompressed BMP files. WriteBmp emits a 14-byte file header, a
 * 40-byte info header and then the rows bottom-up, each pixel as blue, green, red (plus 0xFF at 32
 * bits), each row padded to a multiple of four bytes. ReadBmp first checks the headers and that
 * the pixel data covers every row. It then decodes into a separate bitmap and only afterwards
 * assigns it, so a refused file leaves the target unchanged. Malformed or unsupported input throws
 * EInvalidGraphic.
 */
#include "platform/graphics/bmp_codec.h"

#include "platform/graphics/errors.h"
#include "platform/graphics/resolution.h"

#include <cstdint>

namespace lcl {

namespace {

constexpr std::size_t file_header_size = 14;
constexpr std::size_t info_header_size = 40;
constexpr std::uint32_t bi_rgb = 0, bi_bitfields = 3;

void put16(std::string& out, std::uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}
void put32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out += char((v >> shift) & 0xFF);
}
std::uint32_t get16(std::string_view in, std::size_t at) {
    return std::uint32_t(std::uint8_t(in[at])) | std::uint32_t(std::uint8_t(in[at + 1])) << 8;
}
// Little-endian: the low 16 bits come from the bytes at `at`, the high 16 from those at `at + 2`.
std::uint32_t get32(std::string_view in, std::size_t at) { return get16(in, at) | get16(in, at + 2) << 16; }

// Bytes per row, padded to a multiple of four.
std::uint64_t row_stride(std::uint64_t width, int bits) { return (width * std::uint64_t(bits) / 8 + 3) / 4 * 4; }

// Being [[noreturn]] lets each check in ReadBmp carry on to the next line without an else.
[[noreturn]] void refuse(const std::string& what) { throw EInvalidGraphic("not a readable BMP file: " + what); }

}  // namespace

std::string WriteBmp(const TBitmap& bitmap, int bits_per_pixel, int dots_per_inch) {
    if (bits_per_pixel != 24 && bits_per_pixel != 32) throw EInvalidGraphic("BMP files are written with 24 or 32 bits");
    const int width = bitmap.Width(), height = bitmap.Height();
    const std::uint64_t stride = row_stride(std::uint64_t(width), bits_per_pixel);
    const std::uint64_t image_size = stride * std::uint64_t(height);
    std::string out;
    out.reserve(file_header_size + info_header_size + image_size);
    out += "BM";
    // The total file size; the single zero word after it fills both 16-bit reserved fields.
    put32(out, std::uint32_t(file_header_size + info_header_size + image_size));
    put32(out, 0);
    put32(out, file_header_size + info_header_size);
    put32(out, info_header_size);
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height));  // positive: rows bottom-up
    put16(out, 1);
    put16(out, std::uint16_t(bits_per_pixel));
    put32(out, bi_rgb);
    put32(out, std::uint32_t(image_size));
    const auto per_metre = dots_per_inch > 0 ? pixels_per_metre(dots_per_inch) : 3780;  // 96 dpi
    put32(out, per_metre);
    put32(out, per_metre);
    // Zero colours used and zero important colours: no palette follows the headers.
    put32(out, 0);
    put32(out, 0);
    // The zero bytes after each row's pixels. For width 3 at 24 bits the stride is (9 + 3) / 4 * 4
    // = 12, so the padding is 3.
    const std::size_t padding = stride - std::uint64_t(width) * std::uint64_t(bits_per_pixel / 8);
    // The width test skips a bitmap 0 pixels wide, whose rows hold no bytes.
    for (int y = height - 1; width > 0 && y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const TColor c = bitmap.pixel(x, y);
            out += char(Blue(c));
            out += char(Green(c));
            out += char(Red(c));
            if (bits_per_pixel == 32) out += char(0xFF);
        }
        out.append(padding, '\0');
    }
    return out;
}

void ReadBmp(std::string_view file, TBitmap& bitmap) {
    if (file.size() < file_header_size + info_header_size) refuse("shorter than its headers");
    if (file.substr(0, 2) != "BM") refuse("no BM signature");
    const std::uint32_t pixel_offset = get32(file, 10);
    const std::uint32_t header_size = get32(file, 14);
    // The file is at least 54 bytes long here, so the subtraction cannot wrap, and the info header
    // must end inside the file.
    if (header_size < info_header_size || header_size > file.size() - file_header_size)
        refuse("unsupported header size " + std::to_string(header_size));
    const auto width = std::int32_t(get32(file, 18));
    const auto raw_height = std::int32_t(get32(file, 22));
    const std::uint32_t bits = get16(file, 28);
    const std::uint32_t compression = get32(file, 30);
    if (bits != 24 && bits != 32) refuse(std::to_string(bits) + " bits per pixel (24 or 32 are read)");
    if (compression != bi_rgb && !(compression == bi_bitfields && bits == 32)) refuse("compressed pixel data");
    // INT32_MIN is refused because its negation does not fit the int that SetSize takes.
    if (width < 0 || raw_height == INT32_MIN) refuse("negative width or height");
    const bool top_down = raw_height < 0;
    const std::int64_t height = top_down ? -std::int64_t(raw_height) : raw_height;
    const std::uint64_t stride = row_stride(std::uint64_t(width), int(bits));
    // Rows of a bitmap 0 pixels wide take no bytes, however many there are.
    if (pixel_offset < file_header_size + header_size || pixel_offset > file.size() ||
        (stride != 0 && (file.size() - pixel_offset) / stride < std::uint64_t(height)))
        refuse("pixel data shorter than " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    // Loading into a separate bitmap means that if SetSize throws EOutOfResources here, the
    // caller's bitmap stays as it was.
    TBitmap loaded;
    loaded.SetSize(width, int(height));
    const std::size_t bytes_per_pixel = bits / 8;
    for (std::int64_t row = 0; width > 0 && row < height; ++row) {
        const std::size_t at = pixel_offset + std::size_t(row) * stride;
        // With a positive stored height, the first row of data is the bottom row, so row 0 goes to
        // y = height - 1.
        const int y = int(top_down ? row : height - 1 - row);
        for (int x = 0; x < width; ++x) {
            const std::size_t p = at + std::size_t(x) * bytes_per_pixel;
            // Each pixel's bytes lie in the order blue, green, red; at 32 bits the fourth byte is
            // skipped.
            loaded.set_pixel(x, y, RGBToColor(std::uint8_t(file[p + 2]), std::uint8_t(file[p + 1]), std::uint8_t(file[p])));
        }
    }
    bitmap.Assign(loaded);
}

}  // namespace lcl
