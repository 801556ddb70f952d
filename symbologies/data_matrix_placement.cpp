#include "symbologies/data_matrix_placement.h"

namespace ulvetraku::data_matrix {

namespace {

class placer {
public:
    placer(int rows, int columns) : rows_(rows), columns_(columns), cells_(std::size_t(rows * columns), -1) {}

    std::vector<int> run() {
        int codeword = 0, row = 4, column = 0;
        do {
            if (row == rows_ && column == 0) corner1(codeword++);
            if (row == rows_ - 2 && column == 0 && columns_ % 4 != 0) corner2(codeword++);
            if (row == rows_ - 2 && column == 0 && columns_ % 8 == 4) corner3(codeword++);
            if (row == rows_ + 4 && column == 2 && columns_ % 8 == 0) corner4(codeword++);
            do {  // up and to the right
                if (row < rows_ && column >= 0 && free(row, column)) utah(row, column, codeword++);
                row -= 2;
                column += 2;
            } while (row >= 0 && column < columns_);
            row += 1;
            column += 3;
            do {  // down and to the left
                if (row >= 0 && column < columns_ && free(row, column)) utah(row, column, codeword++);
                row += 2;
                column -= 2;
            } while (row < rows_ && column >= 0);
            row += 3;
            column += 1;
        } while (row < rows_ || column < columns_);
        return cells_;
    }

private:
    bool free(int row, int column) const { return cells_[std::size_t(row * columns_ + column)] < 0; }

    // Bit `bit` (1 the most significant) of a codeword; positions outside wrap to the other side.
    void module(int row, int column, int codeword, int bit) {
        if (row < 0) {
            row += rows_;
            column += 4 - (rows_ + 4) % 8;
        }
        if (column < 0) {
            column += columns_;
            row += 4 - (columns_ + 4) % 8;
        }
        cells_[std::size_t(row * columns_ + column)] = codeword * 8 + bit - 1;
    }

    // The standard shape: eight modules up and to the left of (row, column).
    void utah(int row, int column, int codeword) {
        module(row - 2, column - 2, codeword, 1);
        module(row - 2, column - 1, codeword, 2);
        module(row - 1, column - 2, codeword, 3);
        module(row - 1, column - 1, codeword, 4);
        module(row - 1, column, codeword, 5);
        module(row, column - 2, codeword, 6);
        module(row, column - 1, codeword, 7);
        module(row, column, codeword, 8);
    }

    // The corner shapes: (row, column) of bits 1 to 8; a negative value counts from the far edge.
    void corner(const int (&cells)[8][2], int codeword) {
        for (int bit = 0; bit < 8; ++bit) {
            const int r = cells[bit][0] < 0 ? rows_ + cells[bit][0] : cells[bit][0];
            const int c = cells[bit][1] < 0 ? columns_ + cells[bit][1] : cells[bit][1];
            module(r, c, codeword, bit + 1);
        }
    }
    void corner1(int cw) { corner({{-1, 0}, {-1, 1}, {-1, 2}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}, cw); }
    void corner2(int cw) { corner({{-3, 0}, {-2, 0}, {-1, 0}, {0, -4}, {0, -3}, {0, -2}, {0, -1}, {1, -1}}, cw); }
    void corner3(int cw) { corner({{-3, 0}, {-2, 0}, {-1, 0}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}, cw); }
    void corner4(int cw) { corner({{-1, 0}, {-1, -1}, {0, -3}, {0, -2}, {0, -1}, {1, -3}, {1, -2}, {1, -1}}, cw); }

    int rows_, columns_;
    std::vector<int> cells_;
};

}  // namespace

const std::vector<int>& placement(int rows, int columns) {
    thread_local struct {
        int rows = -1, columns = -1;
        std::vector<int> cells;
    } last;
    if (last.rows != rows || last.columns != columns) {
        last.cells = placer(rows, columns).run();
        last.rows = rows;
        last.columns = columns;
    }
    return last.cells;
}

}  // namespace ulvetraku::data_matrix
