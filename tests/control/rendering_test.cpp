// The control without windows: rendering at a size, the symbol's size, and
// the picture as bytes and files, read back by the BMP reader and zbar; files
// replaced whole or left as they were.
#include "control/rendering.h"
#include "platform/graphics/bmp_codec.h"
#include "platform/graphics/errors.h"
#include "tests/support/bitmaps.h"
#include "tests/support/decoders.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ulvetraku {
namespace {

namespace fs = std::filesystem;
using test_support::names_in;
using test_support::read_file;

using RenderingFiles = test_support::folder_test;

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

// A control made without its first render draws, once sized, what a control
// made the usual way draws; a kind outside the enumeration, which paints
// nothing, spreads its text band up to where the first render left cur_x.
TEST(Rendering, AControlWithoutItsFirstRenderDrawsAsAUsualOne) {
    struct Case {
        const char* name;
        void (*set)(Ulvetrak&);
    };
    const Case cases[] = {
        {"defaults", [](Ulvetrak&) {}},
        {"EAN-13 with an add-on", [](Ulvetrak& u) { u.kind = ul_jan13; u.code = "978123456789"; u.addon = "12"; }},
        {"kind outside the enumeration", [](Ulvetrak& u) { u.kind = bar_kind(99); u.code = "ABCDEFGH"; }},
    };
    for (const Case& c : cases) {
        Ulvetrak usual(nullptr), deferred(nullptr, first_render_deferred{});
        EXPECT_EQ(deferred.cur_x, usual.cur_x) << c.name;
        c.set(usual);
        c.set(deferred);
        const lcl::TBitmap& expected = render_at(usual, 400, 80);
        EXPECT_TRUE(test_support::same_pixels(render_at(deferred, 400, 80), expected)) << c.name;
        EXPECT_EQ(deferred.cur_x, usual.cur_x) << c.name;
    }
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

TEST(Rendering, SymbolSizeIsAtLeastOnePixelAndALongerSymbolThanAPictureIsRefused) {
    Ulvetrak control(nullptr);
    control.code = "";  // start, check and stop: 35 modules, 70 columns
    control.margin_left = INT32_MAX - 100;
    control.margin_right = 100;
    EXPECT_EQ(symbol_length(control), std::int64_t(INT32_MAX) + 70);
    try {
        symbol_size(control);
        ADD_FAILURE() << "no error";
    } catch (const lcl::EOutOfResources& e) {
        EXPECT_STREQ(e.what(), "the symbol is 2147483717 pixels long; a picture holds at most 16777216 pixels on a side");
    }
    control.margin_left = 0;
    control.base_size = INT32_MAX;
    control.code = std::string(100, '1');
    control.code_set = 'C';
    EXPECT_GT(symbol_length(control), std::int64_t(INT32_MAX) * 500);
    control.base_size = 2;
    control.code = "";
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
    EXPECT_EQ(read_file(folder / "a.png"), png_bytes(control));
    const std::string bmp = read_file(folder / "a.bmp");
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

TEST_F(RenderingFiles, WritePngReplacesAFileWholeAndKeepsItsMode) {
    // The old file, still open, keeps the old bytes: the new file took the
    // name, nothing was written over the old one (as writing in place would).
    using p = fs::perms;
    const p modes[] = {p::owner_read | p::owner_write, p::owner_read | p::owner_write | p::group_read,
                       p::owner_all | p::group_read | p::group_exec | p::others_read | p::others_exec};
    Ulvetrak control(nullptr);
    render_symbol(control);
    const fs::path path = folder / "a.png";
    for (const p mode : modes) {
        std::ofstream(path) << "old";
        fs::permissions(path, mode);
        std::ifstream old_file(path, std::ios::binary);
        write_png(control, path.string());
        EXPECT_EQ(read_file(path), png_bytes(control));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old_file), std::istreambuf_iterator<char>()), "old");
        EXPECT_EQ(fs::status(path).permissions(), mode);
        EXPECT_EQ(names_in(folder), (std::vector<std::string>{"a.png"}));
        fs::remove(path);
    }
}

TEST_F(RenderingFiles, WriteBmpThroughALinkReplacesTheFileItLeadsTo) {
    Ulvetrak control(nullptr);
    render_symbol(control);
    std::ofstream(folder / "file.bmp") << "old";
    fs::create_symlink("file.bmp", folder / "link.bmp");
    write_bmp(control, (folder / "link.bmp").string());
    EXPECT_TRUE(fs::is_symlink(folder / "link.bmp"));
    EXPECT_EQ(read_file(folder / "file.bmp"), bmp_bytes(control));
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"file.bmp", "link.bmp"}));
}

TEST_F(RenderingFiles, AFailedWriteLeavesTheFileThatWasThereAsItWas) {
    struct Case {
        const char* what;
        const char* name;
        std::function<void(const fs::path&)> make_old;  // what is there before the write
        rlim_t size_limit;                              // for the writes; 0: none
        const char* reason;
    };
    const Case cases[] = {
        {"a file, the new one larger than the file size limit", "a.png",
         [](const fs::path& old) { std::ofstream(old) << "old"; }, 64, "File too large"},
        {"a directory", "a.png", [](const fs::path& old) { fs::create_directories(old / "inside"); }, 0,
         "Is a directory"},
    };
    Ulvetrak control(nullptr);
    render_symbol(control);
    for (const Case& c : cases) {
        const fs::path path = folder / c.name;
        c.make_old(path);
        const std::string before = fs::is_directory(path) ? "" : read_file(path);
        try {
            const auto limit = c.size_limit ? std::make_unique<test_support::file_size_limit>(c.size_limit) : nullptr;
            write_png(control, path.string());
            ADD_FAILURE() << c.what << ": written";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "cannot write '" + path.string() + "': " + c.reason) << c.what;
        }
        EXPECT_EQ(names_in(folder), std::vector<std::string>{c.name}) << c.what;
        if (fs::is_directory(path))
            EXPECT_TRUE(fs::exists(path / "inside")) << c.what;
        else
            EXPECT_EQ(read_file(path), before) << c.what;
        fs::remove_all(path);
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
