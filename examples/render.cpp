// Ulvetrak in a program without windows: a control made in code, its
// properties set, rendered at the size of its symbol, written as a PNG file;
// its pixels read; an EAN-13 symbol as BMP bytes in memory; an encoder alone.
// Usage: render [FILE.png [FILE.bmp]]
#include <ulvetrak/control/rendering.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) try {
    const std::string png_file = argc > 1 ? argv[1] : "hello.png";
    const std::string bmp_file = argc > 2 ? argv[2] : "ean13.bmp";

    ulvetraku::Ulvetrak control(nullptr);  // no owner, no window
    control.kind = ulvetraku::ul_code128;
    control.code_set = 'B';
    control.code = "Hello, world";
    ulvetraku::render_symbol(control);  // the symbol's length, 80 pixels high
    ulvetraku::write_png(control, png_file);

    const lcl::TBitmap& picture = ulvetraku::picture_of(control);
    int dark = 0;
    for (int x = 0; x < picture.Width(); ++x) dark += picture.pixel(x, 10) == lcl::clBlack;
    std::cout << png_file << ": " << picture.Width() << " x " << picture.Height() << " pixels, " << dark
              << " dark in row 10\n";

    control.kind = ulvetraku::ul_jan13;
    control.code = "490123456789";
    control.base_size = 3;
    ulvetraku::render_at(control, 330, 120);
    const std::string bmp = ulvetraku::bmp_bytes(control);  // the file's bytes, in memory
    std::ofstream(bmp_file, std::ios::binary).write(bmp.data(), std::streamsize(bmp.size()));
    std::cout << bmp_file << ": " << bmp.size() << " bytes\n";

    std::cout << "EAN-13 pattern of 490123456789: " << ulvetraku::Ulvetrak::encode_jan13("490123456789") << '\n';
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "render: %s\n", e.what());
    return 1;
}
