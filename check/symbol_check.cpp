#include "check/symbol_check.h"

#include <algorithm>

namespace ulvetraku {

namespace {

using readers::symbol_reading;

// When the code raised no error, what the pattern reads as must be the code:
// anything else is the encoder's fault, reported as what a scanner sees.
void compare_reading(const symbol_reading& reading, const std::string& expected, code_report& r) {
    if (!reading.found)
        r.error(0, "the drawn pattern is no readable symbol");
    else if (!reading.check_holds)
        r.error(0, "the symbol's check does not hold, so scanners reject it");
    else if (reading.text != expected)
        r.error(0, "the symbol reads as " + excerpt(reading.text) + ", not as " + excerpt(expected));
}

// An add-on reads after the symbol, a space between: what it should read as
// is checked as the symbol's code is, and what its pattern reads as compared.
void check_addon(const Ulvetrak& control, const symbology& row, code_report& r, symbol_check& result) {
    if (control.addon.empty()) return;
    if (row.addon_gap == 0) {
        r.error(0, "the add-on " + excerpt(control.addon) +
                       " is not drawn: only EAN-13, EAN-8, UPC-A and UPC-E take add-ons; leave it out");
        return;
    }
    const std::size_t errors_before = result.findings.size();
    const std::string expected = readers::check_ean_addon_code(control.addon, r);
    const std::string main_pattern = row.encode(control.code, control.encoding_options());
    if (main_pattern.empty()) return;
    const symbol_reading reading = readers::read_ean_addon(control.addon_pattern(main_pattern));
    if (result.findings.size() == errors_before && !(reading.found && reading.check_holds && reading.text == expected))
        r.error(0, "the add-on reads as " + excerpt(reading.text) + ", not as " + excerpt(expected));
    if (result.readable && reading.found && reading.check_holds) result.scanned += " " + reading.text;
}

}  // namespace

bool symbol_check::has_errors() const {
    return std::any_of(findings.begin(), findings.end(), [](const finding& f) { return f.level == severity::error; });
}

bool symbol_check::has_warnings() const {
    return std::any_of(findings.begin(), findings.end(), [](const finding& f) { return f.level == severity::warning; });
}

symbol_check check_pattern(const Ulvetrak& control) {
    symbol_check result;
    const symbology* row = symbology_of(control.kind);
    if (!row) {
        result.findings.push_back({severity::error, 0, "kind " + std::to_string(int(control.kind)) +
                                                           " names no symbology, so no symbol is drawn"});
        return result;
    }
    code_report r{row->name, result.findings};
    const symbol_options options = control.encoding_options();
    const std::string expected = row->check_code(control.code, options, r);
    r.count_unlisted();
    // A 2-D symbol is read back from the pattern the control paints, encoded once for the check and the render.
    const std::string pattern =
        row->shape == symbol_shape::matrix ? control.encode_code() : row->encode(control.code, options);
    const symbol_reading reading = row->read(pattern, options);
    if (!result.has_errors()) compare_reading(reading, expected, r);
    result.readable = reading.found && reading.check_holds;
    if (result.readable) result.scanned = reading.text;
    check_addon(control, *row, r, result);
    return result;
}

symbol_check check_symbol(const Ulvetrak& control) {
    symbol_check result = check_pattern(control);
    const std::size_t pattern_findings = result.findings.size();
    check_geometry(control, result.findings);
    const bool drawn = std::none_of(result.findings.begin() + std::ptrdiff_t(pattern_findings), result.findings.end(),
                                    [](const finding& f) { return f.level == severity::error; });
    if (!drawn) {
        result.readable = false;
        result.scanned.clear();
    }
    check_contrast(control, result.findings);
    return result;
}

}  // namespace ulvetraku
