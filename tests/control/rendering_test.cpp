// The control without windows: rendering at a size, the symbol's size, and
// the picture as bytes and files, read back by the BMP reader and zbar.
#include "control/rendering.h"
#include "platform/graphics/bmp_codec.h"
#include "platform/graphics/errors.h"
#include "tests/support/bitmaps.h"
#include "tests/support/decoders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ulvetraku {
namespace {

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RenderingFiles : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("ulvetrak_rendering_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST(Rendering, RenderAtRendersTheCurrentPropertiesAlsoAtAnUnchangedSize) {
    Ulvetrak control(nullptr);
    render_at(control, 300, 80);
    control.code = "CHANGED";
    const lcl::TBitmap& picture = render_at(control, 300, 80);
    EXPECT_EQ(&picture, control.Picture().Graphic());
    Ulvetrak fresh(nullptr);
    fresh.code = "CHANGED";
    EXPECT_TRUE(test_support::same_pixels(picture, render_at(fresh, 300, 80)));
}

TEST(Rendering, SymbolSizeRunsFromMarginToMarginAlongTheBars) {
    struct Case {
        deg_kind rotate;
        bool sideways;
    };
    const Case cases[] = {{deg0, false}, {deg90, true}, {deg180, false}, {deg270, true}, {deg_kind(7), true}};
    for (const Case& c : cases) {
        Ulvetrak control(nullptr);
        control.rotate = c.rotate;
        control.margin_right = 25;
        control.draw_barcode();
        const int along = control.cur_x + 25;
        EXPECT_EQ(symbol_size(control, 60), c.sideways ? (picture_size{60, along}) : (picture_size{along, 60}))
            << c.rotate;
    }
}

TEST(Rendering, SymbolSizeIsAtLeastOnePixelAndAtMostTheLargestInteger) {
    Ulvetrak control(nullptr);
    control.code = "";  // start, check and stop: 35 modules, 70 columns
    control.margin_left = INT32_MAX - 100;
    control.margin_right = 100;
    EXPECT_EQ(symbol_size(control).width, INT32_MAX);
    control.margin_left = 0;
    control.margin_right = -500;
    EXPECT_EQ(symbol_size(control).width, 1);
}

TEST(Rendering, RenderSymbolShowsTheWholeSymbol) {
    Ulvetrak control(nullptr);
    control.code_set = 'B';
    control.code = "Whole symbol";
    control.rotate = deg270;
    const lcl::TBitmap& picture = render_symbol(control);
    EXPECT_EQ(picture.Width(), 80);
    EXPECT_EQ(test_support::zbar_read(*test_support::with_border(picture, 10), "code128"), "Whole symbol");
}

TEST_F(RenderingFiles, WritesThePictureAsPngAndBmpFiles) {
    Ulvetrak control(nullptr);
    render_symbol(control);
    write_png(control, (folder / "a.png").string());
    write_bmp(control, (folder / "a.bmp").string());
    EXPECT_EQ(file_bytes(folder / "a.png"), png_bytes(control));
    const std::string bmp = file_bytes(folder / "a.bmp");
    EXPECT_EQ(bmp, bmp_bytes(control));
    lcl::TBitmap read;
    lcl::ReadBmp(bmp, read);
    EXPECT_TRUE(test_support::same_pixels(read, picture_of(control)));
}

TEST_F(RenderingFiles, AFileThatCannotBeWrittenIsReportedByName) {
    Ulvetrak control(nullptr);
    const std::string paths[] = {(folder / "missing" / "a.png").string(), folder.string(), "/dev/full"};
    for (const std::string& path : paths) {
        try {
            write_png(control, path);
            ADD_FAILURE() << path << " was written";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("'" + path + "'"), std::string::npos) << e.what();
        }
    }
}

TEST(Rendering, AnEmptyPictureHasNoPngButAnEmptyBmp) {
    Ulvetrak control(nullptr);
    render_at(control, 0, 40);
    EXPECT_THROW(png_bytes(control), lcl::EInvalidGraphic);
    lcl::TBitmap read;
    lcl::ReadBmp(bmp_bytes(control), read);
    EXPECT_TRUE(read.Empty());
}

}  // namespace
}  // namespace ulvetraku
