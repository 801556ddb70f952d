#include "symbologies/data_matrix.h"

#include "symbologies/data_matrix_placement.h"
#include "symbologies/reed_solomon.h"

namespace ulvetraku::data_matrix {

namespace {

// 3120 as "3,120".
std::string with_commas(std::size_t n) {
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string size_name(const symbol_size& s) { return std::to_string(s.rows) + "x" + std::to_string(s.columns); }

bool of_shape(const symbol_size& s, dm_shape_kind shape) {
    return shape == dm_any || (shape == dm_square) == s.square();
}

std::string codewords(std::size_t n) { return with_commas(n) + (n == 1 ? " codeword" : " codewords"); }

// The largest size of the shape.
const symbol_size& largest(dm_shape_kind shape) {
    const symbol_size* best = nullptr;
    for (const symbol_size& s : symbol_sizes())
        if (of_shape(s, shape) && (!best || s.data_codewords > best->data_codewords)) best = &s;
    return *best;
}

}  // namespace

plan plan_symbol(std::string_view code, const symbol_options& options) {
    plan p;
    p.text = bytes_of_code(code, options.gs1);
    if (options.dm_shape < dm_square || options.dm_shape > dm_any) {
        p.error = "shape " + std::to_string(int(options.dm_shape)) + " does not exist; use square, rectangle or any";
        return p;
    }
    if (options.dm_size != dm_auto && !size_of(options.dm_size)) {
        p.error = "size " + std::to_string(int(options.dm_size)) + " does not exist; use 10x10 ... 144x144, 8x18 ... 16x48";
        return p;
    }
    if (p.text.not_element_string) {
        p.error = "the code is no GS1 element string";
        return p;
    }
    // No codeword holds more than two characters: a text longer than twice the
    // largest symbol's codewords fits no size, and is refused without
    // encoding it, whose cost grows with the text.
    const symbol_size& most = largest(options.dm_shape);
    if (p.text.bytes.size() > 2 * std::size_t(most.data_codewords) + 2) {
        p.error = with_commas(p.text.bytes.size()) + " bytes take at least " + codewords(p.text.bytes.size() / 2) +
                  "; size " + size_name(most) + " holds " + codewords(std::size_t(most.data_codewords));
        return p;
    }
    p.data = encode_data(p.text.bytes, p.text.eci, options.gs1);
    const std::size_t needed = least_capacity(p.data);
    if (options.dm_size != dm_auto) {
        const symbol_size& s = *size_of(options.dm_size);
        if (fits(p.data, std::size_t(s.data_codewords))) p.size = &s;
        else
            p.error = "the data takes " + codewords(needed) + "; size " + size_name(s) + " holds " +
                      codewords(std::size_t(s.data_codewords)) + "; give a larger --dm-size, or auto";
        return p;
    }
    for (const symbol_size& s : symbol_sizes())
        if (of_shape(s, options.dm_shape) && fits(p.data, std::size_t(s.data_codewords)) &&
            (!p.size || s.data_codewords < p.size->data_codewords))
            p.size = &s;
    if (!p.size) {
        p.error = with_commas(p.text.bytes.size()) + " bytes take " + codewords(needed) + "; size " + size_name(most) +
                  " holds " + codewords(std::size_t(most.data_codewords));
    }
    return p;
}

std::vector<std::uint8_t> final_codewords(const plan& p) {
    const symbol_size& s = *p.size;
    std::vector<std::uint8_t> all = padded(p.data, std::size_t(s.data_codewords));
    const auto blocks = std::size_t(s.blocks);
    const std::size_t per_block = std::size_t(s.correction_codewords) / blocks;
    all.resize(all.size() + std::size_t(s.correction_codewords));
    const reed_solomon rs(data_matrix_field(), 1, per_block);
    for (std::size_t b = 0; b < blocks; ++b) {
        std::vector<std::uint8_t> block;
        for (std::size_t i = b; i < std::size_t(s.data_codewords); i += blocks) block.push_back(all[i]);
        const std::vector<std::uint8_t> correction = rs.correction(block);
        for (std::size_t i = 0; i < per_block; ++i) all[std::size_t(s.data_codewords) + i * blocks + b] = correction[i];
    }
    return all;
}

module_matrix symbol_of(const module_matrix& mapping, const symbol_size& s) {
    const auto rows = std::size_t(s.rows), columns = std::size_t(s.columns);
    const auto region_rows = std::size_t(s.region_rows), region_columns = std::size_t(s.region_columns);
    const std::size_t height = region_rows + 2, width = region_columns + 2, mapping_columns = mapping.columns();
    module_matrix m(rows, columns);
    std::uint8_t* dark = m.dark_modules();
    std::uint8_t* fixed = m.fixed_marks();
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t in_r = r % height;
        const std::uint8_t* source =
            in_r == 0 || in_r == height - 1
                ? nullptr
                : mapping.dark_modules() + (r / height * region_rows + in_r - 1) * mapping_columns;
        for (std::size_t c = 0, in_c = 0, mapped = 0; c < columns; ++c, ++dark, ++fixed) {
            // Each region: solid left column and bottom row, alternating top row and right column.
            const bool pattern = in_c == 0 || in_c == width - 1 || !source;
            if (in_c == 0 || in_r == height - 1) *dark = 1;
            else if (in_r == 0) *dark = in_c % 2 == 0 ? 1 : 0;
            else if (in_c == width - 1) *dark = in_r % 2;
            else *dark = source[mapped++];
            *fixed = pattern ? 1 : 0;
            in_c = in_c + 1 == width ? 0 : in_c + 1;
        }
    }
    return m;
}

module_matrix mapping_of(const module_matrix& symbol, const symbol_size& s) {
    module_matrix mapping(std::size_t(s.mapping_rows()), std::size_t(s.mapping_columns()));
    const int height = s.region_rows + 2, width = s.region_columns + 2;
    for (int r = 0; r < s.mapping_rows(); ++r)
        for (int c = 0; c < s.mapping_columns(); ++c)
            mapping.set(std::size_t(r), std::size_t(c),
                        symbol.dark(std::size_t(r / s.region_rows * height + r % s.region_rows + 1),
                                    std::size_t(c / s.region_columns * width + c % s.region_columns + 1)));
    return mapping;
}

module_matrix symbol_matrix(const plan& p) {
    const symbol_size& s = *p.size;
    const std::vector<std::uint8_t> all = final_codewords(p);
    const std::vector<int>& cells = placement(s.mapping_rows(), s.mapping_columns());
    module_matrix mapping(std::size_t(s.mapping_rows()), std::size_t(s.mapping_columns()));
    std::uint8_t* modules = mapping.dark_modules();
    for (std::size_t k = 0; k < cells.size(); ++k)
        if (const int cell = cells[k]; cell >= 0) modules[k] = std::uint8_t((all[std::size_t(cell) / 8] >> (7 - cell % 8)) & 1U);
    // The corner no codeword reaches: dark at its upper left and lower right.
    const std::size_t last_r = mapping.rows() - 1, last_c = mapping.columns() - 1;
    if (cells[last_r * mapping.columns() + last_c] < 0) {
        mapping.set(last_r, last_c, true);
        mapping.set(last_r - 1, last_c - 1, true);
    }
    return symbol_of(mapping, s);
}

}  // namespace ulvetraku::data_matrix

namespace ulvetraku::encoders {

std::string encode_datamatrix(std::string code, const symbol_options& options) {
    const data_matrix::plan p = data_matrix::plan_symbol(code, options);
    return p.size ? data_matrix::symbol_matrix(p).pattern() : std::string();
}

}  // namespace ulvetraku::encoders
