// Our own Data Matrix reader for the symbol check: it finds the size by the
// rows and columns, checks every finder and timing module and the fixed
// corner, reads the codewords in placement order, checks each block's
// Reed-Solomon syndromes and decodes the encodations. Any deviation means no
// symbol; nothing is corrected.
#include "symbologies/data_matrix.h"
#include "symbologies/data_matrix_placement.h"
#include "symbologies/reed_solomon.h"
#include "symbologies/symbol_readers.h"

#include <optional>

namespace ulvetraku::readers {

namespace {

using namespace data_matrix;

constexpr char group_separator = '\x1d';

const symbol_size* size_for(const module_matrix& m) {
    for (const symbol_size& s : symbol_sizes())
        if (std::size_t(s.rows) == m.rows() && std::size_t(s.columns) == m.columns()) return &s;
    return nullptr;
}

bool patterns_hold(const module_matrix& m, const symbol_size& s) {
    const module_matrix expected = symbol_of(module_matrix(std::size_t(s.mapping_rows()), std::size_t(s.mapping_columns())), s);
    for (std::size_t r = 0; r < m.rows(); ++r)
        for (std::size_t c = 0; c < m.columns(); ++c)
            if (expected.fixed(r, c) && expected.dark(r, c) != m.dark(r, c)) return false;
    return true;
}

// The codewords in placement order; none when the corner no codeword reaches is not dark-light-light-dark.
std::optional<std::vector<std::uint8_t>> read_codewords(const module_matrix& mapping, const symbol_size& s) {
    const std::vector<int>& cells = placement(s.mapping_rows(), s.mapping_columns());
    std::vector<std::uint8_t> all(std::size_t(s.data_codewords + s.correction_codewords), 0);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const bool dark = mapping.dark(k / mapping.columns(), k % mapping.columns());
        if (cells[k] >= 0 && dark) all[std::size_t(cells[k]) / 8] |= std::uint8_t(0x80U >> (cells[k] % 8));
        if (cells[k] < 0 && dark != (k == cells.size() - 1 || k == cells.size() - mapping.columns() - 2)) return std::nullopt;
    }
    return all;
}

bool syndromes_hold(const std::vector<std::uint8_t>& all, const symbol_size& s) {
    const auto blocks = std::size_t(s.blocks);
    const std::size_t correction = std::size_t(s.correction_codewords) / blocks;
    const reed_solomon rs(data_matrix_field(), 1, correction);
    for (std::size_t b = 0; b < blocks; ++b) {
        std::vector<std::uint8_t> block;
        for (std::size_t i = b; i < std::size_t(s.data_codewords); i += blocks) block.push_back(all[i]);
        for (std::size_t i = 0; i < correction; ++i) block.push_back(all[std::size_t(s.data_codewords) + i * blocks + b]);
        if (!rs.syndromes_zero(block)) return false;
    }
    return true;
}

class decoder {
public:
    explicit decoder(std::vector<std::uint8_t> data) : data_(std::move(data)) {}

    // False on a codeword that no encodation gives here.
    bool run() {
        while (at_ < data_.size()) {
            const std::uint8_t c = data_[at_++];
            if (c == pad) return true;
            if (!ascii(c)) return false;
        }
        return true;
    }
    std::string bytes;
    int eci = 0;
    bool gs1 = false;

private:
    void put(int b) {
        bytes += char(upper_ ? b + 128 : b);
        upper_ = false;
    }

    bool ascii(std::uint8_t c) {
        if (c >= 1 && c <= 128) put(c - 1);
        else if (c >= 130 && c <= 229) bytes += std::to_string((c - 130) / 10) + std::to_string((c - 130) % 10);
        else if (c == fnc1 && bytes.empty() && at_ == 1) gs1 = true;
        else if (c == fnc1) bytes += group_separator;
        else if (c == upper_shift) upper_ = true;
        else if (c == eci_designator && at_ < data_.size() && data_[at_] <= 127) eci = data_[at_++] - 1;
        else if (c == latch_c40 || c == latch_text || c == latch_x12) return triplets(c);
        else if (c == latch_edifact) return edifact();
        else if (c == latch_base256) return base256();
        else return false;
        return true;
    }

    bool triplets(std::uint8_t latch) {
        while (at_ + 1 < data_.size() && data_[at_] != unlatch) {
            const int v = data_[at_] * 256 + data_[at_ + 1] - 1;
            at_ += 2;
            for (const int value : {v / 1600, v / 40 % 40, v % 40})
                if (!triplet_value(latch, value)) return false;
        }
        if (at_ < data_.size() && data_[at_] == unlatch) ++at_;
        shift_ = 0;
        return true;
    }

    bool triplet_value(std::uint8_t latch, int v) {
        const int shift = shift_;
        shift_ = 0;
        if (latch == latch_x12) {
            constexpr std::string_view x12 = "\r*> ";
            if (v < 4) put(x12[std::size_t(v)]);
            else put(v < 14 ? '0' + v - 4 : 'A' + v - 14);
            return true;
        }
        if (shift == 0) {
            if (v < 3) shift_ = v + 1;
            else if (v == 3) put(' ');
            else if (v < 14) put('0' + v - 4);
            else put((latch == latch_text ? 'a' : 'A') + v - 14);
        } else if (shift == 1) {
            put(v);
        } else if (shift == 2) {
            if (v <= 14) put(33 + v);
            else if (v <= 21) put(58 + v - 15);
            else if (v <= 26) put(91 + v - 22);
            else if (v == 27) bytes += group_separator;
            else if (v == 30) upper_ = true;
            else return false;
        } else if (latch == latch_c40) {
            put(96 + v);
        } else {
            put(v == 0 ? 96 : v <= 26 ? 'A' + v - 1 : 96 + v);
        }
        return true;
    }

    bool edifact() {
        while (at_ + 3 <= data_.size()) {
            const std::uint32_t bits = std::uint32_t(data_[at_]) << 16 | std::uint32_t(data_[at_ + 1]) << 8 | data_[at_ + 2];
            const std::size_t group = at_;
            at_ += 3;
            for (std::size_t k = 0; k < 4; ++k) {
                const int v = int(bits >> (18 - 6 * k)) & 0x3F;
                if (v == 31) {  // ASCII again from the byte after the unlatch value
                    at_ = group + (6 * (k + 1) + 7) / 8;
                    return true;
                }
                put(v < 32 ? v + 64 : v);
            }
        }
        return true;
    }

    std::uint8_t derandomised() {
        const std::size_t position = at_ + 1;
        return std::uint8_t((data_[at_++] + 256 - (149 * position) % 255 - 1) % 256);
    }

    bool base256() {
        if (at_ >= data_.size()) return false;
        std::size_t length = derandomised();
        if (length == 0) length = data_.size() - at_;
        else if (length > 249) {
            if (at_ >= data_.size()) return false;
            length = (length - 249) * 250 + derandomised();
        }
        if (length > data_.size() - at_) return false;
        for (std::size_t i = 0; i < length; ++i) bytes += char(derandomised());
        return true;
    }

    std::vector<std::uint8_t> data_;
    std::size_t at_ = 0;
    int shift_ = 0;
    bool upper_ = false;
};

}  // namespace

symbol_reading read_datamatrix(std::string_view pattern, const symbol_options& options) {
    symbol_reading reading;
    const module_matrix m = module_matrix::from_pattern(pattern);
    const symbol_size* s = size_for(m);
    if (!s || !patterns_hold(m, *s)) return reading;
    const auto all = read_codewords(mapping_of(m, *s), *s);
    if (!all) return reading;
    reading.found = true;
    if (!syndromes_hold(*all, *s)) return reading;
    decoder d(std::vector<std::uint8_t>(all->begin(), all->begin() + s->data_codewords));
    reading.check_holds = d.run() && d.gs1 == options.gs1;
    reading.text = (d.gs1 ? "]d2" : "") + text_of_bytes(d.bytes, d.eci);  // FNC1 first: GS1 data
    return reading;
}

std::string check_datamatrix_code(const std::string& code, const symbol_options& options, code_report& r) {
    const plan p = plan_symbol(code, options);
    return check_matrix_code(code, options, p.text, p.error, "]d2", r);
}

}  // namespace ulvetraku::readers
