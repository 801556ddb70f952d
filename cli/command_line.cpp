#include "cli/command_line.h"
#include "platform/strings/quoted.h"

#include "cli/print_options.h"
#include "symbologies/ean_addon.h"
#include "symbologies/itf14.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace ulvetrak_cli {

using ulvetraku::Ulvetrak;

namespace {

// The help before and after the --kind entry, which the symbologies' names make.
constexpr std::string_view usage_head = R"(Usage: ulvetrak [OPTION]...
Render a barcode control to a PNG, BMP, SVG, PDF or EPS file, or print its
pattern string.

  -o, --output FILE      write the control's picture; PNG, BMP, SVG, PDF or
                         EPS by the file's extension; "-" writes PNG to
                         standard output
  --pattern              print the pattern string of the current kind and code
                         on standard output (without -o)
  --check-only           check the symbol, print the findings and what a
                         scanner reads; draw and write nothing, even with -o
  --as-is                write what the control draws even when the symbol
                         does not carry the code (errors shown as warnings)
  --quiet                do not print the symbol check's warnings and the
                         notes on sizes
  --batch FILE           one code per line of FILE ("-": standard input), one
                         picture per line; -o then names a template with one
                         integer field (codes/%05d.png) or a directory, or
                         one PDF file that gets a page per line (labels.pdf)
  --form FILE            render the control as a form description stores it
                         (its size and every property); options given as
                         well override the stored values
  --component NAME       the stored control to render; default: the first
)";
constexpr std::string_view usage_tail = R"(  --code TEXT            the text to encode; default ULVETRAK; for EAN-13,
                         EAN-8, UPC-A and UPC-E, CODE+ADDON gives an add-on
                         as well (9781234567897+51234)
  --addon DIGITS         an add-on of 2 or 5 digits after an EAN-13, EAN-8,
                         UPC-A or UPC-E symbol, its digits above its bars
  --addon-gap N          the gap before the add-on, 7 to 12 modules; default
                         9 after EAN-13 and UPC-A, 7 after EAN-8 and UPC-E
  --gs1                  GS1 data: Code 128 becomes GS1-128 (the same as
                         --kind gs1-128); QR Code and Data Matrix take the
                         element string as GS1-128 does, FNC1 first and as
                         the separator after variable-length AIs
  --code-set C           Code 128 code set A, B or C; default A
  --msi-check SCHEME     MSI check digits: none, mod10 (the default),
                         mod10-10 (two), mod11 (weights 2 to 7 from the last
                         digit; a check value of 10 written as "10") or
                         mod11-10
  --bearer frame|bars|none                 ITF-14's bearer bars: a frame round
                         the symbol and its quiet zones (default), bars above
                         and below, or none
  --bearer-width N       the bearer bars' thickness in modules, 2 to 64;
                         default 5
  --base-size N          width of a module in pixels; default 2
  --nw-ratio N           wide-to-narrow ratio; default 3
  --start-char C  --stop-char C            Codabar start and stop; default a
  --margin-left N  --margin-right N  --margin-top N  --margin-bottom N
  --ocr-margin-left N  --ocr-margin-right N  --ocr-margin-top N  --ocr-margin-bottom N
  --check | --no-check   add the Code 39 check character, in Code 39 full
                         ASCII too (default: add)
  --ocr | --no-ocr       print the human-readable text under a row of bars
                         (default: print); 2-D symbols print none
  --font NAME  --font-size N               font of the human-readable text
  --rotate 0|90|180|270  turn of the drawing (deg0 ... deg270 also accepted)
  --ecc L|M|Q|H          QR Code error correction level; default M
  --qr-version N         QR Code version 1 to 40; default 0: the smallest
                         that holds the code at the level
  --dm-size SIZE         Data Matrix size: 10x10 ... 144x144, 8x18 8x32 12x26
                         12x36 16x36 16x48; default auto: the smallest
  --dm-shape SHAPE       the sizes auto chooses from: square (the default),
                         rectangle or any
  --width N  --height N  the control's size; default: the symbol's length
                         (margin_left + symbol + margin_right) along the bars'
                         direction and 80 pixels across (a 2-D symbol: its
                         height with margin_top and margin_bottom), swapped
                         for 90 and 270
  --dpi N                the resolution: PNG and BMP files carry it, lengths
                         on paper are taken at it; default 300 (not stored)
  --x-dim LENGTH         the width of a module (sets --base-size): 0.33mm,
                         13mil, 0.013in, or pixels without a unit; the nearest
                         whole number of pixels, at least 1; with --dpi a
                         note gives the X-dimension of those whole dots and
                         its magnification (EAN/UPC 100% = 0.33 mm, ITF-14
                         1.016 mm)
  --bar-height LENGTH    the bars' length down to the text (sets the size
                         across the bars); with --dpi a note gives the whole
                         dots and their length
  --bwr LENGTH           bar width reduction for ink that spreads: dark
                         elements narrower and light ones wider by LENGTH
                         (0.03mm, 1.2mil, or pixels/dots without a unit), the
                         symbol as long; 2-D symbols' dark modules shrink in
                         both directions; exact in SVG, PDF and EPS, whole
                         pixels in pictures (never under one pixel)
  --quiet-zones          margins of the symbology's standard quiet zones:
                         EAN-13 11 and 7 modules, EAN-8 7 and 7, UPC-A 9 and 9,
                         UPC-E 9 and 7 (5 after an add-on), MSI 12 and 12,
                         ITF-14 none (its symbol holds them), QR Code 4 on
                         every side, Data Matrix 1 on every side, the others
                         10 each
  --fg COLOUR            bars and text in #rrggbb; default black, the text in
                         the font's colour
  --bg COLOUR            the background in #rrggbb, or none: transparent (PNG,
                         SVG and PDF); default white
  --cmyk                 PDF and EPS colours in CMYK (DeviceCMYK): black and
                         greys in black ink alone (black 0 0 0 1), other
                         colours k = 1 - max(r, g, b), c = (1 - r - k) / (1 - k)
                         and m and y alike
  --text band|retail     the human-readable text: spread under the bars (band,
                         the default), or for EAN-13, EAN-8, UPC-A and UPC-E
                         the digits in the standard's groups with the check
                         digit, the guards reaching down between them
                         (retail; the margins become at least the quiet zones)
  --help                 show this help
  --version              show the version

Before anything is written the symbol is checked: when it would not carry the
code (a wrong check digit, characters the symbology cannot hold, an empty
code, ...) nothing is written and each finding is printed; warnings (a symbol
cut off, bars hidden by the text, colours of too little contrast) are printed
and the picture is written.
With --dpi or a length on paper, symbols for GS1 data (EAN/UPC, GS1-128,
ITF-14, QR Code and Data Matrix with --gs1) are also held against the GS1
symbol size tables: a warning names the table for an X-dimension outside its
range, bars shorter than its least height at that X, or quiet zones narrower
than it asks.

Numbers are 32-bit integers; characters are single bytes. Exit status: 0 on
success, 1 when the symbol check refuses the code (any line of a batch) or the
picture cannot be made or written, 2 for a usage error.
)";

constexpr std::size_t help_indent = 25, help_width = 79;

// An option's entry: its name, then the words filled into lines of at most
// help_width characters, each after the indent.
std::string help_entry(std::string_view option, std::string_view text) {
    std::string entry = "  " + std::string(option);
    std::size_t line_start = 0;
    entry.resize(help_indent, ' ');
    bool first_word = true;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        if (!first_word && entry.size() - line_start + 1 + word.size() > help_width) {
            entry += '\n';
            line_start = entry.size();
            entry.append(help_indent, ' ');
        } else if (!first_word) {
            entry += ' ';
        }
        entry += word;
        first_word = false;
        at = end + 1;
    }
    return entry + '\n';
}

// A row's other names, "qrcode qr-code", as "qrcode, qr-code".
std::string with_commas(std::string_view names) {
    std::string text;
    for (const char c : names) text += c == ' ' ? std::string(", ") : std::string(1, c);
    return text;
}

// Whether `value` is one of a row's other names.
bool is_alias(const ulvetraku::symbology& row, std::string_view value) {
    for (std::size_t at = 0; at < row.alias.size();) {
        const std::size_t end = std::min(row.alias.find(' ', at), row.alias.size());
        if (row.alias.substr(at, end - at) == value) return true;
        at = end + 1;
    }
    return false;
}

// The kinds' usual names (with the other names the command takes), then the
// enumerators' names where they differ from those.
std::string kind_names(bool with_aliases) {
    std::string usual, enumerators;
    for (const ulvetraku::symbology& row : ulvetraku::symbologies) {
        usual += (usual.empty() ? "" : " ") + std::string(row.command_name);
        if (with_aliases && !row.alias.empty()) usual += " (" + with_commas(row.alias) + ")";
        const std::string_view identifier = row.identifier.substr(3);  // without ul_
        if (identifier != row.command_name) enumerators += (enumerators.empty() ? "" : " ") + std::string(identifier);
    }
    return usual + ", or " + enumerators;
}

}  // namespace

const std::string& usage_text() {
    static const std::string text =
        std::string(usage_head) +
        help_entry("--kind NAME", kind_names(true) + " (also with the ul_ prefix); default code128") +
        std::string(usage_tail);
    return text;
}

namespace {

std::int32_t parse_int32(std::string_view option, std::string_view value) {
    std::int32_t n = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (value.empty() || error != std::errc() || end != value.data() + value.size())
        throw usage_error(std::string(option) + ": " + lcl::in_quotes(value) + " is not a 32-bit integer");
    return n;
}

char parse_char(std::string_view option, std::string_view value) {
    if (value.size() != 1)
        throw usage_error(std::string(option) + ": " + lcl::in_quotes(value) + " is not a single character");
    return value[0];
}

template <class Enum, std::size_t N>
Enum parse_name(std::string_view option, std::string_view value, const std::array<std::string_view, N>& names,
                std::string_view prefix, const std::string& choices) {
    for (std::size_t i = 0; i < N; ++i)
        if (value == names[i] || value == names[i].substr(prefix.size())) return Enum(i);
    throw usage_error(std::string(option) + ": unknown value " + lcl::in_quotes(value) + " (one of " +
                      choices + ")");
}

ulvetraku::deg_kind parse_rotate(std::string_view option, std::string_view value) {
    static constexpr std::array<std::string_view, 4> degrees{"0", "90", "180", "270"};
    const auto found = std::find(degrees.begin(), degrees.end(), value);
    if (found != degrees.end()) return ulvetraku::deg_kind(found - degrees.begin());
    return parse_name<ulvetraku::deg_kind>(option, value, ulvetraku::deg_kind_names, "", "0 90 180 270");
}

// none, mod10, mod10-10, mod11, mod11-10, or the enumerators' own names (msi_mod10_10).
ulvetraku::msi_check_kind parse_msi_check(std::string_view option, std::string_view value) {
    for (std::size_t i = 0; i < ulvetraku::msi_check_names.size(); ++i) {
        std::string name(ulvetraku::msi_check_names[i].substr(4));  // without msi_
        std::replace(name.begin(), name.end(), '_', '-');
        if (value == name) return ulvetraku::msi_check_kind(i);
    }
    return parse_name<ulvetraku::msi_check_kind>(option, value, ulvetraku::msi_check_names, "",
                                                 "none mod10 mod10-10 mod11 mod11-10");
}

// The symbologies' usual names, their other names, and the enumerators' own with or without ul_.
ulvetraku::bar_kind parse_kind(std::string_view option, std::string_view value) {
    for (const ulvetraku::symbology& row : ulvetraku::symbologies)
        if (value == row.command_name || is_alias(row, value)) return row.kind;
    return parse_name<ulvetraku::bar_kind>(option, value, ulvetraku::bar_kind_names, "ul_", kind_names(false));
}

// L, M, Q or H in either case, or the enumerators' names.
ulvetraku::ecc_kind parse_ecc(std::string_view option, std::string_view value) {
    static constexpr std::array<std::string_view, 4> levels{"L", "M", "Q", "H"};
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (value.size() == 1 && std::toupper(static_cast<unsigned char>(value[0])) == levels[i][0])
            return ulvetraku::ecc_kind(i);
    return parse_name<ulvetraku::ecc_kind>(option, value, ulvetraku::ecc_kind_names, "", "L M Q H");
}

// 10x10 ... 144x144, 8x18 ... 16x48 or auto, with or without dm_.
ulvetraku::dm_size_kind parse_dm_size(std::string_view option, std::string_view value) {
    std::string choices;
    for (const std::string_view name : ulvetraku::dm_size_names) choices += (choices.empty() ? "" : " ") + std::string(name.substr(3));
    return parse_name<ulvetraku::dm_size_kind>(option, value, ulvetraku::dm_size_names, "dm_", choices);
}

ulvetraku::dm_shape_kind parse_dm_shape(std::string_view option, std::string_view value) {
    return parse_name<ulvetraku::dm_shape_kind>(option, value, ulvetraku::dm_shape_names, "dm_", "square rectangle any");
}

using setting = std::function<void(Ulvetrak&)>;
using handler = void (*)(command&, std::string_view option, std::string_view value);

template <auto Member>
void int_property(command& c, std::string_view option, std::string_view value) {
    const std::int32_t n = parse_int32(option, value);
    c.settings.push_back([n](Ulvetrak& u) { u.*Member = n; });
}

template <auto Member>
void char_property(command& c, std::string_view option, std::string_view value) {
    const char ch = parse_char(option, value);
    c.settings.push_back([ch](Ulvetrak& u) { u.*Member = ch; });
}

template <auto Member, bool Value>
void flag_property(command& c, std::string_view, std::string_view) {
    c.settings.push_back([](Ulvetrak& u) { u.*Member = Value; });
}

struct option {
    std::string_view name;
    bool takes_value;
    handler apply;
};

const option options[] = {
    {"--help", false, [](command& c, std::string_view, std::string_view) { c.help = true; }},
    {"--version", false, [](command& c, std::string_view, std::string_view) { c.version = true; }},
    {"--pattern", false, [](command& c, std::string_view, std::string_view) { c.pattern = true; }},
    {"--as-is", false, [](command& c, std::string_view, std::string_view) { c.as_is = true; }},
    {"--quiet", false, [](command& c, std::string_view, std::string_view) { c.quiet = true; }},
    {"--check-only", false, [](command& c, std::string_view, std::string_view) { c.check_only = true; }},
    {"--output", true, [](command& c, std::string_view o, std::string_view v) {
         if (v.empty()) throw usage_error(std::string(o) + ": the file name is empty");
         c.output = v;
     }},
    {"--batch", true, [](command& c, std::string_view o, std::string_view v) {
         if (v.empty()) throw usage_error(std::string(o) + ": the file name is empty");
         c.batch = v;
     }},
    {"--form", true, [](command& c, std::string_view o, std::string_view v) {
         if (v.empty()) throw usage_error(std::string(o) + ": the file name is empty");
         c.form = v;
     }},
    {"--component", true, [](command& c, std::string_view, std::string_view v) { c.component = v; }},
    {"--width", true, [](command& c, std::string_view o, std::string_view v) { c.width = parse_int32(o, v); }},
    {"--height", true, [](command& c, std::string_view o, std::string_view v) { c.height = parse_int32(o, v); }},
    {"--kind", true,
     [](command& c, std::string_view o, std::string_view v) {
         const auto kind = parse_kind(o, v);
         c.kind = kind;
         c.settings.push_back([kind](Ulvetrak& u) { u.kind = kind; });
     }},
    {"--code", true,
     [](command& c, std::string_view, std::string_view v) {
         c.settings.push_back([text = std::string(v)](Ulvetrak& u) { u.code = text; });
     }},
    {"--gs1", false, [](command& c, std::string_view, std::string_view) { c.gs1 = true; }},
    {"--code-set", true, char_property<&Ulvetrak::code_set>},
    {"--addon", true,
     [](command& c, std::string_view, std::string_view v) {
         c.settings.push_back([digits = std::string(v)](Ulvetrak& u) { u.addon = digits; });
     }},
    {"--addon-gap", true,
     [](command& c, std::string_view o, std::string_view v) {
         const std::int32_t gap = parse_int32(o, v);
         if (gap < ulvetraku::encoders::min_addon_gap || gap > ulvetraku::encoders::max_addon_gap)
             throw usage_error(std::string(o) + ": " + lcl::in_quotes(v) + " is not a gap of 7 to 12 modules");
         c.settings.push_back([gap](Ulvetrak& u) { u.addon_gap = gap; });
     }},
    {"--msi-check", true,
     [](command& c, std::string_view o, std::string_view v) {
         const auto scheme = parse_msi_check(o, v);
         c.settings.push_back([scheme](Ulvetrak& u) { u.msi_check = scheme; });
     }},
    {"--bearer", true,
     [](command& c, std::string_view o, std::string_view v) {
         static constexpr std::array<std::string_view, 3> names{"frame", "bars", "none"};
         const auto bearer = parse_name<ulvetraku::bearer_kind>(o, v, names, "", "frame bars none");
         c.settings.push_back([bearer](Ulvetrak& u) { u.bearer = bearer; });
     }},
    {"--bearer-width", true,
     [](command& c, std::string_view o, std::string_view v) {
         const std::int32_t width = parse_int32(o, v);
         if (width < 2 || width > ulvetraku::encoders::itf14_thickest_bearer)
             throw usage_error(std::string(o) + ": " + lcl::in_quotes(v) + " is not 2 to 64 modules");
         c.settings.push_back([width](Ulvetrak& u) { u.bearer_width = width; });
     }},
    {"--base-size", true, int_property<&Ulvetrak::base_size>},
    {"--nw-ratio", true, int_property<&Ulvetrak::nw_ratio>},
    {"--start-char", true, char_property<&Ulvetrak::start_char>},
    {"--stop-char", true, char_property<&Ulvetrak::stop_char>},
    {"--margin-left", true, int_property<&Ulvetrak::margin_left>},
    {"--margin-right", true, int_property<&Ulvetrak::margin_right>},
    {"--margin-top", true, int_property<&Ulvetrak::margin_top>},
    {"--margin-bottom", true, int_property<&Ulvetrak::margin_bottom>},
    {"--ocr-margin-left", true, int_property<&Ulvetrak::ocr_margin_left>},
    {"--ocr-margin-right", true, int_property<&Ulvetrak::ocr_margin_right>},
    {"--ocr-margin-top", true, int_property<&Ulvetrak::ocr_margin_top>},
    {"--ocr-margin-bottom", true, int_property<&Ulvetrak::ocr_margin_bottom>},
    {"--check", false, flag_property<&Ulvetrak::add_check_degit, true>},
    {"--no-check", false, flag_property<&Ulvetrak::add_check_degit, false>},
    {"--ocr", false, flag_property<&Ulvetrak::display_ocr, true>},
    {"--no-ocr", false, flag_property<&Ulvetrak::display_ocr, false>},
    {"--font", true,
     [](command& c, std::string_view, std::string_view v) {
         c.settings.push_back([name = std::string(v)](Ulvetrak& u) { u.ocr_font().Name = name; });
     }},
    {"--font-size", true,
     [](command& c, std::string_view o, std::string_view v) {
         const std::int32_t size = parse_int32(o, v);
         c.settings.push_back([size](Ulvetrak& u) { u.ocr_font().Size = size; });
     }},
    {"--rotate", true,
     [](command& c, std::string_view o, std::string_view v) {
         const auto turn = parse_rotate(o, v);
         c.settings.push_back([turn](Ulvetrak& u) { u.rotate = turn; });
     }},
    {"--ecc", true,
     [](command& c, std::string_view o, std::string_view v) {
         const auto level = parse_ecc(o, v);
         c.settings.push_back([level](Ulvetrak& u) { u.ecc = level; });
     }},
    {"--qr-version", true,
     [](command& c, std::string_view o, std::string_view v) {
         const std::int32_t version = parse_int32(o, v);
         if (version < 0 || version > 40)
             throw usage_error(std::string(o) + ": " + lcl::in_quotes(v) +
                               " is no QR Code version; use 1 to 40, or 0 for the smallest");
         c.settings.push_back([version](Ulvetrak& u) { u.qr_version = version; });
     }},
    {"--dm-size", true,
     [](command& c, std::string_view o, std::string_view v) {
         const auto size = parse_dm_size(o, v);
         c.settings.push_back([size](Ulvetrak& u) { u.dm_size = size; });
     }},
    {"--dm-shape", true,
     [](command& c, std::string_view o, std::string_view v) {
         const auto shape = parse_dm_shape(o, v);
         c.settings.push_back([shape](Ulvetrak& u) { u.dm_shape = shape; });
     }},
    {"--dpi", true, read_dpi},
    {"--x-dim", true, read_x_dim},
    {"--bar-height", true, read_bar_height},
    {"--bwr", true, read_bwr},
    {"--quiet-zones", false, read_quiet_zones},
    {"--fg", true, read_fg},
    {"--bg", true, read_bg},
    {"--cmyk", false, [](command& c, std::string_view, std::string_view) { c.cmyk = true; }},
    {"--text", true, read_text},
};

const option& find_option(std::string_view name) {
    if (name == "-o") name = "--output";
    for (const option& o : options)
        if (o.name == name) return o;
    throw usage_error("unknown option " + lcl::in_quotes(name) + " (see --help)");
}

}  // namespace

std::vector<long_option> long_options() {
    std::vector<long_option> names;
    for (const option& o : options) names.push_back({o.name, o.takes_value});
    return names;
}

command parse_command_line(std::span<const std::string> args) {
    command c;
    const auto check = [&c] {
        if (!c.component.empty() && c.form.empty()) throw usage_error("--component names a control of --form FILE");
        if (c.gs1 && c.kind && *c.kind != ulvetraku::ul_code128 && *c.kind != ulvetraku::ul_gs1_128 &&
            *c.kind != ulvetraku::ul_qr && *c.kind != ulvetraku::ul_datamatrix)
            throw usage_error("--gs1 puts GS1 data in Code 128, QR Code or Data Matrix; give --kind code128, gs1-128, "
                              "qr or datamatrix with it, or leave it out");
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> value;
        if (name.starts_with("--") && name.find('=') != std::string_view::npos) {
            value = name.substr(name.find('=') + 1);
            name = name.substr(0, name.find('='));
        }
        const option& o = find_option(name);
        if (o.takes_value && !value) {
            if (i + 1 == args.size()) throw usage_error(std::string(o.name) + " needs a value");
            value = args[++i];
        }
        if (!o.takes_value && value) throw usage_error(std::string(o.name) + " takes no value");
        o.apply(c, o.name, value.value_or(""));
    }
    check();
    return c;
}

}  // namespace ulvetrak_cli
