#pragma once
// Real barcode decoders (zbarimg, ZXingReader) reading a rendered bitmap, so
// that tests check what a scanner sees rather than restating patterns.
#include "platform/graphics/bitmap.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace test_support {

// What zbarimg reads with only `symbology` enabled (zbar's name: "code128",
// "ean13", "i25", ...), one line per symbol found; empty when it finds none.
// `setting`, when given, is one more zbar setting of that symbology, such as
// "min-length=0" (zbar otherwise ignores Interleaved 2 of 5 shorter than 6
// digits and Codabar shorter than 4 characters).
std::string zbar_read(const lcl::TBitmap& bitmap, std::string_view symbology, std::string_view setting = {});

// What zbarimg reads with each of `symbologies` enabled (zbar's names, such
// as "ean13", "ean2", "ean5"), one line per symbol found.
std::string zbar_read_each(const lcl::TBitmap& bitmap, std::initializer_list<std::string_view> symbologies);

// What zxing-cpp reads of EAN/UPC symbols with an add-on (its Python module,
// as ZXingReader has no switch for them; symbols without one are not
// reported), one line per symbol: the main symbol's digits, a space and the add-on's.
std::string zxing_read_with_addons(const lcl::TBitmap& bitmap, std::string_view format);

// What ZXingReader reads as raw bytes, looking for `format` only (ZXing's name:
// "Code128", "EAN-13", "ITF", ...); empty when it finds none.
std::string zxing_read(const lcl::TBitmap& bitmap, std::string_view format);

// The symbology identifier ZXingReader reports with what it reads ("]C1" for
// GS1-128, "]C0" for other Code 128, "]I0" for ITF); empty when it finds none.
std::string zxing_identifier(const lcl::TBitmap& bitmap, std::string_view format);
// What ZXingReader reports as the text (UTF-8, ECI designators applied) and
// the error correction level of a QR Code ("L", "M", ...); empty when it finds none.
struct zxing_text {
    std::string text, ec_level;
};
zxing_text zxing_read_text(const lcl::TBitmap& bitmap, std::string_view format);

// A bitmap framed by `border` white columns and rows, a quiet zone for the decoders.
std::unique_ptr<lcl::TBitmap> with_border(const lcl::TBitmap& bitmap, int border);

}  // namespace test_support
