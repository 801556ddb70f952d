#pragma once
// Readers of our own for the pattern strings the encoders make: each reads a
// pattern as a scanner reads the symbol, from the symbology's published
// structure alone, so that a faulty encoder shows as a wrong reading. Beside
// each reader, its symbology's code check: what a scanner should read for a
// code, and the findings about what the symbology cannot carry of it.
#include "symbologies/findings.h"
#include "symbologies/symbol_options.h"
#include "symbologies/symbol_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace ulvetraku::readers {

struct symbol_reading {
    // The pattern is a whole symbol of the symbology: its frame and every
    // character are valid.
    bool found = false;
    // Its check digit or character agrees with the rest: a scanner reports `text`.
    bool check_holds = false;
    // The characters read, as a scanner reports them: EAN/UPC digits with
    // their check digit, Code 39 with its check character when it has one,
    // Codabar with its start and stop letters, Code 128 as bytes.
    std::string text;
};

// The modulo-10 check digit of EAN/UPC digits: weight 3 on the last digit and every second one before it.
char ean_check_digit(std::string_view digits);
// The 12 digits that the UPC-E digits (number system, six digits, check digit) stand for.
std::string upc_e_expansion(std::string_view digits);
// The Code 39 modulo-43 check character of data characters; '\0' when one of them has no value.
char code39_check_character(std::string_view data);

// The byte a full ASCII pair stands for: a shift ($ % / +) and a letter; none for a pair without one.
std::optional<char> full_ascii_byte(char shift, char letter);

// Module symbologies: "1" a dark module, "0" a light one.
symbol_reading read_ean13(std::string_view pattern);
symbol_reading read_ean8(std::string_view pattern);
symbol_reading read_upc_a(std::string_view pattern);
symbol_reading read_upc_e(std::string_view pattern);
symbol_reading read_code128(std::string_view pattern);
// An EAN-2 or EAN-5 add-on on its own, from its start guard: its digits.
symbol_reading read_ean_addon(std::string_view pattern);
// Code 93 reads as its full ASCII text, the check characters C and K verified and left out.
symbol_reading read_code93(std::string_view pattern);
// GS1-128: "]C1", then the data with a group separator (0x1D) for each FNC1 after the first.
symbol_reading read_gs1_128(std::string_view pattern);

// Wide/narrow symbologies: "1" a wide element, anything else a narrow one.
symbol_reading read_code39(std::string_view pattern, bool with_check);
symbol_reading read_2of5std(std::string_view pattern);
symbol_reading read_2of5itf(std::string_view pattern);
symbol_reading read_codabar(std::string_view pattern);
// Code 39 full ASCII reads as the bytes of its pairs, the check character verified and left out.
symbol_reading read_code39_full_ascii(std::string_view pattern, bool with_check);
// MSI reads as its digits, check digits included, verified by options.msi_check.
symbol_reading read_msi(std::string_view pattern, const symbol_options& options);
// ITF-14 from its modules, its quiet zones (and frame sides) included.
symbol_reading read_itf14(std::string_view pattern, const symbol_options& options);

// Matrix symbologies: rows of "1" (dark) and "0" (light) modules separated by
// '\n' (module_matrix.h); the text as UTF-8.
symbol_reading read_qr(std::string_view pattern, const symbol_options& options);
symbol_reading read_datamatrix(std::string_view pattern, const symbol_options& options);

// Code checks: the text a scanner should read from the symbol of `code`
// (check digits and characters included as the symbology reports them);
// what the symbology cannot carry goes to the report.
std::string check_ean13_code(const std::string& code, const symbol_options& options, code_report& report);
std::string check_ean8_code(const std::string& code, const symbol_options& options, code_report& report);
std::string check_upc_a_code(const std::string& code, const symbol_options& options, code_report& report);
std::string check_upc_e_code(const std::string& code, const symbol_options& options, code_report& report);
std::string check_code39_code(const std::string& code, const symbol_options& options, code_report& report);
std::string check_2of5std_code(const std::string& code, const symbol_options& options, code_report& report);
std::string check_itf_code(const std::string& code, const symbol_options& options, code_report& report);
std::string check_codabar_code(const std::string& code, const symbol_options& options, code_report& report);
std::string check_code128_code(const std::string& code, const symbol_options& options, code_report& report);
std::string check_code39_full_ascii_code(const std::string& code, const symbol_options& options, code_report& report);
std::string check_code93_code(const std::string& code, const symbol_options& options, code_report& report);
std::string check_msi_code(const std::string& code, const symbol_options& options, code_report& report);

// The digits an EAN/UPC add-on should read as; what it cannot carry goes to the report.
std::string check_ean_addon_code(const std::string& addon, code_report& report);

// The code's ASCII bytes, each byte above 127 reported as left out.
std::string check_ascii_code(const std::string& code, code_report& report);
std::string check_itf14_code(const std::string& code, const symbol_options& options, code_report& report);
// GS1-128: the GS1 validator's findings, and at most 48 data characters.
std::string check_gs1_128_code(const std::string& code, const symbol_options& options, code_report& report);
std::string check_qr_code(const std::string& code, const symbol_options& options, code_report& report);
std::string check_datamatrix_code(const std::string& code, const symbol_options& options, code_report& report);

// A GS1 element string in any symbology: the GS1 validator's findings, and
// what a scanner reads: `identifier` ("]C1", "]Q3", "]d2"), then the AIs and
// their data with GS separators; empty when the code is no element string.
std::string check_gs1_element_string(const std::string& code, std::string_view identifier, code_report& report);

// The code check that QR Code and Data Matrix share, given what their plan
// made of the code: in GS1 mode the GS1 validator's findings (a scanner
// reports `gs1_identifier` first), else the text as readers show it; the
// plan's error (no size holds the data, ...) as an error.
std::string check_matrix_code(const std::string& code, const symbol_options& options, const symbol_bytes& text,
                              const std::string& plan_error, std::string_view gs1_identifier, code_report& report);

}  // namespace ulvetraku::readers
