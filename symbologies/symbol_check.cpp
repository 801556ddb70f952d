#include "symbologies/symbol_check.h"

#include "platform/graphics/text/quoted.h"
#include "symbologies/symbol_readers.h"

#include <algorithm>
#include <array>

namespace ulvetraku {

namespace {

using readers::symbol_reading;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Findings about single characters beyond this many are counted, not listed.
constexpr std::size_t listed_characters = 10;

// Findings of one symbology, each message led by its name.
struct report {
    std::string_view name;
    std::vector<finding>& findings;
    std::size_t character_errors = 0;
    void error(std::size_t position, const std::string& text) {
        if (position != 0 && ++character_errors > listed_characters) return;
        findings.push_back({severity::error, position, std::string(name) + ": " + text});
    }
    // One finding for the characters not listed.
    void count_unlisted() {
        if (character_errors <= listed_characters) return;
        findings.push_back({severity::error, 0, std::string(name) + ": " + std::to_string(character_errors - listed_characters) +
                                                    " more characters as above at later positions"});
    }
    void warning(std::size_t position, const std::string& text) {
        findings.push_back({severity::warning, position, std::string(name) + ": " + text});
    }
};

// The start of a text of the user's, quoted, for a message.
std::string excerpt(std::string_view text) {
    constexpr std::size_t shown = 20;
    return text.size() <= shown ? lcl::in_quotes(text) : lcl::in_quotes(text.substr(0, shown)) + "...";
}

std::string at(std::size_t position) { return " at position " + std::to_string(position); }

void empty_code(report& r, const std::string& what_to_give) { r.error(0, "the code is empty; give " + what_to_give); }

// ---- EAN/UPC: a fixed count of digits, the last one the check digit.

struct ean_rule {
    std::size_t digits;  // with the check digit
    bool upc_e;
};

// The check digit of the code's digits before it (UPC-E: of its expansion).
char expected_check_digit(const std::string& digits_before, const ean_rule& rule) {
    if (!rule.upc_e) return readers::ean_check_digit(digits_before);
    return readers::ean_check_digit(std::string_view(readers::upc_e_expansion(digits_before + "0")).substr(0, 11));
}

std::string check_ean_code(const Ulvetrak& u, report& r, const ean_rule& rule) {
    const std::string& code = u.code;
    const std::size_t n = code.size(), full = rule.digits;
    const std::string lengths = std::to_string(full - 1) + " digits (the check digit is added) or " + std::to_string(full);
    if (n == 0) empty_code(r, lengths);
    else if (n < full - 1)
        r.error(0, "the code has " + std::to_string(n) + " characters, too few for a symbol, so none is drawn; give " + lengths);
    if (n > full)
        r.error(full + 1, "characters from position " + std::to_string(full + 1) + " on (" + excerpt(code.substr(full)) +
                              ") are ignored; the symbol holds " + std::to_string(full) + " digits");
    bool all_digits = true;
    for (std::size_t p = 1; p <= std::min(n, full); ++p) {
        if (is_digit(code[p - 1])) continue;
        all_digits = false;
        if (rule.upc_e && n == 7 && p == 7)
            r.error(p, quoted_character(code[p - 1]) + at(p) + " is not a digit, so no symbol is drawn; give a digit");
        else
            r.error(p, quoted_character(code[p - 1]) + at(p) + " is read as 0; the symbol holds digits only");
    }
    if (rule.upc_e && n >= 1 && is_digit(code[0]) && code[0] > '1')
        r.error(1, "number system " + quoted_character(code[0]) + at(1) +
                       " has no UPC-E symbol, so none is drawn; UPC-E holds number systems 0 and 1");
    if (n < full - 1 || !all_digits) return {};
    const std::string before = code.substr(0, full - 1);
    const char check = expected_check_digit(before, rule);
    if (n >= full && code[full - 1] != check)
        r.error(full, "check digit " + quoted_character(code[full - 1]) + at(full) + "; the code's check digit is " +
                          quoted_character(check));
    return before + check;
}

// ---- Wide/narrow symbologies.

constexpr std::string_view code39_characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

std::string check_code39_code(const Ulvetrak& u, report& r) {
    if (u.code.empty()) empty_code(r, "characters 0-9, A-Z, space or - . $ / + %");
    for (std::size_t p = 1; p <= u.code.size(); ++p) {
        const char c = u.code[p - 1];
        if (code39_characters.find(c) != std::string_view::npos) continue;
        const std::string what = quoted_character(c) + at(p);
        if (c == '*')
            r.error(p, what + " is the start/stop character: a scanner ends the symbol there; leave it out");
        else if (c >= 'a' && c <= 'z')
            r.error(p, what + " is left out: Code 39 holds no lower-case letters; write " +
                           quoted_character(char(c - 'a' + 'A')));
        else
            r.error(p, what + " is left out: Code 39 holds 0-9, A-Z, space and - . $ / + %");
    }
    return u.add_check_degit ? u.code + readers::code39_check_character(u.code) : u.code;
}

std::string check_digits_only(const Ulvetrak& u, report& r) {
    if (u.code.empty()) empty_code(r, "digits");
    for (std::size_t p = 1; p <= u.code.size(); ++p)
        if (!is_digit(u.code[p - 1]))
            r.error(p, quoted_character(u.code[p - 1]) + at(p) + " is read as 0; the symbol holds digits only");
    return u.code;
}

constexpr std::size_t itf_scanner_minimum = 6;

std::string check_itf_code(const Ulvetrak& u, report& r) {
    const std::string expected = (u.code.size() % 2 ? "0" : "") + check_digits_only(u, r);
    if (u.code.size() % 2)
        r.error(0, "the code has an odd count of characters (" + std::to_string(u.code.size()) +
                       "), so the symbol carries a leading 0 and reads as " + excerpt(expected) +
                       "; give an even count of digits");
    if (!u.code.empty() && expected.size() < itf_scanner_minimum)
        r.warning(0, "many scanners ignore symbols of fewer than " + std::to_string(itf_scanner_minimum) + " digits");
    return expected;
}

// Codabar start/stop characters as the control keys them, and the letters scanners report for them.
constexpr std::string_view codabar_start_stop_keys = "abcdtn*e";
constexpr std::string_view codabar_start_stop_letters = "ABCDABCD";
constexpr std::string_view codabar_data = "0123456789-$:/.+";

std::string codabar_letter(report& r, const char* property, char key) {
    const std::size_t found = codabar_start_stop_keys.find(key);
    if (found != std::string_view::npos) return std::string(1, codabar_start_stop_letters[found]);
    r.error(0, std::string(property) + " " + quoted_character(key) +
                   " is no start/stop character, so the symbol has none there; use a, b, c or d (t, n, * and e draw the same)");
    return {};
}

std::string check_codabar_code(const Ulvetrak& u, report& r) {
    const std::string start = codabar_letter(r, "start_char", u.start_char);
    const std::string stop = codabar_letter(r, "stop_char", u.stop_char);
    if (u.code.empty()) empty_code(r, "characters 0-9 or - $ : / . +");
    for (std::size_t p = 1; p <= u.code.size(); ++p) {
        const char c = u.code[p - 1];
        if (codabar_data.find(c) != std::string_view::npos) continue;
        const std::string what = quoted_character(c) + at(p);
        if (codabar_start_stop_keys.find(c) != std::string_view::npos)
            r.error(p, what + " is a start/stop character inside the data: a scanner ends the symbol there; "
                              "set it as start_char or stop_char instead");
        else if (std::string_view("ABCDTNE").find(c) != std::string_view::npos)
            r.error(p, what + " is a start/stop letter and is left out; set start_char or stop_char (a to d) instead");
        else
            r.error(p, what + " is left out: Codabar holds 0-9 and - $ : / . +");
    }
    return start + u.code + stop;
}

std::string check_code128_code(const Ulvetrak& u, report& r) {
    if (std::string_view("ABC").find(u.code_set) == std::string_view::npos)
        r.error(0, "code_set " + quoted_character(u.code_set) + " is not A, B or C, so no symbol is drawn; use A, B or C");
    if (u.code.empty()) empty_code(r, "at least one character");
    return u.code;
}

// One row per kind: its name, its reader and the check of the code against what the symbology holds.
struct symbology_check {
    std::string_view name;
    symbol_reading (*read)(const Ulvetrak&, std::string_view pattern);
    std::string (*check_code)(const Ulvetrak&, report&);  // the text a scanner should read
};

template <symbol_reading (*Reader)(std::string_view)>
symbol_reading plain(const Ulvetrak&, std::string_view pattern) {
    return Reader(pattern);
}

template <std::size_t Digits, bool UpcE>
std::string ean_code(const Ulvetrak& u, report& r) {
    return check_ean_code(u, r, {Digits, UpcE});
}

const std::array<symbology_check, 9> symbology_checks{{
    {"EAN-13", plain<readers::read_ean13>, ean_code<13, false>},
    {"EAN-8", plain<readers::read_ean8>, ean_code<8, false>},
    {"UPC-A", plain<readers::read_upc_a>, ean_code<12, false>},
    {"UPC-E", plain<readers::read_upc_e>, ean_code<8, true>},
    {"Code 39", [](const Ulvetrak& u, std::string_view p) { return readers::read_code39(p, u.add_check_degit); },
     check_code39_code},
    {"Standard 2 of 5", plain<readers::read_2of5std>, check_digits_only},
    {"Interleaved 2 of 5", plain<readers::read_2of5itf>, check_itf_code},
    {"Codabar", plain<readers::read_codabar>, check_codabar_code},
    {"Code 128", plain<readers::read_code128>, check_code128_code},
}};

const symbology_check* check_of(bar_kind kind) {
    return kind >= 0 && std::size_t(kind) < symbology_checks.size() ? &symbology_checks[std::size_t(kind)] : nullptr;
}

// When the code raised no error, what the pattern reads as must be the code:
// anything else is the encoder's fault, reported as what a scanner sees.
void compare_reading(const symbol_reading& reading, const std::string& expected, report& r) {
    if (!reading.found)
        r.error(0, "the drawn pattern is no readable symbol");
    else if (!reading.check_holds)
        r.error(0, "the symbol's check does not hold, so scanners reject it");
    else if (reading.text != expected)
        r.error(0, "the symbol reads as " + excerpt(reading.text) + ", not as " + excerpt(expected));
}

}  // namespace

bool symbol_check::has_errors() const {
    return std::any_of(findings.begin(), findings.end(), [](const finding& f) { return f.level == severity::error; });
}

bool symbol_check::has_warnings() const {
    return std::any_of(findings.begin(), findings.end(), [](const finding& f) { return f.level == severity::warning; });
}

std::string_view symbology_name(bar_kind kind) {
    const symbology_check* row = check_of(kind);
    return row ? row->name : "unknown kind";
}

std::string quoted_character(char c) { return lcl::in_quotes(std::string_view(&c, 1)); }

symbol_check check_pattern(const Ulvetrak& control) {
    symbol_check result;
    const symbology_check* row = check_of(control.kind);
    if (!row) {
        result.findings.push_back({severity::error, 0, "kind " + std::to_string(int(control.kind)) +
                                                           " names no symbology, so no symbol is drawn"});
        return result;
    }
    report r{row->name, result.findings};
    const std::string expected = row->check_code(control, r);
    r.count_unlisted();
    const symbol_reading reading = row->read(control, control.encode_code());
    if (!result.has_errors()) compare_reading(reading, expected, r);
    result.readable = reading.found && reading.check_holds;
    if (result.readable) result.scanned = reading.text;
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
    return result;
}

}  // namespace ulvetraku
