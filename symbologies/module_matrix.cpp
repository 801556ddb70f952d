#include "symbologies/module_matrix.h"

#include <algorithm>

namespace ulvetraku {

std::string module_matrix::pattern() const {
    if (rows_ == 0) return {};
    std::string text(rows_ * (columns_ + 1) - 1, '\n');
    char* out = text.data();
    const std::uint8_t* dark = dark_.data();
    for (std::size_t r = 0; r < rows_; ++r, ++out)  // past the row's '\n'
        for (std::size_t c = 0; c < columns_; ++c) *out++ = char('0' + *dark++);
    return text;
}

module_matrix module_matrix::from_pattern(std::string_view pattern) {
    const std::size_t columns = std::min(pattern.find('\n'), pattern.size());
    if (columns == 0 || (pattern.size() + 1) % (columns + 1) != 0) return {};
    const std::size_t rows = (pattern.size() + 1) / (columns + 1);
    module_matrix matrix(rows, columns);
    for (std::size_t r = 0; r < rows; ++r) {
        const char* line = pattern.data() + r * (columns + 1);
        if (r + 1 < rows && line[columns] != '\n') return {};
        std::uint8_t* dark = matrix.dark_.data() + r * columns;
        unsigned others = 0;  // a bit beyond the lowest set: a character other than '0' and '1'
        for (std::size_t c = 0; c < columns; ++c) {
            const unsigned value = unsigned(static_cast<unsigned char>(line[c])) - '0';
            others |= value;
            dark[c] = std::uint8_t(value & 1U);
        }
        if (others > 1) return {};
    }
    return matrix;
}

}  // namespace ulvetraku
