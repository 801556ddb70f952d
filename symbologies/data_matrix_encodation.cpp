#include "symbologies/data_matrix_encodation.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <string>

namespace ulvetraku::data_matrix {

namespace {

// The states of the shortest path: ASCII; C40, Text and X12 with 0-2 values
// of the current triplet; EDIFACT with 0-3 values of the current group; Base 256.
enum state : int { ascii = 0, c40 = 1, text = 4, x12 = 7, edifact = 10, base256 = 14, state_count = 15 };
enum class family { ascii, c40, text, x12, edifact, base256 };

family family_of(int s) {
    if (s == ascii) return family::ascii;
    if (s < text) return family::c40;
    if (s < x12) return family::text;
    if (s < edifact) return family::x12;
    if (s < base256) return family::edifact;
    return family::base256;
}
int residue(int s) {
    const family f = family_of(s);
    return f == family::c40 ? s - c40 : f == family::text ? s - text : f == family::x12 ? s - x12 : f == family::edifact ? s - edifact : 0;
}

// Costs in twelfths of a codeword: a C40/Text/X12 value is two thirds of a codeword.
constexpr std::int64_t codeword = 12, triplet_value = 8;

bool digit(char c) { return c >= '0' && c <= '9'; }

// The C40 (or Text) values of a byte, one to four of them.
struct triplet_run {
    std::array<int, 4> values{};
    int size = 0;
    const int* begin() const { return values.data(); }
    const int* end() const { return values.data() + size; }
};

triplet_run run_of(std::initializer_list<int> values) {
    triplet_run run;
    for (const int v : values) run.values[std::size_t(run.size++)] = v;
    return run;
}

// The values of a byte below 128: shift 1 for controls, shift 2 for
// punctuation and FNC1, shift 3 for the other case.
triplet_run basic_triplet_values(unsigned char b, bool text_set, bool gs1) {
    if (gs1 && b == 0x1d) return run_of({1, 27});
    if (b == ' ') return run_of({3});
    if (digit(char(b))) return run_of({b - '0' + 4});
    const unsigned char basic_first = text_set ? 'a' : 'A';
    if (b >= basic_first && b < basic_first + 26) return run_of({b - basic_first + 14});
    if (b < 32) return run_of({0, b});
    if (b >= 33 && b <= 47) return run_of({1, b - 33});
    if (b >= 58 && b <= 64) return run_of({1, b - 58 + 15});
    if (b >= 91 && b <= 95) return run_of({1, b - 91 + 22});
    if (!text_set) return run_of({2, b - 96});
    if (b == 96) return run_of({2, 0});
    if (b >= 'A' && b <= 'Z') return run_of({2, b - 64});
    return run_of({2, b - 96});
}

// Bytes above 127 take the upper shift (shift 2, 30) before the values of the byte less 128.
triplet_run triplet_values(unsigned char b, bool text_set, bool gs1) {
    if (b < 128) return basic_triplet_values(b, text_set, gs1);
    const triplet_run rest = basic_triplet_values(static_cast<unsigned char>(b - 128), text_set, gs1);
    triplet_run run = run_of({1, 30});
    for (const int v : rest) run.values[std::size_t(run.size++)] = v;
    return run;
}

int x12_value(unsigned char b) {
    if (b == '\r') return 0;
    if (b == '*') return 1;
    if (b == '>') return 2;
    if (b == ' ') return 3;
    if (digit(char(b))) return b - '0' + 4;
    if (b >= 'A' && b <= 'Z') return b - 'A' + 14;
    return -1;
}

int edifact_value(unsigned char b) { return b >= 32 && b <= 94 ? b & 0x3F : -1; }

struct step {
    std::int64_t cost = std::numeric_limits<std::int64_t>::max();
    int from_state = -1;
    std::size_t from = 0;
    std::size_t base256_count = 0;  // bytes of the current Base 256 segment
};

class shortest_path {
public:
    shortest_path(std::string_view bytes, bool gs1) : bytes_(bytes), gs1_(gs1), steps_(bytes.size() + 1) {
        steps_[0][ascii].cost = 0;
    }

    // The states, position by position, of the cheapest encodation.
    std::vector<std::pair<std::size_t, int>> solve() {
        for (std::size_t i = 0; i <= bytes_.size(); ++i) {
            switches(i);
            if (i < bytes_.size()) advance(i);
        }
        int best = -1;
        std::int64_t best_cost = 0;
        for (int s = 0; s < state_count; ++s) {
            const std::int64_t c = end_cost(s);
            if (c >= 0 && steps_[bytes_.size()][s].cost != none && (best < 0 || steps_[bytes_.size()][s].cost + c < best_cost)) {
                best = s;
                best_cost = steps_[bytes_.size()][s].cost + c;
            }
        }
        std::vector<std::pair<std::size_t, int>> path;
        for (std::pair<std::size_t, int> at{bytes_.size(), best}; at.second >= 0;) {
            path.push_back(at);
            const step& s = steps_[at.first][at.second];
            at = {s.from, s.from_state};
        }
        std::reverse(path.begin(), path.end());
        return path;
    }

private:
    static constexpr std::int64_t none = std::numeric_limits<std::int64_t>::max();

    void relax(std::size_t from, int from_state, std::size_t to, int to_state, std::int64_t cost, std::size_t count = 0) {
        const step& f = steps_[from][from_state];
        if (f.cost == none || f.cost + cost >= steps_[to][to_state].cost) return;
        steps_[to][to_state] = {f.cost + cost, from_state, from, count};
    }

    // Unlatches into ASCII, then latches out of it, at one position.
    void switches(std::size_t i) {
        for (const int s : {c40, text, x12}) relax(i, s, i, ascii, codeword);
        relax(i, edifact + 3, i, ascii, 0);  // the unlatch value completes the group
        relax(i, base256, i, ascii, 0);
        for (const int s : {c40, text, x12}) relax(i, ascii, i, s, codeword);
        relax(i, ascii, i, edifact, codeword);
        relax(i, ascii, i, base256, 2 * codeword);  // the latch and a length codeword
    }

    void advance(std::size_t i) {
        const auto b = static_cast<unsigned char>(bytes_[i]);
        const bool separator = gs1_ && b == 0x1d;
        if (i + 1 < bytes_.size() && digit(char(b)) && digit(bytes_[i + 1])) relax(i, ascii, i + 2, ascii, codeword);
        relax(i, ascii, i + 1, ascii, b >= 128 && !separator ? 2 * codeword : codeword);
        for (const bool text_set : {false, true}) {
            const int base = text_set ? text : c40;
            const int n = triplet_values(b, text_set, gs1_).size;
            for (int r = 0; r < 3; ++r) relax(i, base + r, i + 1, base + (r + n) % 3, n * triplet_value);
        }
        if (x12_value(b) >= 0 && !separator)
            for (int r = 0; r < 3; ++r) relax(i, x12 + r, i + 1, x12 + (r + 1) % 3, triplet_value);
        if (edifact_value(b) >= 0 && !separator)
            for (int r = 0; r < 4; ++r) relax(i, edifact + r, i + 1, edifact + (r + 1) % 4, r < 3 ? codeword : 0);
        if (!separator) {
            const std::size_t count = steps_[i][base256].base256_count + 1;
            relax(i, base256, i + 1, base256, count == 250 ? 2 * codeword : codeword, count);
        }
    }

    // What ending in a state costs more; -1: no encodation may end there.
    // The final unlatch counts a twelfth less than a codeword: a symbol that
    // ends after the triplets does without it, so of two paths of one length
    // the one ending in triplets may fit a smaller symbol.
    static std::int64_t end_cost(int s) {
        const family f = family_of(s);
        if (f == family::ascii || f == family::base256) return 0;
        if (f == family::edifact) return residue(s) == 3 ? 0 : -1;
        if (residue(s) == 0) return codeword - 1;
        return residue(s) == 2 && f != family::x12 ? triplet_value + codeword - 1 : -1;
    }

    std::string_view bytes_;
    bool gs1_;
    std::vector<std::array<step, state_count>> steps_;
};

// Writes the codewords along the path.
class writer {
public:
    writer(std::string_view bytes, bool gs1, std::vector<std::uint8_t>& out) : bytes_(bytes), gs1_(gs1), out_(out) {}

    void enter(family f) {
        constexpr std::array<std::uint8_t, 6> latches{0, latch_c40, latch_text, latch_x12, latch_edifact, latch_base256};
        if (f != family::ascii) out_.push_back(latches[std::size_t(f)]);
        mode_ = f;
    }

    void leave() {
        if (mode_ == family::c40 || mode_ == family::text || mode_ == family::x12) {
            if (values_.size() % 3 == 2) values_.push_back(0);  // a shift 1 pads the last triplet
            flush_triplets();
            out_.push_back(unlatch);
        } else if (mode_ == family::edifact) {
            values_.push_back(31);  // the unlatch value
            flush_edifact();
        } else if (mode_ == family::base256) {
            flush_base256();
        }
        mode_ = family::ascii;
    }

    void write(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const auto b = static_cast<unsigned char>(bytes_[i]);
            switch (mode_) {
                case family::ascii: write_ascii(i, to); i += to - from == 2 ? 1 : 0; break;
                case family::c40:
                case family::text:
                    for (const int v : triplet_values(b, mode_ == family::text, gs1_)) values_.push_back(v);
                    flush_triplets();
                    break;
                case family::x12: values_.push_back(x12_value(b)); flush_triplets(); break;
                case family::edifact: values_.push_back(edifact_value(b)); flush_edifact(); break;
                case family::base256: base256_.push_back(b); break;
            }
        }
    }

private:
    void write_ascii(std::size_t i, std::size_t to) {
        const auto b = static_cast<unsigned char>(bytes_[i]);
        if (to - i == 2) {
            out_.push_back(std::uint8_t(130 + (b - '0') * 10 + (bytes_[i + 1] - '0')));
        } else if (gs1_ && b == 0x1d) {
            out_.push_back(fnc1);
        } else if (b >= 128) {
            out_.push_back(upper_shift);
            out_.push_back(std::uint8_t(b - 127));
        } else {
            out_.push_back(std::uint8_t(b + 1));
        }
    }

    void flush_triplets() {
        std::size_t at = 0;
        for (; at + 3 <= values_.size(); at += 3) {
            const int v = 1600 * values_[at] + 40 * values_[at + 1] + values_[at + 2] + 1;
            out_.push_back(std::uint8_t(v / 256));
            out_.push_back(std::uint8_t(v % 256));
        }
        values_.erase(values_.begin(), values_.begin() + std::ptrdiff_t(at));
    }

    // Full groups of four values as three codewords; at the unlatch, the group as it stands.
    void flush_edifact() {
        const bool last = !values_.empty() && values_.back() == 31;
        if (values_.size() < 4 && !last) return;
        std::uint32_t bits = 0;
        for (std::size_t k = 0; k < 4; ++k) bits = bits << 6 | std::uint32_t(k < values_.size() ? values_[k] : 0);
        const std::size_t bytes = (values_.size() * 6 + 7) / 8;
        for (std::size_t k = 0; k < bytes; ++k) out_.push_back(std::uint8_t(bits >> (16 - 8 * k)));
        values_.clear();
    }

    // The length field and the bytes, each codeword randomised by its position.
    void flush_base256() {
        std::vector<std::uint8_t> field;
        if (base256_.size() <= 249) field.push_back(std::uint8_t(base256_.size()));
        else {
            field.push_back(std::uint8_t(249 + base256_.size() / 250));
            field.push_back(std::uint8_t(base256_.size() % 250));
        }
        field.insert(field.end(), base256_.begin(), base256_.end());
        for (const std::uint8_t b : field) {
            const std::size_t position = out_.size() + 1;
            out_.push_back(std::uint8_t((b + (149 * position) % 255 + 1) % 256));
        }
        base256_.clear();
    }

    std::string_view bytes_;
    bool gs1_;
    std::vector<std::uint8_t>& out_;
    family mode_ = family::ascii;
    std::vector<int> values_;
    std::vector<std::uint8_t> base256_;
};

}  // namespace

encodation encode_data(std::string_view bytes, int eci, bool gs1) {
    encodation e;
    if (gs1) e.codewords.push_back(fnc1);
    if (eci > 0) {
        e.codewords.push_back(eci_designator);
        e.codewords.push_back(std::uint8_t(eci + 1));
    }
    const std::vector<std::pair<std::size_t, int>> path = shortest_path(bytes, gs1).solve();
    writer w(bytes, gs1, e.codewords);
    family current = family::ascii;
    for (std::size_t k = 1; k < path.size(); ++k) {
        const family f = family_of(path[k].second);
        if (path[k].first == path[k - 1].first) {  // a switch at one position
            if (f == family::ascii) w.leave();
            else w.enter(f);
            if (f == family::ascii && (current == family::c40 || current == family::text || current == family::x12))
                e.last_unlatch = std::ptrdiff_t(e.codewords.size()) - 1;
        } else {
            w.write(path[k - 1].first, path[k].first);
        }
        current = f;
    }
    if (current == family::c40 || current == family::text || current == family::x12) {
        w.leave();
        e.last_unlatch = std::ptrdiff_t(e.codewords.size()) - 1;
    } else if (current != family::ascii) {
        w.leave();
    }
    if (e.last_unlatch >= 0 && e.codewords.size() - std::size_t(e.last_unlatch) > 2) e.last_unlatch = -1;
    return e;
}

// Without the unlatch when it ends the codewords and the symbol has one
// codeword or none left after the triplets, or when one codeword follows it
// and ends the symbol.
namespace {
bool drops_unlatch(const encodation& e, std::size_t capacity) {
    if (e.last_unlatch < 0) return false;
    const std::size_t n = e.codewords.size();
    return std::size_t(e.last_unlatch) + 1 == n ? capacity <= n : capacity + 1 == n;
}
}  // namespace

bool fits(const encodation& e, std::size_t capacity) {
    return capacity >= e.codewords.size() || (drops_unlatch(e, capacity) && capacity + 1 >= e.codewords.size());
}

std::size_t least_capacity(const encodation& e) { return e.codewords.size() - (e.last_unlatch >= 0 ? 1 : 0); }

// 129, and pseudo-random pads after it.
std::vector<std::uint8_t> padded(encodation e, std::size_t capacity) {
    if (drops_unlatch(e, capacity)) e.codewords.erase(e.codewords.begin() + e.last_unlatch);
    for (bool first = true; e.codewords.size() < capacity; first = false) {
        const std::size_t position = e.codewords.size() + 1;
        int value = pad + int(149 * position % 253) + 1;
        if (value > 254) value -= 254;
        e.codewords.push_back(first ? pad : std::uint8_t(value));
    }
    return e.codewords;
}

}  // namespace ulvetraku::data_matrix
