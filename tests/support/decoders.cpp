#include "tests/support/decoders.h"

#include "platform/graphics/png_codec.h"
#include "tests/support/shell.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace test_support {

namespace {

// A PNG file in the temporary folder, removed when it goes out of scope.
class temporary_png {
public:
    explicit temporary_png(const lcl::TBitmap& bitmap) {
        char name[] = "/tmp/ulvetrak-decode-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) throw std::runtime_error("cannot create a temporary file");
        close(fd);
        path_ = name;
        std::ofstream(path_, std::ios::binary) << lcl::WritePng(bitmap);
    }
    ~temporary_png() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string without_final_newline(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

std::string zbar_read(const lcl::TBitmap& bitmap, std::string_view symbology, std::string_view setting) {
    const temporary_png file(bitmap);
    const std::string name(symbology);
    const std::string extra = setting.empty() ? std::string() : " -S" + name + "." + std::string(setting);
    return without_final_newline(
        output_of("zbarimg -q --raw -Sdisable -S" + name + ".enable" + extra + " " + file.path() + " 2>/dev/null"));
}

std::string zxing_read(const lcl::TBitmap& bitmap, std::string_view format) {
    const temporary_png file(bitmap);
    return output_of("ZXingReader -bytes -format " + std::string(format) + " " + file.path() + " 2>/dev/null");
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
