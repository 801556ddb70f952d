#include "control/ulvetraku.h"
#include "tests/control/control_fixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace ulvetraku {
namespace {

using control_test::row_of;

struct Case {
    const char* name;
    std::string pattern;
    std::int32_t base_size, margin_left;
    int width;
    std::string dark_row;  // the expected row y = 2 of the working bitmap
    std::int32_t cur_x;
};

std::string columns(int width, std::initializer_list<std::pair<int, int>> dark) {
    std::string row(std::size_t(width), '0');
    for (const auto& [from, to] : dark)
        for (int x = from; x < to; ++x) row[std::size_t(x)] = '1';
    return row;
}

TEST(ModulePainter, PaintsBaseSizeColumnsPerModuleAndLeavesCurXRightOfTheSymbol) {
    const Case cases[] = {
        {"1011 at base size 2", "1011", 2, 10, 30, columns(30, {{10, 12}, {14, 18}}), 18},
        {"1011 at base size 1", "1011", 1, 10, 30, columns(30, {{10, 11}, {12, 14}}), 14},
        {"only 1 is dark", "1x0 1", 1, 0, 8, columns(8, {{0, 1}, {4, 5}}), 5},
        {"95 modules end at 200", std::string(95, '0'), 2, 10, 30, columns(30, {}), 200},
        {"empty pattern", "", 2, 10, 30, columns(30, {}), 10},
        {"base size 0 draws nothing", "1111", 0, 10, 30, columns(30, {}), 10},
        {"negative base size", "1111", -3, 10, 30, columns(30, {}), 10},
        {"columns left of the bitmap", "1111", 2, -3, 10, columns(10, {{0, 5}}), 5},
        {"columns right of the bitmap", "0111", 4, 0, 10, columns(10, {{4, 10}}), 16},
        // The second module starts past the 32-bit limit and wraps round to
        // cover columns 0 to 7 only.
        {"wrap-around", "01", INT32_MAX, 10, 20, columns(20, {{0, 8}}), 8},
        {"every column twice over", "101", INT32_MAX, 0, 20, columns(20, {{0, 20}}), INT32_MAX - 2},
    };
    for (const Case& c : cases) {
        Ulvetrak control(nullptr);
        control_test::white_work_bitmap(control, c.width, 120);
        control.base_size = c.base_size;
        control.margin_left = c.margin_left;
        control.paint_modules(c.pattern);
        EXPECT_EQ(row_of(*control.work_bitmap, 2), c.dark_row) << c.name;
        EXPECT_EQ(control.cur_x, c.cur_x) << c.name;
    }
}

TEST(ModulePainter, BarsRunFromMarginTopToHeightLessBothMargins) {
    struct Height {
        const char* name;
        int height;
        std::int32_t margin_top, margin_bottom;
        int first_dark, end_dark;  // dark rows [first_dark, end_dark)
    };
    const Height cases[] = {
        {"defaults: rows 2 to 115", 120, 2, 2, 2, 116},
        {"bottom above top: from top upward, bottom left out", 10, 6, 2, 3, 7},
        {"bottom equal to top: nothing", 10, 4, 2, 0, 0},
        {"margins at the 32-bit limits", 10, INT32_MAX, INT32_MIN, 0, 0},
    };
    for (const Height& c : cases) {
        Ulvetrak control(nullptr);
        control_test::white_work_bitmap(control, 4, c.height);
        control.margin_left = 1;
        control.base_size = 1;
        control.margin_top = c.margin_top;
        control.margin_bottom = c.margin_bottom;
        control.paint_modules("1");
        for (int y = 0; y < c.height; ++y)
            EXPECT_EQ(row_of(*control.work_bitmap, y), y >= c.first_dark && y < c.end_dark ? "0100" : "0000")
                << c.name << " row " << y;
    }
}

}  // namespace
}  // namespace ulvetraku
