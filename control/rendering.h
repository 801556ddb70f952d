#pragma once
// The control in programs without windows: render it at a size, measure its
// symbol, and take its picture as pixels, as PNG or BMP bytes, or as a file.
// A control made with no owner needs no window and no widget set.
#include "control/ulvetraku.h"
#include "platform/graphics/bitmap.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ulvetraku {

struct picture_size {
    int width = 0;
    int height = 0;
    bool operator==(const picture_size&) const = default;
};

// Gives the control this size and renders it with its current properties
// (a change of size renders through the resize notification, an unchanged
// size through draw_barcode); returns its picture. Raises lcl::EOutOfResources
// for a size beyond lcl::MaxBitmapPixels, the control keeping its last picture.
const lcl::TBitmap& render_at(Ulvetrak& control, int width, int height);

// The length along the bars, in 64 bits, from margin_left to margin_right
// (Ulvetrak::exact_symbol_end), that a picture needs to show the whole symbol.
std::int64_t symbol_length(const Ulvetrak& control);

// The size that shows the whole symbol that the control's properties give,
// known without a render: symbol_length (at least 1) along the bars, `across`
// pixels across them, turned as `rotate` says; a 2-D symbol is its own size
// across, margin_top and margin_bottom included, whatever `across` says.
// Raises lcl::EOutOfResources, with the length, for a symbol longer than a
// picture can be (lcl::MaxBitmapSide).
picture_size symbol_size(const Ulvetrak& control, int across = 80);

// Renders the control at symbol_size; returns its picture.
const lcl::TBitmap& render_symbol(Ulvetrak& control, int across = 80);

// The control's picture (an empty bitmap when it has none).
const lcl::TBitmap& picture_of(Ulvetrak& control);

// The picture as the bytes of a PNG or BMP file, carrying the resolution
// when dots_per_inch is above 0 (PNG a pHYs chunk, BMP its resolution
// fields; else no pHYs, 96 dpi in BMP). A PNG image has at least one pixel:
// png_bytes raises lcl::EInvalidGraphic for an empty picture.
std::string png_bytes(Ulvetrak& control, int dots_per_inch = 0);
std::string bmp_bytes(Ulvetrak& control, int dots_per_inch = 0);

// Writes the picture as a PNG or BMP file, whole or not at all (write_bytes).
void write_png(Ulvetrak& control, const std::string& path, int dots_per_inch = 0);
void write_bmp(Ulvetrak& control, const std::string& path, int dots_per_inch = 0);

// Writes the bytes as the file `path`, whole or not at all: they go to a file
// without a name in its folder, which takes the name once it is complete, so
// that a failure leaves the file that was there as it was. A file replaced
// keeps its permissions; a symbolic link is written through; a device or a
// pipe is written into. Raises std::runtime_error (write_failure) when it
// cannot.
void write_bytes(const std::string& path, std::string_view bytes);

// The message of a file that cannot be written: "cannot write 'path':
// reason", the path quoted and escaped as messages show names (lcl::in_quotes).
std::string write_failure(const std::string& path, std::string_view reason);

}  // namespace ulvetraku
