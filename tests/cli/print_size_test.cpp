#include "tests/cli/cli_fixture.h"

#include "control/lengths.h"
#include "control/quiet_zones.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ulvetrak_cli {
namespace {

using cli_fixture::read_bmp;
using cli_fixture::read_file;
using cli_fixture::result;
using cli_fixture::ulvetrak;

// The data of the first chunk of that type in a PNG file; empty when there is none.
std::string png_chunk(const std::string& png, std::string_view type) {
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::size_t size = std::size_t(std::uint8_t(png[at])) << 24 |
                                 std::size_t(std::uint8_t(png[at + 1])) << 16 |
                                 std::size_t(std::uint8_t(png[at + 2])) << 8 | std::size_t(std::uint8_t(png[at + 3]));
        if (png.compare(at + 4, 4, type) == 0) return png.substr(at + 8, size);
        at += 12 + size;
    }
    return {};
}

std::uint32_t be32(const std::string& data, std::size_t at) {
    return std::uint32_t(std::uint8_t(data[at])) << 24 | std::uint32_t(std::uint8_t(data[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(data[at + 2])) << 8 | std::uint32_t(std::uint8_t(data[at + 3]));
}

std::uint32_t le32(const std::string& data, std::size_t at) {
    return std::uint32_t(std::uint8_t(data[at])) | std::uint32_t(std::uint8_t(data[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(data[at + 2])) << 16 | std::uint32_t(std::uint8_t(data[at + 3])) << 24;
}

// The first and one past the last column of row y darker than mid-grey; {-1, -1} when none is.
std::pair<int, int> dark_extent(const lcl::TBitmap& bitmap, int y) {
    int first = -1, last = -2;
    for (int x = 0; x < bitmap.Width(); ++x)
        if (lcl::Red(bitmap.pixel(x, y)) < 128) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last + 1};
}

TEST(Lengths, ReadUnitsAndRefuseTheRest) {
    struct Case {
        std::string text;
        bool valid;
        double pixels_at_600;
    };
    const Case cases[] = {
        {"0.33mm", true, 0.33 / 25.4 * 600},
        {"13mil", true, 7.8},
        {"0.013in", true, 7.8},
        {"4", true, 4},
        {"2.5px", true, 2.5},
        {"0mm", false, 0},
        {"-1mm", false, 0},
        {"mm", false, 0},
        {"1cm", false, 0},
        {"1e3mm", false, 0},
        {"nanmm", false, 0},
        {" 1mm", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        const auto l = ulvetraku::parse_length(c.text);
        ASSERT_EQ(l.has_value(), c.valid) << c.text;
        if (l) {
            EXPECT_NEAR(ulvetraku::pixels_of(*l, 600), c.pixels_at_600, 1e-9) << c.text;
        }
    }
    EXPECT_EQ(ulvetraku::whole_pixels({0.01, ulvetraku::length_unit::millimetres}, 96), 1);
    EXPECT_EQ(ulvetraku::whole_pixels({1e30, ulvetraku::length_unit::inches}, 600), INT32_MAX);
}

TEST(PrintSize, XDimAt600DpiGivesEightPixelModulesAndAPhysChunkOf600Dpi) {
    const result r = ulvetrak({"--kind", "jan13", "--code", "490123456789", "--x-dim", "0.33mm", "--dpi", "600",
                               "--no-ocr", "--margin-left", "0", "--margin-right", "0", "-o", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "ulvetrak: --x-dim: 0.330 mm asked, modules of 8 dots at 600 dpi: X-dimension 0.339 mm (103%)");
    EXPECT_EQ(be32(png_chunk(r.out, "IHDR"), 0), 95u * 8);
    const std::string phys = png_chunk(r.out, "pHYs");
    ASSERT_EQ(phys.size(), 9u);
    EXPECT_EQ(be32(phys, 0), 23622u);  // 600 dpi in pixels per metre
    EXPECT_EQ(be32(phys, 4), 23622u);
    EXPECT_EQ(phys[8], 1);  // the unit is the metre
}

TEST(PrintSize, FilesCarryTheResolutionOnlyWhenDpiIsGiven) {
    EXPECT_EQ(png_chunk(ulvetrak({"-o", "-"}).out, "pHYs"), "");
    const std::string path = testing::TempDir() + "ulvetrak-dpi.bmp";
    for (const auto& [args, per_metre] : std::vector<std::pair<std::vector<std::string>, std::uint32_t>>{
             {{"-o", path}, 3780}, {{"--dpi", "300", "-o", path}, 11811}}) {
        ASSERT_EQ(ulvetrak(args).status, 0);
        const std::string bmp = read_file(path);
        EXPECT_EQ(le32(bmp, 38), per_metre);
        EXPECT_EQ(le32(bmp, 42), per_metre);
    }
    std::remove(path.c_str());
}

// With --dpi the note is always given (gs1_print_size_test.cpp); without it,
// where rounding misses by more than 5%.
TEST(PrintSize, XDimSaysWhatItGaveAtDpiOrWhenRoundingMissesByMoreThanFivePercent) {
    struct Case {
        std::vector<std::string> args;
        std::string said;  // empty: nothing said
    };
    const Case cases[] = {
        {{"--x-dim", "0.2mm", "--dpi", "96"}, "0.200 mm asked, modules of 1 dot at 96 dpi: X-dimension 0.265 mm\n"},
        {{"--x-dim", "0.3mm", "--dpi", "100"}, "0.300 mm asked, modules of 1 dot at 100 dpi: X-dimension 0.254 mm\n"},
        {{"--x-dim", "0.2mm"}, "2.36 pixels at 300 dpi asked, modules of 2 pixels given: an X-dimension of 0.169 mm"},
        {{"--x-dim", "13mil"}, ""},  // 3.90 pixels at 300 dpi round to 4, within 5%
        {{"--x-dim", "0.013in", "--dpi", "600"}, "modules of 8 dots at 600 dpi: X-dimension 0.339 mm\n"},
        {{"--x-dim", "3"}, ""},  // pixels are what they are
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", "-"});
        const result r = ulvetrak(args);
        ASSERT_EQ(r.status, 0) << r.err;
        if (c.said.empty()) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        }
    }
}

TEST(PrintSize, RefusesResolutionsAndLengthsItCannotUse) {
    const std::vector<std::string> cases[] = {
        {"--dpi", "0"},        {"--dpi", "-300"}, {"--dpi", "1000001"},      {"--dpi", "3e2"},
        {"--x-dim", "0.33cm"}, {"--x-dim", "0"},  {"--bar-height", "-15mm"}, {"--bar-height", "tall"},
    };
    for (const auto& args : cases) {
        std::vector<std::string> full = args;
        full.insert(full.end(), {"-o", "-"});
        const result r = ulvetrak(full);
        EXPECT_EQ(r.status, 2) << args[0] << " " << args[1];
        EXPECT_NE(r.err.find(args[0] + ": '" + args[1] + "'"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(PrintSize, BarHeightIsTheBarsLengthDownToTheTextOrTheirEnd) {
    const std::string path = testing::TempDir() + "ulvetrak-bars.bmp";
    for (const std::string ocr : {"--ocr", "--no-ocr"}) {
        for (const std::string rotate : {"0", "90"}) {
            const result r = ulvetrak({"--bar-height", "10mm", "--dpi", "254", ocr, "--rotate", rotate, "-o", path});
            ASSERT_EQ(r.status, 0) << r.err;
            const auto bitmap = read_bmp(path);
            // The length of the first bar over the text band (which starts at x = 20), along the bars.
            const auto along = [&](int x, int y) {
                return rotate == "0" ? bitmap->pixel(x, y) : bitmap->pixel(bitmap->Width() - 1 - y, x);
            };
            int x = 20;
            while (lcl::Red(along(x, 2)) != 0) ++x;
            int length = 0;
            for (int y = 0; y < (rotate == "0" ? bitmap->Height() : bitmap->Width()); ++y)
                length += lcl::Red(along(x, y)) == 0;
            EXPECT_EQ(length, 100) << ocr << " " << rotate;  // 10 mm at 254 dpi
        }
    }
    std::remove(path.c_str());
}

TEST(PrintSize, APictureTooLargeNamesTheLengthsThatGaveIt) {
    const result r = ulvetrak({"--bar-height", "100000mm", "-o", "-"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("x 1181123 pixels (as width the symbol's length from --base-size, --nw-ratio, the margins and "
                         "--code, across the bars --bar-height) is too large"),
              std::string::npos)
        << r.err;
}

TEST(PrintSize, QuietZonesAreTheStandardsModulesTimesBaseSize) {
    struct Case {
        std::string kind, code;
        int left, right;  // modules
    };
    const Case cases[] = {
        {"jan13", "490123456789", 11, 7}, {"jan8", "4901234", 7, 7},   {"upc_a", "01234567890", 9, 9},
        {"upc_e", "0123456", 9, 7},       {"code39", "AB12", 10, 10},  {"2of5std", "1234", 10, 10},
        {"2of5itf", "123456", 10, 10},    {"codabar", "1234", 10, 10}, {"code128", "ABC", 10, 10},
        {"code93", "AB", 10, 10},         {"code39ext", "ab", 10, 10}, {"msi", "1234", 12, 12},
        {"gs1_128", "(01)09506000134352", 10, 10},
    };
    const std::string path = testing::TempDir() + "ulvetrak-quiet.bmp";
    for (const Case& c : cases) {
        for (const std::string base : {"1", "3"}) {
            const result r = ulvetrak({"--kind", c.kind, "--code", c.code, "--base-size", base, "--quiet-zones",
                                       "--margin-left", "99", "--margin-right", "99", "-o", path});
            ASSERT_EQ(r.status, 0) << r.err;
            const auto bitmap = read_bmp(path);
            const auto [first, end] = dark_extent(*bitmap, 10);
            EXPECT_EQ(first, c.left * std::stoi(base)) << c.kind << " " << base;
            EXPECT_EQ(bitmap->Width() - end, c.right * std::stoi(base)) << c.kind << " " << base;
        }
    }
    EXPECT_EQ(ulvetraku::standard_quiet_zone(ulvetraku::bar_kind(ulvetraku::bar_kind_count)).left, 0);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace ulvetrak_cli
