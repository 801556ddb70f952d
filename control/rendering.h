#pragma once
// The control in programs without windows: render it at a size, measure its
// symbol, and take its picture as pixels, as PNG or BMP bytes, or as a file.
// A control made with no owner needs no window and no widget set.
#include "control/ulvetraku.h"
#include "platform/graphics/bitmap.h"

#include <string>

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

// The size that shows the whole symbol that the control's properties give,
// known without a render: its length from margin_left to margin_right along
// the bars (Ulvetrak::symbol_end), `across` pixels across them, turned as
// `rotate` says; a 2-D symbol is its own size across, margin_top and
// margin_bottom included, whatever `across` says.
picture_size symbol_size(const Ulvetrak& control, int across = 80);

// Renders the control at symbol_size; returns its picture.
const lcl::TBitmap& render_symbol(Ulvetrak& control, int across = 80);

// The control's picture (an empty bitmap when it has none).
const lcl::TBitmap& picture_of(Ulvetrak& control);

// The picture as the bytes of a PNG or BMP file. A PNG image has at least
// one pixel: png_bytes raises lcl::EInvalidGraphic for an empty picture.
std::string png_bytes(Ulvetrak& control);
std::string bmp_bytes(Ulvetrak& control);

// Writes the picture as a PNG or BMP file; raises std::runtime_error naming
// the file and the reason when it cannot be written completely.
void write_png(Ulvetrak& control, const std::string& path);
void write_bmp(Ulvetrak& control, const std::string& path);

}  // namespace ulvetraku
