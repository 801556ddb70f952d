// QR Code and Data Matrix against the peers in the same run: encoding 100
// bytes and drawing the symbol at 2 pixels per module into a buffer ready to
// use, ours (the control's render, of one code again and again and of two
// codes in turn) and libqrencode, libdmtx and libzint's; and
// the symbol sizes each chooses for a table of mixed data. One
// "ratio <name> <value>" line per comparison and one "size <name> ..." line
// per data after the table: modules on a side, ours/libzint's, for QR Code
// at each level and for Data Matrix, "larger" where ours is.
#include "bench/matrix_bench.h"

#include "control/rendering.h"
#include "symbologies/data_matrix.h"
#include "symbologies/qr_code.h"

#include <benchmark/benchmark.h>
#include <dmtx.h>
#include <qrencode.h>
#include <zint.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// 100 bytes of a URL, as labels carry them.
const std::string hundred = "https://example.com/products/item?id=0123456789&lot=ABCDEF&expiry=2031-12-31&serial=X9Y8Z7W6V5U4T3";

void ours(benchmark::State& state, ulvetraku::bar_kind kind) {
    ulvetraku::Ulvetrak control(nullptr);
    control.kind = kind;
    control.code = hundred;
    for (auto _ : state) {
        const lcl::TBitmap& picture = ulvetraku::render_symbol(control);
        benchmark::DoNotOptimize(picture.row(0));
    }
}

// The same with two codes in turn, so that the control's last symbol never
// serves the next render and each one encodes its code.
void ours_each_encoded(benchmark::State& state, ulvetraku::bar_kind kind) {
    ulvetraku::Ulvetrak control(nullptr);
    control.kind = kind;
    const std::string codes[2] = {hundred, hundred.substr(0, hundred.size() - 1) + "2"};
    std::size_t turn = 0;
    for (auto _ : state) {
        control.code = codes[turn++ % 2];
        const lcl::TBitmap& picture = ulvetraku::render_symbol(control);
        benchmark::DoNotOptimize(picture.row(0));
    }
}

// The modules into a grey buffer of 2 x 2 pixels each, as a program would use them.
void draw_modules(const unsigned char* modules, int width, std::vector<unsigned char>& pixels) {
    pixels.assign(std::size_t(width * 2) * std::size_t(width * 2), 255);
    for (int y = 0; y < width * 2; ++y)
        for (int x = 0; x < width * 2; ++x)
            if (modules[(y / 2) * width + x / 2] & 1) pixels[std::size_t(y * width * 2 + x)] = 0;
}

void libqrencode(benchmark::State& state) {
    std::vector<unsigned char> pixels;
    for (auto _ : state) {
        QRcode* code = QRcode_encodeString(hundred.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
        draw_modules(code->data, code->width, pixels);
        benchmark::DoNotOptimize(pixels.data());
        QRcode_free(code);
    }
}

void libdmtx(benchmark::State& state) {
    for (auto _ : state) {
        DmtxEncode* encode = dmtxEncodeCreate();
        dmtxEncodeSetProp(encode, DmtxPropModuleSize, 2);
        dmtxEncodeSetProp(encode, DmtxPropMarginSize, 2);
        std::string data = hundred;
        dmtxEncodeDataMatrix(encode, int(data.size()), reinterpret_cast<unsigned char*>(data.data()));
        benchmark::DoNotOptimize(encode->image->pxl);
        dmtxEncodeDestroy(&encode);
    }
}

// The rows of libzint's symbol: QR Code at `level` (1-4: L, M, Q, H), Data Matrix square.
int zint_rows(int symbology, const std::string& data, int level) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->option_1 = symbology == BARCODE_QRCODE ? level : 0;
    symbol->option_3 = symbology == BARCODE_DATAMATRIX ? DM_SQUARE : 0;
    symbol->input_mode = UNICODE_MODE;
    ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    const int rows = symbol->rows;
    ZBarcode_Delete(symbol);
    return rows;
}

void libzint(benchmark::State& state, int symbology, int option_1) {
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = symbology;
        symbol->option_1 = option_1;
        symbol->scale = 1;
        ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(hundred.data()), int(hundred.size()), 0);
        benchmark::DoNotOptimize(symbol->bitmap);
        ZBarcode_Delete(symbol);
    }
}

}  // namespace

void register_matrix_benchmarks() {
    benchmark::RegisterBenchmark("matrix/ours/qr_100", [](benchmark::State& s) { ours(s, ulvetraku::ul_qr); });
    benchmark::RegisterBenchmark("matrix/ours/qr_100_each_encoded",
                                 [](benchmark::State& s) { ours_each_encoded(s, ulvetraku::ul_qr); });
    benchmark::RegisterBenchmark("matrix/libqrencode/qr_100", libqrencode);
    benchmark::RegisterBenchmark("matrix/libzint/qr_100", [](benchmark::State& s) { libzint(s, BARCODE_QRCODE, 2); });
    benchmark::RegisterBenchmark("matrix/ours/dm_100", [](benchmark::State& s) { ours(s, ulvetraku::ul_datamatrix); });
    benchmark::RegisterBenchmark("matrix/ours/dm_100_each_encoded",
                                 [](benchmark::State& s) { ours_each_encoded(s, ulvetraku::ul_datamatrix); });
    benchmark::RegisterBenchmark("matrix/libdmtx/dm_100", libdmtx);
    benchmark::RegisterBenchmark("matrix/libzint/dm_100", [](benchmark::State& s) { libzint(s, BARCODE_DATAMATRIX, 0); });
}

void print_matrix_comparisons(const std::map<std::string, double>& t) {
    const auto ratio = [&t](const char* name, const std::string& a, const std::string& b, const std::string& c) {
        if (t.count(a) && t.count(b) && t.count(c))
            std::printf("ratio %s %.2f\n", name, t.at(a) / std::min(t.at(b), t.at(c)));
    };
    ratio("qr_100_vs_faster_peer", "matrix/ours/qr_100", "matrix/libqrencode/qr_100", "matrix/libzint/qr_100");
    ratio("dm_100_vs_faster_peer", "matrix/ours/dm_100", "matrix/libdmtx/dm_100", "matrix/libzint/dm_100");
    ratio("qr_100_each_encoded_vs_faster_peer", "matrix/ours/qr_100_each_encoded", "matrix/libqrencode/qr_100",
          "matrix/libzint/qr_100");
    ratio("dm_100_each_encoded_vs_faster_peer", "matrix/ours/dm_100_each_encoded", "matrix/libdmtx/dm_100",
          "matrix/libzint/dm_100");
    // Mixed data: the modules on a side each chooses (QR Code at each level; square Data Matrix).
    const std::string table[] = {"12345678901234567890", "HELLO WORLD 123", hundred, "abc123DEF456ghi789",
                                 std::string(500, '7') + "ABCDEFGH" + std::string(300, 'x'), "Grüße aus Köln", "Köln",
                                 "Straße", "£100", "日本語のテキスト", "東京都千代田区丸の内1-9-1", "Ελληνικά", "Привет, мир!",
                                 "مرحبا بالعالم", "€100", "hello world", std::string(300, '5'), std::string(100, 'a'),
                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
    constexpr std::string_view levels = "LMQH";
    for (const std::string& data : table) {
        std::string line = "size " + std::to_string(data.size()) + "_bytes qr";
        for (int level = 0; level < 4; ++level) {
            ulvetraku::symbol_options options;
            options.ecc = ulvetraku::ecc_kind(level);
            const int ours = ulvetraku::qr::size_of(ulvetraku::qr::plan_symbol(data, options).version);
            const int zint = zint_rows(BARCODE_QRCODE, data, level + 1);
            line += " " + std::string(1, levels[std::size_t(level)]) + " " + std::to_string(ours) + "/" + std::to_string(zint) +
                    (ours > zint ? " larger" : "");
        }
        const ulvetraku::data_matrix::plan dm = ulvetraku::data_matrix::plan_symbol(data, {});
        const int ours = dm.size ? dm.size->rows : 0, zint = zint_rows(BARCODE_DATAMATRIX, data, 0);
        line += " dm " + std::to_string(ours) + "/" + std::to_string(zint) + (ours > zint ? " larger" : "");
        std::printf("%s\n", line.c_str());
    }
}
