#pragma once
// One descriptor per symbology, in one table indexed by the control's
// `bar_kind`: its names, what the symbol is, its encoder and bar layout, its
// reader and code check, its quiet zones and its retail text layout. All that
// differs from one symbology to the next is found here; the control draws
// what a descriptor gives, and the command and the symbol check look kinds up here.
#include "symbologies/bar_widths.h"
#include "symbologies/findings.h"
#include "symbologies/symbol_options.h"
#include "symbologies/symbol_readers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ulvetraku {

// The symbology of a control, stored in 32 bits; values outside the
// enumeration draw no symbol.
enum bar_kind : std::int32_t {
    ul_jan13,
    ul_jan8,
    ul_upc_a,
    ul_upc_e,
    ul_code39,
    ul_2of5std,
    ul_2of5itf,
    ul_codabar,
    ul_code128,
    ul_code93,
    ul_code39ext,
    ul_msi,
    ul_gs1_128,
    ul_itf14,
    ul_qr,
    ul_datamatrix
};
inline constexpr std::size_t bar_kind_count = std::size_t(ul_datamatrix) + 1;

// A row of bars, or (2-D symbologies) a matrix of modules.
enum class symbol_shape : std::uint8_t { row_of_bars, matrix };

// Quiet zones on either side of the symbol, in modules (narrow elements); a
// matrix has `left` modules on all four sides.
struct quiet_zone {
    std::int32_t left = 0, right = 0;
};

// Digits printed under the bars: from module `first_module` on, `modules`
// wide, the digits from `first_digit` on spread evenly over them.
struct digit_group {
    int first_module, modules, first_digit, digits;
};

// How the retail text layout prints a symbol's digits: two groups under the
// bars, and digits outside the symbol, left of its start and right of its
// end (-1: none). `digits` gives the digits the symbol carries for a code,
// check digit included (empty where it draws none); none: the kind keeps the band.
struct retail_layout {
    std::string (*digits)(std::string code) = nullptr;
    std::array<digit_group, 2> groups{};
    int left_digit = -1, right_digit = -1;
    bool small_outside = false;  // the digits outside are printed smaller
};

// The functions are references, so that a row cannot leave one out.
struct symbology {
    bar_kind kind;
    std::string_view name;          // the usual name, for messages: "EAN-13"
    std::string_view identifier;    // the enumerator, as form descriptions spell it: "ul_jan13"
    std::string_view command_name;  // the command's usual name: "ean13"
    std::string_view alias;         // more names the command takes, separated by spaces, or empty
    symbol_shape shape;
    // The pattern string of a code (one character per module or element; a
    // matrix: its rows separated by '\n', module_matrix.h), and how a row becomes bars.
    std::string (&encode)(const std::string& code, const symbol_options& options);
    bar_layout layout;
    // What a scanner reads from a pattern, and what it should read for a code.
    readers::symbol_reading (&read)(std::string_view pattern, const symbol_options& options);
    std::string (&check_code)(const std::string& code, const symbol_options& options, code_report& report);
    quiet_zone quiet;
    // The narrow spaces a painter leaves after the last bar (the gap after
    // each Code 39 and Codabar character, the space after each Standard 2 of
    // 5 bar), which count toward the right quiet zone.
    std::int32_t trailing_spaces;
    retail_layout retail;
    // The gap before an EAN/UPC add-on in modules, when the kind takes one; 0: it takes none.
    std::int32_t addon_gap;
    // The text printed under the symbol for a code; none: the code as it is.
    std::string (*human_readable)(const std::string& code);
    // Bearer bars drawn over the symbol's ends, as symbol_options.bearer says (ITF-14).
    bool bearers;
};

// Indexed by bar_kind.
extern const std::array<symbology, bar_kind_count> symbologies;

// The enumerators' identifiers by ordinal, as form descriptions spell them.
extern const std::array<std::string_view, bar_kind_count> bar_kind_names;

// The identifiers of the 2-D options' enumerations by ordinal (symbol_options.h).
extern const std::array<std::string_view, 4> ecc_kind_names;
extern const std::array<std::string_view, 31> dm_size_names;
extern const std::array<std::string_view, 3> dm_shape_names;

// The kind's row; none for a value outside the enumeration.
const symbology* symbology_of(bar_kind kind);

// The symbology's usual name ("EAN-13", "Code 128") for messages; "unknown kind" outside the enumeration.
std::string_view symbology_name(bar_kind kind);

}  // namespace ulvetraku
