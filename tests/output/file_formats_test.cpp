// The table of output formats: every row's file read by a real program that
// knows the format (file, zbarimg, rsvg-convert, pdftoppm, Ghostscript), the
// extensions found in any case, transparency where a row allows it, and
// failures that name the file and leave none.
#include "output/file_formats.h"
#include "control/drawing.h"
#include "control/rendering.h"
#include "tests/output/renderers.h"
#include "tests/support/decoders.h"
#include "tests/support/png_reader.h"
#include "tests/support/shell.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace ulvetrak_output {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using ulvetraku::Ulvetrak;
using namespace ulvetrak_output::test;

constexpr const char* code = "FORMATS 1";

std::string without_final_newline(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// How a test reads each format: the type `file` names from the content, and
// the renderer that rasterises a vector file (none for raster files, which
// zbarimg reads itself).
struct reader {
    std::string_view format;
    const char* mime_type;
    const renderer* rasteriser;
};
const reader readers[] = {
    {"PNG", "image/png", nullptr},
    {"BMP", "image/bmp", nullptr},
    {"SVG", "image/svg+xml", &rsvg},
    {"PDF", "application/pdf", &pdftoppm},
    {"EPS", "application/postscript", &ghostscript},
};

const reader* reader_of(const file_format& format) {
    for (const reader& r : readers)
        if (r.format == format.name) return &r;
    return nullptr;
}

// Renderers that keep a transparent background as transparent pixels.
const renderer pdftocairo_transparent{vector_format::pdf, "pdftocairo -transp",
                                      "pdftocairo -r %d -png -transp -singlefile %i %o"};

void set_up(Ulvetrak& control) {
    control.kind = ulvetraku::ul_code128;
    control.code_set = 'B';
    control.code = code;
    control.margin_left = control.margin_right = 20;
}

using FileFormats = test_support::folder_test;

TEST_F(FileFormats, EveryFormatWritesAFileThatItsReadersRead) {
    // A control that records nothing is rendered with a recording for vector
    // files; one that records is written from its recording as it is. At 0
    // dpi vector pages are at 300 dpi.
    struct Case {
        const char* what;
        bool recording;
        int dpi;
    };
    const Case cases[] = {{"a control that records nothing, no resolution", false, 0},
                          {"a control recording its drawing, 150 dpi", true, 150}};
    for (const Case& c : cases) {
        for (const file_format& format : file_formats()) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::string(format.name));
            const reader* r = reader_of(format);
            ASSERT_NE(r, nullptr) << "the test has no reader for this format";
            ASSERT_EQ(r->rasteriser != nullptr, format.vector.has_value());
            if (r->rasteriser) {
                ASSERT_EQ(r->rasteriser->format, *format.vector);
            }
            Ulvetrak control(nullptr);
            set_up(control);
            if (c.recording) control.recording = std::make_unique<ulvetraku::drawing>();
            ulvetraku::render_symbol(control);
            const std::string path = (folder / ("file" + std::string(format.extension))).string();
            write_file(control, path, c.dpi);
            EXPECT_EQ(test_support::output_of("file --brief --mime-type " + path), std::string(r->mime_type) + "\n");
            if (!r->rasteriser) {
                EXPECT_EQ(without_final_newline(test_support::output_of("zbarimg -q --raw -Sdisable -Scode128.enable " +
                                                                        path + " 2>/dev/null")),
                          code);
                continue;
            }
            const auto drawn = rasterised(read_file(path), *r->rasteriser, c.dpi ? c.dpi : ulvetraku::default_dpi);
            // The page is the picture's size at the resolution; renderers may round a side up by a pixel.
            EXPECT_NEAR(drawn->Width(), control.Width(), 1);
            EXPECT_NEAR(drawn->Height(), control.Height(), 1);
            EXPECT_EQ(test_support::zbar_read(*drawn, "code128"), code);
        }
    }
}

TEST_F(FileFormats, FormatsThatAllowATransparentBackgroundKeepIt) {
    for (const file_format& format : file_formats()) {
        if (!format.transparent_background) continue;
        SCOPED_TRACE(format.name);
        Ulvetrak control(nullptr);
        set_up(control);
        control.transparent_background = true;
        ulvetraku::render_symbol(control);
        const std::string bytes = file_bytes(control, format, "file", 72);
        std::unique_ptr<lcl::TBitmap> picture;
        if (format.name == "PNG")
            picture = test_support::read_png(bytes);
        else if (format.vector == vector_format::svg)
            picture = rasterised(bytes, rsvg, 72);
        else if (format.vector == vector_format::pdf)
            picture = rasterised(bytes, pdftocairo_transparent, 72);
        else
            FAIL() << "the test has no reader of transparent pixels for this format";
        EXPECT_EQ(lcl::opacity(picture->pixel(0, 0)), 0);
        EXPECT_EQ(picture->pixel(20, 20), lcl::clBlack);  // the first bar, opaque
    }
}

TEST(FileFormat, TheExtensionNamesTheFormatInAnyCase) {
    struct Case {
        const char* path;
        std::optional<std::string_view> format;
    };
    const Case cases[] = {
        {"a.png", "PNG"},       {"A.PNG", "PNG"},         {"out/a.Bmp", "BMP"}, {"labels.svg/a.pdf", "PDF"},
        {"x.sVg", "SVG"},       {"x.EPS", "EPS"},         {".eps", "EPS"},      {"a.png.tmp", std::nullopt},
        {"apng", std::nullopt}, {"a.jpeg", std::nullopt}, {"-", std::nullopt},  {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const file_format* format = file_format_of(c.path);
        EXPECT_EQ(format ? std::optional(format->name) : std::nullopt, c.format) << c.path;
    }
    EXPECT_EQ(default_file_format().name, "PNG");
}

TEST_F(FileFormats, AFileThatCannotBeMadeIsNamedAndNoneIsLeft) {
    struct Case {
        const char* name;
        int width;  // of the picture; 0: none to write
        const char* reason;
    };
    const Case cases[] = {
        {"a.gif", 200, "no format has its extension; name a .png, .bmp, .svg, .pdf or .eps file"},
        {"empty.png", 0, "cannot write a PNG of 0 x 40 pixels: an image needs at least one pixel"},
        {"empty.svg", 0, "an empty page of 0 x 40"},
    };
    for (const Case& c : cases) {
        Ulvetrak control(nullptr);
        set_up(control);
        ulvetraku::render_at(control, c.width, 40);
        const std::string path = (folder / c.name).string();
        try {
            write_file(control, path);
            ADD_FAILURE() << c.name << " was written";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("cannot write '" + path + "': " + c.reason, 0), 0u) << e.what();
        }
        EXPECT_TRUE(fs::is_empty(folder)) << c.name;
    }
}

}  // namespace
}  // namespace ulvetrak_output
