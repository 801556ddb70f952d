#include "symbologies/qr_segments.h"

#include "symbologies/qr_kanji.h"

#include <array>
#include <cstdint>
#include <limits>

namespace ulvetraku::qr {

namespace {

constexpr std::string_view alphanumerics = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
constexpr char group_separator = '\x1d';
constexpr std::array<mode, 4> modes{mode::numeric, mode::alphanumeric, mode::byte, mode::kanji};

// The alphanumeric characters a byte takes: two for '%' in GS1 mode.
std::size_t alphanumeric_length(char c, bool gs1) { return gs1 && c == '%' ? 2 : 1; }

std::string alphanumeric_form(char c, bool gs1) {
    if (gs1 && c == group_separator) return "%";
    if (gs1 && c == '%') return "%%";
    return std::string(1, c);
}

bool holds(mode m, char c, bool gs1) {
    switch (m) {
        case mode::numeric: return c >= '0' && c <= '9';
        case mode::alphanumeric: return (gs1 && c == group_separator) || alphanumeric_value(c) >= 0;
        case mode::byte: return true;
        case mode::kanji: return false;  // pairs, which shortest_segments takes apart
    }
    return false;
}

// Bits of one character in sixths of a bit: numeric 10 bits for 3 digits,
// alphanumeric 11 bits for 2 characters, byte 8 bits, Kanji 13 bits.
std::int64_t character_cost(mode m, char c, bool gs1) {
    switch (m) {
        case mode::numeric: return 20;
        case mode::alphanumeric: return 33 * std::int64_t(alphanumeric_length(c, gs1));
        case mode::byte: return 48;
        case mode::kanji: return 78;
    }
    return 0;
}

void append_numeric(bit_stream& bits, std::string_view digits) {
    for (std::size_t i = 0; i < digits.size(); i += 3) {
        const std::string_view group = digits.substr(i, 3);
        std::uint32_t value = 0;
        for (const char d : group) value = value * 10 + std::uint32_t(d - '0');
        bits.append(value, unsigned(group.size() * 3 + 1));
    }
}

void append_alphanumeric(bit_stream& bits, std::string_view characters) {
    for (std::size_t i = 0; i < characters.size(); i += 2) {
        if (i + 1 < characters.size())
            bits.append(std::uint32_t(alphanumeric_value(characters[i]) * 45 + alphanumeric_value(characters[i + 1])),
                        11);
        else
            bits.append(std::uint32_t(alphanumeric_value(characters[i])), 6);
    }
}

void append_kanji(bit_stream& bits, std::string_view pairs) {
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        bits.append(kanji_value_of(static_cast<unsigned char>(pairs[i]), static_cast<unsigned char>(pairs[i + 1])), 13);
}

// One segment whose character count fits its field (a Kanji segment counts its pairs).
void append_segment(bit_stream& bits, mode m, std::string_view characters, int version) {
    bits.append(mode_indicator(m), mode_bits);
    const std::size_t count = m == mode::kanji ? characters.size() / 2 : characters.size();
    bits.append(std::uint32_t(count), unsigned(count_bits(m, version)));
    if (m == mode::numeric) append_numeric(bits, characters);
    else if (m == mode::alphanumeric) append_alphanumeric(bits, characters);
    else if (m == mode::kanji) append_kanji(bits, characters);
    else
        for (const char c : characters) bits.append(static_cast<unsigned char>(c), 8);
}

}  // namespace

int alphanumeric_value(char c) {
    // Each byte's value, -1 for a byte outside the set, made at compile time.
    static constexpr std::array<std::int8_t, 256> values = [] {
        std::array<std::int8_t, 256> table{};
        table.fill(-1);
        for (std::size_t at = 0; at < alphanumerics.size(); ++at)
            table[static_cast<unsigned char>(alphanumerics[at])] = std::int8_t(at);
        return table;
    }();
    return values[static_cast<unsigned char>(c)];
}

std::vector<segment> shortest_segments(std::string_view bytes, int version, bool gs1, byte_form form) {
    constexpr std::int64_t none = std::numeric_limits<std::int64_t>::max() / 2;
    const std::size_t n = bytes.size();
    // cost[i][m]: the fewest sixths of bits for the first i bytes, the last in a segment of mode m;
    // from[i][m]: the mode of the segment before that byte (or Kanji pair).
    std::vector<std::array<std::int64_t, modes.size()>> cost(n + 1);
    std::vector<std::array<int, modes.size()>> from(n + 1);
    for (std::size_t i = 0; i <= n; ++i) {
        cost[i].fill(i == 0 ? 0 : none);
        from[i].fill(-1);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const bool pair = form == byte_form::shift_jis && static_cast<unsigned char>(bytes[i]) >= 0x80;
        if (pair && i + 1 >= n) break;
        for (std::size_t m = 0; m < modes.size(); ++m) {
            if (pair != (modes[m] == mode::kanji) || (!pair && !holds(modes[m], bytes[i], gs1))) continue;
            const std::size_t next = i + (pair ? 2 : 1);
            const std::int64_t header = 6 * (mode_bits + count_bits(modes[m], version));
            const std::int64_t character = character_cost(modes[m], bytes[i], gs1);
            for (std::size_t previous = 0; previous < modes.size(); ++previous) {
                const bool continues = i > 0 && previous == m;
                const std::int64_t c = cost[i][previous] + (continues ? 0 : header) + character;
                if (cost[i][previous] < none && c < cost[next][m]) {
                    cost[next][m] = c;
                    from[next][m] = int(previous);
                }
            }
        }
    }
    std::size_t m = 0;
    for (std::size_t k = 1; k < modes.size(); ++k)
        if (cost[n][k] < cost[n][m]) m = k;
    std::vector<mode> chosen(n);
    for (std::size_t i = n; i > 0;) {
        const std::size_t length = modes[m] == mode::kanji ? 2 : 1;
        for (std::size_t k = 1; k <= length; ++k) chosen[i - k] = modes[m];
        m = std::size_t(from[i][m]);
        i -= length;
    }
    std::vector<segment> segments;
    for (std::size_t i = 0; i < n; ++i) {
        if (segments.empty() || segments.back().m != chosen[i]) segments.push_back({chosen[i], {}});
        segments.back().data += bytes[i];
    }
    return segments;
}

bit_stream segment_bits(const std::vector<segment>& segments, int version, int eci, bool gs1) {
    bit_stream bits;
    if (eci > 0) {
        bits.append(0b0111, mode_bits);
        bits.append(std::uint32_t(eci), 8);
    }
    if (gs1) bits.append(0b0101, mode_bits);
    for (const segment& s : segments) {
        // Pieces of at most the count field's characters, a "%%" or a Kanji pair never cut in two.
        const std::size_t unit = s.m == mode::kanji ? 2 : 1;
        const std::size_t most = ((std::size_t(1) << count_bits(s.m, version)) - 1) * unit;
        std::string piece;
        for (std::size_t i = 0; i < s.data.size(); i += unit) {
            const std::string form =
                s.m == mode::alphanumeric ? alphanumeric_form(s.data[i], gs1) : s.data.substr(i, unit);
            if (piece.size() + form.size() > most) {
                append_segment(bits, s.m, piece, version);
                piece.clear();
            }
            piece += form;
        }
        if (!piece.empty()) append_segment(bits, s.m, piece, version);
    }
    return bits;
}

}  // namespace ulvetraku::qr
