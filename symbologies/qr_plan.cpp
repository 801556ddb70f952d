// How the QR Code encoder chooses its version, and what it says when none
// holds the data.
#include "symbologies/qr_code.h"

#include "symbologies/qr_kanji.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace ulvetraku::qr {

namespace {

constexpr std::array<std::string_view, 4> level_names{"L", "M", "Q", "H"};

// 3120 as "3,120".
std::string with_commas(std::size_t n) {
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

bool fits(const plan& p, int version) {
    return p.bits.size() <= std::size_t(data_codewords(version, p.level)) * 8;
}

// The plan's segments and bits for versions in the range of `version`: of
// the bytes under the text's designator, or of the Shift JIS form (when the
// text has one) without a designator, whichever takes fewer bits.
void segment_for(plan& p, int version, bool gs1, const std::optional<std::string>& shift_jis) {
    p.segments = shortest_segments(p.text.bytes, version, gs1);
    p.bits = segment_bits(p.segments, version, p.text.eci, gs1);
    p.eci = p.text.eci;
    if (!shift_jis) return;
    std::vector<segment> kanji = shortest_segments(*shift_jis, version, gs1, byte_form::shift_jis);
    bit_stream bits = segment_bits(kanji, version, 0, gs1);
    if (bits.size() >= p.bits.size()) return;
    p.segments = std::move(kanji);
    p.bits = std::move(bits);
    p.eci = 0;
}

// What the data is, counted in the unit of its one mode: "3,120 bytes"; bits when the modes are mixed.
std::string amount(const plan& p) {
    if (p.segments.size() == 1 && p.segments.front().m == mode::numeric)
        return with_commas(p.text.bytes.size()) + " digits";
    if (p.segments.size() == 1 && p.segments.front().m == mode::alphanumeric)
        return with_commas(p.text.bytes.size()) + " characters";
    if (p.segments.size() == 1 && p.segments.front().m == mode::kanji)
        return with_commas(p.segments.front().data.size() / 2) + " Kanji characters";
    if (p.segments.size() == 1) return with_commas(p.text.bytes.size()) + " bytes";
    return with_commas(p.bits.size()) + " data bits";
}

// How much of the data's kind `version` holds at the plan's level, in the unit of amount().
std::string capacity(const plan& p, int version) {
    const std::size_t bits = std::size_t(data_codewords(version, p.level)) * 8;
    const bool one_mode = p.segments.size() == 1;
    if (!one_mode) return with_commas(bits) + " bits";
    const mode m = p.segments.front().m;
    const std::size_t header = (p.eci ? 12 : 0) + mode_bits + std::size_t(count_bits(m, version));
    const std::size_t room = bits > header ? bits - header : 0;
    if (m == mode::numeric) return with_commas(room / 10 * 3 + (room % 10 >= 7 ? 2 : room % 10 >= 4 ? 1 : 0));
    if (m == mode::alphanumeric) return with_commas(room / 11 * 2 + (room % 11 >= 6 ? 1 : 0));
    if (m == mode::kanji) return with_commas(room / 13);
    return with_commas(room / 8);
}

}  // namespace

plan plan_symbol(std::string_view code, const symbol_options& options) {
    plan p;
    p.text = bytes_of_code(code, options.gs1);
    if (options.ecc < ecc_l || options.ecc > ecc_h) {
        p.error = "error correction level " + std::to_string(int(options.ecc)) + " does not exist; use L, M, Q or H";
        return p;
    }
    p.level = options.ecc;
    const std::string level = " at level " + std::string(level_names[std::size_t(p.level)]);
    const bool fixed = options.qr_version != 0;
    if (fixed && (options.qr_version < min_version || options.qr_version > max_version)) {
        p.error = "version " + std::to_string(options.qr_version) + " does not exist; use 1 to 40, or 0 for the smallest";
        return p;
    }
    if (p.text.not_element_string) {
        p.error = "the code is no GS1 element string";
        return p;
    }
    // Kanji mode for text beyond Latin-1 (Latin-1 text keeps its bytes under ECI 3).
    const std::optional<std::string> shift_jis =
        p.text.eci > eci_latin1 && !options.gs1 ? shift_jis_form(code) : std::nullopt;
    if (fixed) {
        segment_for(p, options.qr_version, options.gs1, shift_jis);
        if (fits(p, options.qr_version)) p.version = options.qr_version;
        else
            p.error = amount(p) + level + "; version " + std::to_string(options.qr_version) + " holds " +
                      capacity(p, options.qr_version) + "; give a larger --qr-version, or 0 for the smallest";
        return p;
    }
    // The segments change only where the character count fields grow: at versions 10 and 27.
    for (int version = min_version; version <= max_version && p.version == 0; ++version) {
        if (version == 1 || version == 10 || version == 27) segment_for(p, version, options.gs1, shift_jis);
        if (fits(p, version)) p.version = version;
    }
    if (p.version == 0) p.error = amount(p) + level + "; version 40 holds " + capacity(p, max_version);
    return p;
}

}  // namespace ulvetraku::qr

namespace ulvetraku::encoders {

std::string encode_qr(std::string code, const symbol_options& options) {
    const qr::plan p = qr::plan_symbol(code, options);
    return p.version == 0 ? std::string() : qr::symbol_matrix(p).pattern();
}

}  // namespace ulvetraku::encoders
