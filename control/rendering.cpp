#include "control/rendering.h"

#include "platform/files/whole_file.h"
#include "platform/graphics/bmp_codec.h"
#include "platform/graphics/errors.h"
#include "platform/graphics/png_codec.h"
#include "platform/strings/quoted.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace ulvetraku {

const lcl::TBitmap& render_at(Ulvetrak& control, int width, int height) {
    const bool same_size = std::max(width, 0) == control.Width() && std::max(height, 0) == control.Height();
    control.SetBounds(control.Left(), control.Top(), width, height);
    if (same_size) control.draw_barcode();
    return picture_of(control);
}

std::int64_t symbol_length(const Ulvetrak& control) {
    // The painters count the columns of the symbol whether they fit or not; past
    // the largest 64-bit value the length stays there.
    std::int64_t length = 0;
    return __builtin_add_overflow(control.exact_symbol_end(), std::int64_t(control.margin_right), &length) ? INT64_MAX
                                                                                                          : length;
}

picture_size symbol_size(const Ulvetrak& control, int across) {
    const std::int64_t length = symbol_length(control);
    if (length > lcl::MaxBitmapSide)
        throw lcl::EOutOfResources("the symbol is " + std::to_string(length) + " pixels long; a picture holds at most " +
                                   std::to_string(lcl::MaxBitmapSide) + " pixels on a side");
    const int along = int(std::max<std::int64_t>(length, 1));
    const bool sideways = control.rotate != deg0 && control.rotate != deg180;  // as the working bitmap is sized
    const symbology* row = symbology_of(control.kind);
    if (row && row->shape == symbol_shape::matrix)  // a 2-D symbol sets its size across too
        across = int(std::clamp<std::int64_t>(std::int64_t(control.matrix_bottom()) + control.margin_bottom, 1, INT32_MAX));
    return sideways ? picture_size{across, along} : picture_size{along, across};
}

const lcl::TBitmap& render_symbol(Ulvetrak& control, int across) {
    const picture_size size = symbol_size(control, across);
    return render_at(control, size.width, size.height);
}

const lcl::TBitmap& picture_of(Ulvetrak& control) { return control.Picture().Bitmap(); }

std::string png_bytes(Ulvetrak& control, int dots_per_inch) {
    return lcl::WritePng(picture_of(control), dots_per_inch);
}

std::string bmp_bytes(Ulvetrak& control, int dots_per_inch) {
    return lcl::WriteBmp(picture_of(control), 24, dots_per_inch);
}

void write_png(Ulvetrak& control, const std::string& path, int dots_per_inch) {
    write_bytes(path, png_bytes(control, dots_per_inch));
}

void write_bmp(Ulvetrak& control, const std::string& path, int dots_per_inch) {
    write_bytes(path, bmp_bytes(control, dots_per_inch));
}

void write_bytes(const std::string& path, std::string_view bytes) {
    if (const int error = lcl::write_whole_file(path, bytes))
        throw std::runtime_error(write_failure(path, lcl::file_error_text(error)));
}

std::string write_failure(const std::string& path, std::string_view reason) {
    return "cannot write " + lcl::in_quotes(path) + ": " + std::string(reason);
}

}  // namespace ulvetraku
