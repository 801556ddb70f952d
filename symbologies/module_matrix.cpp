#include "symbologies/module_matrix.h"

namespace ulvetraku {

std::string module_matrix::pattern() const {
    if (rows_ == 0) return {};
    std::string text(rows_ * (columns_ + 1) - 1, '\n');
    for (std::size_t r = 0; r < rows_; ++r)
        for (std::size_t c = 0; c < columns_; ++c) text[r * (columns_ + 1) + c] = char('0' + dark_[r * columns_ + c]);
    return text;
}

module_matrix module_matrix::from_pattern(std::string_view pattern) {
    const std::size_t columns = pattern.find('\n') == std::string_view::npos ? pattern.size() : pattern.find('\n');
    if (columns == 0 || (pattern.size() + 1) % (columns + 1) != 0) return {};
    const std::size_t rows = (pattern.size() + 1) / (columns + 1);
    module_matrix matrix(rows, columns);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c <= columns; ++c) {
            const char ch = c < columns || r + 1 < rows ? pattern[r * (columns + 1) + c] : '\n';
            if (c == columns ? ch != '\n' : ch != '0' && ch != '1') return {};
            if (c < columns) matrix.set(r, c, ch == '1');
        }
    return matrix;
}

}  // namespace ulvetraku
