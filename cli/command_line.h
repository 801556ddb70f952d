#pragma once
// The ulvetrak command's options: what to do, where to write, and the property
// settings to apply to the control in the order they were given.
#include "control/lengths.h"
#include "control/ulvetraku.h"

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ulvetrak_cli {

// A command line that cannot be understood; the message names the option.
class usage_error : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct command {
    bool help = false;
    bool version = false;
    bool pattern = false;
    bool as_is = false;       // draw what the control draws, errors of the symbol check shown as warnings
    bool quiet = false;       // no warnings of the symbol check
    bool check_only = false;  // print the symbol check's findings and reading, write nothing
    std::string output;  // empty: none given; "-": standard output; with batch, a template
    std::string batch;   // empty: one code; "-": codes from standard input
    std::string form;    // empty: a new control; else the description the control is read from
    std::string component;  // the stored control's name; empty: the first one
    std::optional<int> width, height;
    std::optional<int> dpi;                              // --dpi: files carry it, lengths are taken at it
    std::optional<ulvetraku::length> x_dim, bar_height;  // applied after the property settings
    std::optional<ulvetraku::length> bwr;                // --bwr: bar width reduction
    bool quiet_zones = false;
    bool transparent = false;  // --bg none
    bool cmyk = false;         // --cmyk: PDF and EPS colours in CMYK
    bool retail = false;       // --text retail
    bool gs1 = false;          // --gs1: Code 128 carries GS1 data (kind GS1-128)
    std::optional<ulvetraku::bar_kind> kind;  // the last --kind given
    std::vector<std::function<void(ulvetraku::Ulvetrak&)>> settings;
};

// Reads the arguments after the program name; raises usage_error.
command parse_command_line(std::span<const std::string> args);

// The long options the command takes ("--code-set"), and whether each takes a
// value: for programs that offer the same options under other spellings.
struct long_option {
    std::string_view name;
    bool takes_value;
};
std::vector<long_option> long_options();

const std::string& usage_text();

}  // namespace ulvetrak_cli
