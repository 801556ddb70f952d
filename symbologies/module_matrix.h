#pragma once
// A matrix of square modules, dark or light, as 2-D encoders make it, with a
// mark on the modules that the symbol's fixed patterns take (finders, timing,
// format information) so that data placement passes over them. Its pattern
// string is the form the descriptor table carries: rows of '1' (dark) and '0'
// (light), top to bottom, each row ended by '\n' but the last.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ulvetraku {

class module_matrix {
public:
    module_matrix() = default;
    module_matrix(std::size_t rows, std::size_t columns)
        : rows_(rows), columns_(columns), dark_(rows * columns, 0), fixed_(rows * columns, 0) {}

    std::size_t rows() const { return rows_; }
    std::size_t columns() const { return columns_; }
    bool dark(std::size_t row, std::size_t column) const { return dark_[row * columns_ + column] != 0; }
    bool fixed(std::size_t row, std::size_t column) const { return fixed_[row * columns_ + column] != 0; }
    void set(std::size_t row, std::size_t column, bool dark) { dark_[row * columns_ + column] = dark ? 1 : 0; }
    // A module of a fixed pattern: set, and passed over by data placement.
    void set_fixed(std::size_t row, std::size_t column, bool dark) {
        set(row, column, dark);
        fixed_[row * columns_ + column] = 1;
    }
    void flip(std::size_t row, std::size_t column) { dark_[row * columns_ + column] ^= 1; }
    // The modules row after row (dark 1, light 0) and their fixed marks, for
    // loops over many modules that keep their positions in registers.
    std::uint8_t* dark_modules() { return dark_.data(); }
    const std::uint8_t* dark_modules() const { return dark_.data(); }
    std::uint8_t* fixed_marks() { return fixed_.data(); }

    std::string pattern() const;
    // The matrix a pattern string gives; an empty matrix when the rows are
    // not all of one length or hold other characters than '0' and '1'.
    static module_matrix from_pattern(std::string_view pattern);

private:
    std::size_t rows_ = 0, columns_ = 0;
    std::vector<std::uint8_t> dark_, fixed_;
};

}  // namespace ulvetraku
