// Our own QR Code reader for the symbol check: it finds the version by the
// size, reads the format information, checks every function pattern, both
// format copies and the version information against the version's own,
// unmasks the data modules, reads the codewords in placement order, checks
// each block's Reed-Solomon syndromes and decodes the segments. Any
// deviation means no symbol; nothing is corrected.
#include "symbologies/qr_code.h"
#include "symbologies/qr_kanji.h"
#include "symbologies/reed_solomon.h"
#include "symbologies/symbol_readers.h"

#include <optional>

namespace ulvetraku::readers {

namespace {

using namespace qr;

constexpr char group_separator = '\x1d';

struct format {
    ecc_kind level;
    int mask;
};

// The first copy's 15 bits, as draw_format places them, matched against every level and mask.
std::optional<format> read_format(const module_matrix& m) {
    unsigned bits = 0;
    const auto put = [&](std::size_t i, std::size_t r, std::size_t c) { bits |= (m.dark(r, c) ? 1U : 0U) << i; };
    for (std::size_t i = 0; i <= 5; ++i) put(i, i, 8);
    put(6, 7, 8);
    put(7, 8, 8);
    put(8, 8, 7);
    for (std::size_t i = 9; i < 15; ++i) put(i, 8, 14 - i);
    for (const ecc_kind level : {ecc_l, ecc_m, ecc_q, ecc_h})
        for (int mask = 0; mask < 8; ++mask)
            if (format_bits(level, mask) == bits) return format{level, mask};
    return std::nullopt;
}

// Every fixed module (finders, timing, alignment, both format copies, version) as the version draws it.
bool fixed_modules_hold(const module_matrix& m, const module_matrix& expected) {
    for (std::size_t r = 0; r < m.rows(); ++r)
        for (std::size_t c = 0; c < m.columns(); ++c)
            if (expected.fixed(r, c) && expected.dark(r, c) != m.dark(r, c)) return false;
    return true;
}

// The unmasked bits of the data modules in placement order, as codewords.
std::vector<std::uint8_t> read_codewords(const module_matrix& m, const module_matrix& fixed, int mask, int version) {
    const int size = int(m.rows());
    std::vector<std::uint8_t> codewords(std::size_t(total_codewords(version)), 0);
    std::size_t bit = 0;
    for (int right = size - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;
        const bool upward = ((right + 1) & 2) == 0;
        for (int step = 0; step < size; ++step)
            for (int j = 0; j < 2; ++j) {
                const auto column = std::size_t(right - j);
                const auto row = std::size_t(upward ? size - 1 - step : step);
                if (fixed.fixed(row, column) || bit >= codewords.size() * 8) continue;
                if (m.dark(row, column) != mask_flips(mask, row, column))
                    codewords[bit / 8] |= std::uint8_t(0x80U >> (bit % 8));
                ++bit;
            }
    }
    return codewords;
}

// The blocks' data codewords in order, when every block's syndromes are zero.
std::optional<std::vector<std::uint8_t>> verified_data(const std::vector<std::uint8_t>& codewords, int version,
                                                       ecc_kind level) {
    const auto blocks = std::size_t(block_count(version, level));
    const auto correction = std::size_t(correction_per_block(version, level));
    const std::size_t short_data = codewords.size() / blocks - correction;
    const std::size_t long_blocks = codewords.size() % blocks;
    std::vector<std::vector<std::uint8_t>> block(blocks);
    std::size_t at = 0;
    for (std::size_t i = 0; i <= short_data; ++i)
        for (std::size_t b = 0; b < blocks; ++b)
            if (i < short_data || b >= blocks - long_blocks) block[b].push_back(codewords[at++]);
    const reed_solomon rs(qr_field(), 0, correction);
    std::vector<std::uint8_t> data;
    for (std::size_t b = 0; b < blocks; ++b) {
        data.insert(data.end(), block[b].begin(), block[b].end());
        for (std::size_t i = 0; i < correction; ++i) block[b].push_back(codewords[at + i * blocks + b]);
        if (!rs.syndromes_zero(block[b])) return std::nullopt;
    }
    return data;
}

bool read_numeric(bit_reader& bits, std::size_t count, std::string& out) {
    for (std::size_t left = count; left > 0;) {
        const std::size_t digits = std::min<std::size_t>(3, left);
        const std::uint32_t value = bits.read(unsigned(digits * 3 + 1));
        const std::string text = std::to_string(value);
        if (text.size() > digits) return false;
        out += std::string(digits - text.size(), '0') + text;
        left -= digits;
    }
    return true;
}

bool read_alphanumeric(bit_reader& bits, std::size_t count, bool gs1, std::string& out) {
    constexpr std::string_view alphanumerics = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    std::string characters;
    for (std::size_t left = count; left > 0;) {
        const std::size_t n = std::min<std::size_t>(2, left);
        const std::uint32_t value = bits.read(n == 2 ? 11 : 6);
        if (n == 2 && value / 45 >= 45) return false;
        if (n == 1 && value >= 45) return false;
        if (n == 2) characters += alphanumerics[value / 45];
        characters += alphanumerics[value % 45];
        left -= n;
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (gs1 && characters[i] == '%') {
            const bool doubled = i + 1 < characters.size() && characters[i + 1] == '%';
            out += doubled ? '%' : group_separator;
            i += doubled ? 1 : 0;
        } else {
            out += characters[i];
        }
    }
    return true;
}

// Kanji characters as UTF-8; false for a value that stands for no character.
bool read_kanji(bit_reader& bits, std::size_t count, std::string& text) {
    for (std::size_t i = 0; i < count; ++i)
        if (!append_kanji(text, bits.read(13))) return false;
    return true;
}

// The segments of the data codewords; false on a mode this reader does not
// know, bits that run out, or Kanji under a designator (which decoders read
// otherwise than they are meant).
bool decode_segments(const std::vector<std::uint8_t>& data, int version, symbol_reading& reading, bool& gs1) {
    bit_reader bits(data);
    std::string text, bytes;  // bytes: those read since the last Kanji segment
    int eci = 0;
    bool kanji = false;
    while (bits.left() >= 4) {
        const std::uint32_t indicator = bits.read(4);
        if (indicator == 0) break;
        if (indicator == 0b0111) {
            eci = int(bits.read(8));
            continue;
        }
        if (indicator == 0b0101) {
            gs1 = true;
            continue;
        }
        if (indicator != 0b0001 && indicator != 0b0010 && indicator != 0b0100 && indicator != 0b1000) return false;
        const mode m = indicator == 0b0001   ? mode::numeric
                       : indicator == 0b0010 ? mode::alphanumeric
                       : indicator == 0b0100 ? mode::byte
                                             : mode::kanji;
        const std::size_t count = bits.read(unsigned(count_bits(m, version)));
        if (m == mode::numeric && !read_numeric(bits, count, bytes)) return false;
        if (m == mode::alphanumeric && !read_alphanumeric(bits, count, gs1, bytes)) return false;
        for (std::size_t i = 0; m == mode::byte && i < count; ++i) bytes += char(bits.read(8));
        if (m == mode::kanji) {
            kanji = true;
            text += text_of_bytes(bytes, eci);
            bytes.clear();
            if (!read_kanji(bits, count, text)) return false;
        }
        if (bits.overrun()) return false;
    }
    if (kanji && eci != 0) return false;
    reading.text = text + text_of_bytes(bytes, eci);
    return true;
}

}  // namespace

symbol_reading read_qr(std::string_view pattern, const symbol_options& options) {
    symbol_reading reading;
    const module_matrix m = module_matrix::from_pattern(pattern);
    const int version = (int(m.rows()) - 17) / 4;
    if (m.rows() != m.columns() || version < min_version || version > max_version || size_of(version) != int(m.rows()))
        return reading;
    const std::optional<format> f = read_format(m);
    if (!f) return reading;
    module_matrix expected = function_patterns(version);
    draw_format(expected, f->level, f->mask);
    if (!fixed_modules_hold(m, expected)) return reading;
    const auto data = verified_data(read_codewords(m, expected, f->mask, version), version, f->level);
    reading.found = true;
    if (!data) return reading;
    bool gs1 = false;
    reading.check_holds = decode_segments(*data, version, reading, gs1) && gs1 == options.gs1;
    if (gs1) reading.text = "]Q3" + reading.text;  // FNC1 first: GS1 data
    return reading;
}

std::string check_qr_code(const std::string& code, const symbol_options& options, code_report& r) {
    const plan p = plan_symbol(code, options);
    return check_matrix_code(code, options, p.text, p.error, "]Q3", r);
}

}  // namespace ulvetraku::readers
