#include "symbologies/symbology.h"

#include "symbologies/code128.h"
#include "symbologies/code93.h"
#include "symbologies/data_matrix.h"
#include "symbologies/ean_upc.h"
#include "symbologies/full_ascii.h"
#include "symbologies/gs1_128.h"
#include "symbologies/itf14.h"
#include "symbologies/msi.h"
#include "symbologies/qr_code.h"
#include "symbologies/wide_narrow.h"

#include "platform/strings/quoted.h"

namespace ulvetraku {

namespace {

// The encoders that take the code as their own copy, as a descriptor calls them.
template <std::string (*Encode)(std::string)>
std::string without_options(const std::string& code, const symbol_options&) {
    return Encode(code);
}
template <std::string (*Encode)(std::string, const symbol_options&)>
std::string copying(const std::string& code, const symbol_options& options) {
    return Encode(code, options);
}

template <readers::symbol_reading (*Read)(std::string_view)>
readers::symbol_reading plain_reading(std::string_view pattern, const symbol_options&) {
    return Read(pattern);
}

readers::symbol_reading code39_reading(std::string_view pattern, const symbol_options& options) {
    return readers::read_code39(pattern, options.add_check_degit);
}

readers::symbol_reading code39_full_ascii_reading(std::string_view pattern, const symbol_options& options) {
    return readers::read_code39_full_ascii(pattern, options.add_check_degit);
}

constexpr bar_layout modules{element_rule::modules};
// Nine elements a character, then the gap; seven for Codabar; Interleaved 2
// of 5 alternates through the whole symbol.
constexpr bar_layout code39_elements{element_rule::alternating, 9};
constexpr bar_layout codabar_elements{element_rule::alternating, 7};
constexpr bar_layout interleaved_elements{element_rule::alternating, 0};
// A 3-element start and 5 elements a digit: a wider space after the start and after every digit.
constexpr bar_layout two_of_five_elements{element_rule::bars_with_spaces, 5, 3};

// Quiet zones in modules: EAN-13 11 and 7, EAN-8 7 and 7, UPC-A 9 and 9,
// UPC-E 9 and 7; the wide/narrow codes, Code 128 and Code 93 10 narrow
// elements each; MSI 12.
constexpr quiet_zone ten_each{10, 10};
constexpr quiet_zone msi_quiet{12, 12};

// The gap before an add-on in modules: 9 after EAN-13 and UPC-A, 7 after
// EAN-8 and UPC-E, as the standard's figures show them.
constexpr std::int32_t wide_addon_gap = 9, narrow_addon_gap = 7, no_addon = 0;

// Retail text: EAN-13 its leading digit left of the symbol, 6 and 6 under the
// halves; EAN-8 4 and 4; UPC-A the number system and check digits outside and
// smaller, their characters' bars as long as the guards, 5 and 5 between;
// UPC-E the number system and check digits outside and smaller, 6 under the bars.
constexpr retail_layout jan13_retail{encoders::jan13_digits, {{{3, 42, 1, 6}, {50, 42, 7, 6}}}, 0, -1, false};
constexpr retail_layout jan8_retail{encoders::jan8_digits, {{{3, 28, 0, 4}, {36, 28, 4, 4}}}, -1, -1, false};
constexpr retail_layout upc_a_retail{encoders::upc_a_digits, {{{10, 35, 1, 5}, {50, 35, 6, 5}}}, 0, 11, true};
constexpr retail_layout upc_e_retail{encoders::upc_e_digits, {{{3, 42, 1, 6}, {0, 0, 0, 0}}}, 0, 7, true};
constexpr retail_layout band_only{};

constexpr symbol_shape bars = symbol_shape::row_of_bars;
constexpr symbol_shape matrix = symbol_shape::matrix;

// The text of the kinds that carry control characters: escaped as the symbol check's messages show them.
std::string escaped_text(const std::string& code) { return lcl::escaped(code, {.backslash = false, .invisible = false}); }

// ITF-14's text: its 14 digits, check digit included; the code as it is when it draws no symbol.
std::string itf14_text(const std::string& code) {
    std::string digits = encoders::itf14_digits(code);
    return digits.empty() ? code : digits;
}

}  // namespace

constexpr std::array<symbology, bar_kind_count> symbologies{{
    {ul_jan13, "EAN-13", "ul_jan13", "ean13", "", bars, without_options<encoders::encode_jan13>, modules,
     plain_reading<readers::read_ean13>, readers::check_ean13_code, {11, 7}, 0, jan13_retail, wide_addon_gap, nullptr,
     false},
    {ul_jan8, "EAN-8", "ul_jan8", "ean8", "", bars, without_options<encoders::encode_jan8>, modules,
     plain_reading<readers::read_ean8>, readers::check_ean8_code, {7, 7}, 0, jan8_retail, narrow_addon_gap, nullptr,
     false},
    {ul_upc_a, "UPC-A", "ul_upc_a", "upca", "", bars, without_options<encoders::encode_upc_a>, modules,
     plain_reading<readers::read_upc_a>, readers::check_upc_a_code, {9, 9}, 0, upc_a_retail, wide_addon_gap, nullptr,
     false},
    {ul_upc_e, "UPC-E", "ul_upc_e", "upce", "", bars, without_options<encoders::encode_upc_e>, modules,
     plain_reading<readers::read_upc_e>, readers::check_upc_e_code, {9, 7}, 0, upc_e_retail, narrow_addon_gap, nullptr,
     false},
    {ul_code39, "Code 39", "ul_code39", "code39", "", bars, copying<encoders::encode_code39>, code39_elements,
     code39_reading, readers::check_code39_code, ten_each, 1, band_only, no_addon, nullptr, false},
    {ul_2of5std, "Standard 2 of 5", "ul_2of5std", "2of5", "industrial2of5", bars,
     without_options<encoders::encode_2of5std>, two_of_five_elements, plain_reading<readers::read_2of5std>,
     readers::check_2of5std_code, ten_each, 1, band_only, no_addon, nullptr, false},
    {ul_2of5itf, "Interleaved 2 of 5", "ul_2of5itf", "itf", "interleaved2of5", bars,
     without_options<encoders::encode_2of5itf>, interleaved_elements, plain_reading<readers::read_2of5itf>,
     readers::check_itf_code, ten_each, 0, band_only, no_addon, nullptr, false},
    {ul_codabar, "Codabar", "ul_codabar", "codabar", "", bars, copying<encoders::encode_codabar>, codabar_elements,
     plain_reading<readers::read_codabar>, readers::check_codabar_code, ten_each, 1, band_only, no_addon, nullptr, false},
    {ul_code128, "Code 128", "ul_code128", "code128", "", bars, encoders::encode_code128, modules,
     plain_reading<readers::read_code128>, readers::check_code128_code, ten_each, 0, band_only, no_addon, nullptr, false},
    {ul_code93, "Code 93", "ul_code93", "code93", "", bars, without_options<encoders::encode_code93>, modules,
     plain_reading<readers::read_code93>, readers::check_code93_code, ten_each, 0, band_only, no_addon, escaped_text,
     false},
    {ul_code39ext, "Code 39 full ASCII", "ul_code39ext", "code39ext", "code39-full-ascii", bars,
     copying<encoders::encode_code39_full_ascii>, code39_elements, code39_full_ascii_reading,
     readers::check_code39_full_ascii_code, ten_each, 1, band_only, no_addon, escaped_text, false},
    {ul_msi, "MSI", "ul_msi", "msi", "", bars, copying<encoders::encode_msi>, interleaved_elements, readers::read_msi,
     readers::check_msi_code, msi_quiet, 0, band_only, no_addon, nullptr, false},
    {ul_gs1_128, "GS1-128", "ul_gs1_128", "gs1-128", "ean128", bars, encoders::encode_gs1_128, modules,
     plain_reading<readers::read_gs1_128>, readers::check_gs1_128_code, ten_each, 0, band_only, no_addon,
     encoders::gs1_human_readable, false},
    // The symbol carries its quiet zones (and the frame's sides) in its modules, so the margins add none.
    {ul_itf14, "ITF-14", "ul_itf14", "itf14", "", bars, copying<encoders::encode_itf14>, modules, readers::read_itf14,
     readers::check_itf14_code, {0, 0}, 0, band_only, no_addon, itf14_text, true},
    {ul_qr, "QR Code", "ul_qr", "qr", "qrcode qr-code", matrix, copying<encoders::encode_qr>, modules, readers::read_qr,
     readers::check_qr_code, {4, 4}, 0, band_only, no_addon, nullptr, false},
    {ul_datamatrix, "Data Matrix", "ul_datamatrix", "datamatrix", "data-matrix dm", matrix,
     copying<encoders::encode_datamatrix>, modules, readers::read_datamatrix, readers::check_datamatrix_code, {1, 1},
     0, band_only, no_addon, nullptr, false},
}};

namespace {

// Every kind has its row (a missing one leaves its function references
// unbound, which does not compile), in the enumeration's order, with its names.
consteval bool every_row_complete() {
    for (std::size_t k = 0; k < symbologies.size(); ++k) {
        const symbology& row = symbologies[k];
        if (std::size_t(row.kind) != k || row.name.empty() || !row.identifier.starts_with("ul_") ||
            row.command_name.empty())
            return false;
    }
    return true;
}
static_assert(every_row_complete(), "a bar_kind lacks its descriptor row, or a row is out of order or incomplete");

}  // namespace

constexpr std::array<std::string_view, bar_kind_count> bar_kind_names = [] {
    std::array<std::string_view, bar_kind_count> names{};
    for (std::size_t k = 0; k < names.size(); ++k) names[k] = symbologies[k].identifier;
    return names;
}();

const std::array<std::string_view, 4> ecc_kind_names{"ecc_l", "ecc_m", "ecc_q", "ecc_h"};
const std::array<std::string_view, 31> dm_size_names{
    "dm_auto",    "dm_10x10",   "dm_12x12",   "dm_14x14",   "dm_16x16",   "dm_18x18",   "dm_20x20",   "dm_22x22",
    "dm_24x24",   "dm_26x26",   "dm_32x32",   "dm_36x36",   "dm_40x40",   "dm_44x44",   "dm_48x48",   "dm_52x52",
    "dm_64x64",   "dm_72x72",   "dm_80x80",   "dm_88x88",   "dm_96x96",   "dm_104x104", "dm_120x120", "dm_132x132",
    "dm_144x144", "dm_8x18",    "dm_8x32",    "dm_12x26",   "dm_12x36",   "dm_16x36",   "dm_16x48"};
const std::array<std::string_view, 3> dm_shape_names{"dm_square", "dm_rectangle", "dm_any"};

const symbology* symbology_of(bar_kind kind) {
    return kind >= 0 && std::size_t(kind) < symbologies.size() ? &symbologies[std::size_t(kind)] : nullptr;
}

std::string_view symbology_name(bar_kind kind) {
    const symbology* row = symbology_of(kind);
    return row ? row->name : "unknown kind";
}

}  // namespace ulvetraku
