#include "tests/support/decoders.h"

#include "platform/graphics/png_codec.h"
#include "tests/support/shell.h"
#include "tests/support/temporary_file.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace test_support {

namespace {

// The bitmap as a PNG file in the temporary folder, removed when it goes out of scope.
temporary_file png_file(const lcl::TBitmap& bitmap) {
    temporary_file file(".png");
    std::ofstream(file.path(), std::ios::binary) << lcl::WritePng(bitmap);
    return file;
}

std::string without_final_newline(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

std::string zbar_read(const lcl::TBitmap& bitmap, std::string_view symbology, std::string_view setting) {
    const temporary_file file = png_file(bitmap);
    const std::string name(symbology);
    const std::string extra = setting.empty() ? std::string() : " -S" + name + "." + std::string(setting);
    return without_final_newline(
        output_of("zbarimg -q --raw -Sdisable -S" + name + ".enable" + extra + " " + file.path() + " 2>/dev/null"));
}

std::string zbar_read_each(const lcl::TBitmap& bitmap, std::initializer_list<std::string_view> symbologies) {
    const temporary_file file = png_file(bitmap);
    std::string enabled;
    for (const std::string_view name : symbologies) enabled += " -S" + std::string(name) + ".enable";
    return without_final_newline(output_of("zbarimg -q --raw -Sdisable" + enabled + " " + file.path() + " 2>/dev/null"));
}

namespace {

// The bitmap as a binary grey map (PGM), the grey of each pixel its green sample.
temporary_file pgm_file(const lcl::TBitmap& bitmap) {
    temporary_file file(".pgm");
    std::ofstream out(file.path(), std::ios::binary);
    out << "P5 " << bitmap.Width() << ' ' << bitmap.Height() << " 255\n";
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) out.put(char(lcl::Green(bitmap.pixel(x, y))));
    return file;
}

}  // namespace

std::string zxing_read_with_addons(const lcl::TBitmap& bitmap, std::string_view format) {
    const temporary_file file = pgm_file(bitmap);
    return without_final_newline(output_of(std::string("/usr/bin/python3 ") + ZXING_ADDON_SCRIPT + " " + file.path() +
                                           " " + std::string(format) + " 2>/dev/null"));
}

std::string zxing_read(const lcl::TBitmap& bitmap, std::string_view format) {
    const temporary_file file = png_file(bitmap);
    return output_of("ZXingReader -bytes -format " + std::string(format) + " " + file.path() + " 2>/dev/null");
}

std::string zxing_identifier(const lcl::TBitmap& bitmap, std::string_view format) {
    const temporary_file file = png_file(bitmap);
    const std::string report = output_of("ZXingReader -format " + std::string(format) + " " + file.path() + " 2>/dev/null");
    constexpr std::string_view label = "Identifier:";
    const std::size_t at = report.find(label);
    if (at == std::string::npos) return {};
    const std::size_t start = report.find_first_not_of(' ', at + label.size());
    return report.substr(start, report.find('\n', start) - start);
}

zxing_text zxing_read_text(const lcl::TBitmap& bitmap, std::string_view format) {
    const temporary_file file = png_file(bitmap);
    const std::string report = "\n" + output_of("ZXingReader -format " + std::string(format) + " " + file.path() + " 2>/dev/null");
    // Lines such as `Text:       "Hello"` and `EC Level:   M`.
    const auto field = [&report](std::string_view name) {
        const std::size_t at = report.find("\n" + std::string(name) + ":");
        if (at == std::string::npos) return std::string();
        const std::size_t start = report.find_first_not_of(' ', at + name.size() + 2);
        return report.substr(start, report.find('\n', start) - start);
    };
    std::string text = field("Text");
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return {text, field("EC Level")};
}

std::unique_ptr<lcl::TBitmap> with_border(const lcl::TBitmap& bitmap, int border) {
    auto framed = std::make_unique<lcl::TBitmap>();
    framed->SetSize(bitmap.Width() + 2 * border, bitmap.Height() + 2 * border);
    for (int y = 0; y < framed->Height(); ++y)
        for (int x = 0; x < framed->Width(); ++x) {
            const bool inside = x >= border && y >= border && x < border + bitmap.Width() && y < border + bitmap.Height();
            framed->set_pixel(x, y, inside ? bitmap.pixel(x - border, y - border) : lcl::clWhite);
        }
    return framed;
}

}  // namespace test_support
