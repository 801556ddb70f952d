// Code 128 codes that the selected code set does not hold take the fewest
// symbols: a breadth-first search over every symbol sequence a scanner would
// read as the code proves no shorter symbol exists. Decoders read each byte back.
#include "control/ulvetraku.h"
#include "tests/support/decoders.h"
#include "tests/symbologies/code128_rendered.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <random>
#include <tuple>

namespace {

using ulvetraku::Ulvetrak;

// A scanner's state after some symbols: how much of the code it has read and its modes.
struct scan_state {
    std::size_t read = 0;
    int set = 0;  // 0 A, 1 B, 2 C
    bool shifted = false, fnc4_next = false, latched = false;
    auto key() const { return std::tuple(read, set, shifted, fnc4_next, latched); }
};

// The state after one more data symbol, when the symbol keeps the reading a prefix of the code.
std::optional<scan_state> after(const scan_state& s, int value, const std::string& code) {
    scan_state next = s;
    next.shifted = false;
    const int in = s.shifted ? 1 - s.set : s.set;
    if (in == 2) {
        if (value < 100) {
            const std::string pair{char('0' + value / 10), char('0' + value % 10)};
            if (code.compare(s.read, 2, pair) != 0) return std::nullopt;
            next.read += 2;
            return next;
        }
        if (value != 100 && value != 101) return std::nullopt;
        next.set = value == 100 ? 1 : 0;
        return s.fnc4_next ? std::nullopt : std::optional(next);
    }
    if (value < 96) {
        const int low = in == 0 && value >= 64 ? value - 64 : value + 32;
        const char byte = char(low | (s.fnc4_next != s.latched ? 0x80 : 0));
        if (s.read >= code.size() || code[s.read] != byte) return std::nullopt;
        ++next.read;
        next.fnc4_next = false;
        return next;
    }
    if (s.shifted) return std::nullopt;
    if (value == 98) {
        next.shifted = true;
        return next;
    }
    if (value == (in == 0 ? 101 : 100)) {
        next.latched = s.fnc4_next ? !s.latched : s.latched;
        next.fnc4_next = !s.fnc4_next;
        return next;
    }
    if (s.fnc4_next || (value != 99 && value != 100 && value != 101)) return std::nullopt;
    next.set = value == 99 ? 2 : value == 100 ? 1 : 0;
    return next;
}

// The fewest data symbols of any sequence a scanner reads as the code, starting in code set `start`.
std::size_t fewest_symbols(const std::string& code, int start) {
    std::map<decltype(scan_state{}.key()), std::size_t> seen;
    std::deque<scan_state> queue{scan_state{0, start, false, false, false}};
    seen[queue.front().key()] = 0;
    while (!queue.empty()) {
        const scan_state s = queue.front();
        queue.pop_front();
        const std::size_t symbols = seen[s.key()];
        if (s.read == code.size() && !s.shifted && !s.fnc4_next) return symbols;
        for (int value = 0; value <= 101; ++value)
            if (const auto next = after(s, value, code); next && !seen.contains(next->key())) {
                seen[next->key()] = symbols + 1;
                queue.push_back(*next);
            }
    }
    return SIZE_MAX;
}

bool held_by(const std::string& code, char code_set) {
    if (code_set == 'C')
        return code.size() % 2 == 0 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
    return std::all_of(code.begin(), code.end(), [code_set](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return code_set == 'A' ? byte < 96 : byte >= 32 && byte < 128;
    });
}

std::size_t data_symbols(const std::string& pattern) { return (pattern.size() - 13) / 11 - 2; }

std::string encoded(char code_set, const std::string& code) {
    Ulvetrak control(nullptr);
    control.code_set = code_set;
    return control.encode_code128(code);
}

// Short strings of Latin-1 bytes, digits, control characters and lower-case letters mixed.
std::string random_code(std::mt19937& random, std::size_t max_length) {
    static const std::string pool = "0123456789aZ\t\r\x7f";
    std::string code(random() % (max_length + 1), ' ');
    for (char& c : code) {
        const unsigned kind = random() % 4;
        c = kind == 0 ? pool[random() % pool.size()] : kind == 1 ? char(128 + random() % 128) : char(random() % 256);
    }
    return code;
}

TEST(Code128Shortest, CodesTheSetDoesNotHoldTakeTheFewestSymbols) {
    std::mt19937 random(4);
    int compared = 0;
    for (int round = 0; round < 1500; ++round) {
        const std::string code = random_code(random, 7);
        for (const char code_set : {'A', 'B', 'C'}) {
            if (held_by(code, code_set)) continue;
            ++compared;
            const std::size_t fewest = fewest_symbols(code, code_set - 'A');
            ASSERT_EQ(data_symbols(encoded(code_set, code)), fewest) << code_set << " code of " << code.size() << " bytes";
        }
    }
    EXPECT_GT(compared, 3000);
}

// The extended mode's latch pays from three bytes above 127 in a row on.
TEST(Code128Shortest, RunsOfUpperBytesLatchTheExtendedMode) {
    struct Case {
        char code_set;
        std::string code;
        std::size_t symbols;
    };
    const Case cases[] = {
        {'B', "\xe9\xe9", 4},                 // FNC4 before each
        {'B', "\xe9\xe9\xe9", 5},             // FNC4 FNC4, then three bytes
        {'B', "\xe9\xe9\xe9" "a\xe9", 8},     // a single FNC4 takes the mode back for "a"
        {'B', "Gr\xfc\xdf" "e und Gr\xf6\xdf" "e", 19},  // Latin-1: an FNC4 before each upper byte
        {'B', "\xc4\xd6\xdc\xe4\xf6\xfc\xdf", 9},     // the latch spares 5 of 14
    };
    for (const Case& c : cases) {
        const std::string pattern = encoded(c.code_set, c.code);
        EXPECT_EQ(data_symbols(pattern), c.symbols) << c.code;
        EXPECT_EQ(fewest_symbols(c.code, c.code_set - 'A'), c.symbols) << c.code;
    }
}

TEST(Code128Shortest, DecodersReadEveryByteBack) {
    std::mt19937 random(128);
    for (int round = 0; round < 24; ++round) {
        std::string code = random_code(random, 16);
        if (code.empty()) code = "\xe0";
        const auto bitmap = test_support::code128_rendered("ABC"[round % 3], code);
        std::string low_bits = code;
        for (char& c : low_bits) c = char(c & 0x7f);
        EXPECT_EQ(test_support::zxing_read(*bitmap, "Code128"), code) << "round " << round;
        EXPECT_EQ(test_support::zbar_read(*bitmap, "code128"), low_bits) << "round " << round;  // zbar drops FNC4
    }
}

}  // namespace
