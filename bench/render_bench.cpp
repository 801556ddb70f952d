// Render benchmarks. A render is timed to a picture ready to use: the control
// draws, then every pixel of its picture is read once, as a program that
// shows or saves it must (rows kept as one pattern are written by whoever
// reads them first). Each render is compared, in this one run, with the floor
// for the same pixels (whiten the working bitmap, copy it, and turn it into a
// second bitmap, each the fastest way the platform layer can) and with
// libzint drawing the same symbol into its buffer, whose pixels are read
// once too. After the table, one "ratio <name> <value>" line per comparison,
// and the page faults of a large render repeated.
#include "bench/matrix_bench.h"
#include "control/ulvetraku.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/pixel_copy.h"
#include "symbologies/gs1/validator.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zint.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <map>
#include <memory>
#include <string>
#include <utility>

// Every allocation of the program is counted, so that a benchmark can report its allocations per render.
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using ulvetraku::bar_kind;
using ulvetraku::deg_kind;
using ulvetraku::Ulvetrak;

// A symbol for each symbology at its usual size, and the same symbol for
// libzint: a row is the name, the control's kind, code and add-on, then
// libzint's symbology, input (the EAN and UPC codes without their check
// digit, which libzint adds; Codabar with its start and stop characters; an
// add-on after "+"), option_2 (MSI's modulo-10 check digit, as the control's
// default), and our wide elements' ratio where libzint's is 2 (so that both
// draw the same bars).
struct symbol_case {
    std::string name;
    bar_kind kind;
    std::string code, addon;
    int zint_symbology;
    std::string zint_code;
    int zint_option_2 = 0;
    std::int32_t nw_ratio = 3;  // ours, as wide as libzint's wide elements (2 for its Code 39, Codabar and MSI)
};

const symbol_case symbol_cases[] = {
    {"ul_jan13", ulvetraku::ul_jan13, "490123456789", "", BARCODE_EANX, "490123456789"},
    {"ul_jan8", ulvetraku::ul_jan8, "4901234", "", BARCODE_EANX, "4901234"},
    {"ul_upc_a", ulvetraku::ul_upc_a, "01234567890", "", BARCODE_UPCA, "01234567890"},
    {"ul_upc_e", ulvetraku::ul_upc_e, "0123456", "", BARCODE_UPCE, "0123456"},
    {"ul_code39", ulvetraku::ul_code39, "ULVETRAK", "", BARCODE_CODE39, "ULVETRAK", 0, 2},
    {"ul_2of5std", ulvetraku::ul_2of5std, "1234567890", "", BARCODE_C25IND, "1234567890"},
    {"ul_2of5itf", ulvetraku::ul_2of5itf, "12345678", "", BARCODE_C25INTER, "12345678"},
    {"ul_codabar", ulvetraku::ul_codabar, "40156", "", BARCODE_CODABAR, "A40156A", 0, 2},
    {"ul_code128", ulvetraku::ul_code128, "ULVETRAK", "", BARCODE_CODE128, "ULVETRAK"},
    {"ul_code93", ulvetraku::ul_code93, "Ulvetrak", "", BARCODE_CODE93, "Ulvetrak"},
    {"ul_code39ext", ulvetraku::ul_code39ext, "Ulvetrak", "", BARCODE_EXCODE39, "Ulvetrak", 0, 2},
    {"ul_msi", ulvetraku::ul_msi, "1234567", "", BARCODE_MSI_PLESSEY, "1234567", 1, 2},
    {"ul_jan13+5", ulvetraku::ul_jan13, "978123456789", "51234", BARCODE_EANX, "978123456789+51234"},
    {"ul_upc_a+2", ulvetraku::ul_upc_a, "01234567890", "12", BARCODE_UPCA, "01234567890+12"},
    {"ul_jan8+2", ulvetraku::ul_jan8, "4901234", "12", BARCODE_EANX, "4901234+12"},
    {"ul_upc_e+5", ulvetraku::ul_upc_e, "0123456", "51234", BARCODE_UPCE, "0123456+51234"},
    {"ul_gs1_128", ulvetraku::ul_gs1_128, "[01]09506000134352[17]271231[10]ABC123", "", BARCODE_GS1_128,
     "[01]09506000134352[17]271231[10]ABC123"},
    {"ul_itf14", ulvetraku::ul_itf14, "1540014128876", "", BARCODE_ITF14, "1540014128876"},
};

bool sideways(deg_kind turn) { return turn == ulvetraku::deg90 || turn == ulvetraku::deg270; }

// A control of the case, turned, at its usual size: the symbol's length
// from margin to margin along the bars, 80 pixels across.
std::unique_ptr<Ulvetrak> usual_control(const symbol_case& c, int turn) {
    auto control = std::make_unique<Ulvetrak>(nullptr);
    control->kind = c.kind;
    control->code = c.code;
    control->addon = c.addon;
    control->nw_ratio = c.nw_ratio;
    control->rotate = deg_kind(turn);
    control->SetBounds(0, 0, 0, 0);
    const int along = control->cur_x + control->margin_right;
    if (sideways(control->rotate))
        control->SetBounds(0, 0, 80, along);
    else
        control->SetBounds(0, 0, along, 80);
    return control;
}

// Every pixel of the picture read once.
lcl::TColor read_every_pixel(const lcl::TBitmap& bitmap) {
    const lcl::TColor* pixels = bitmap.pixels();
    lcl::TColor seen = 0;
    for (std::size_t i = 0, n = std::size_t(bitmap.Width()) * std::size_t(bitmap.Height()); i < n; ++i) seen ^= pixels[i];
    return seen;
}

void render(benchmark::State& state, Ulvetrak& control) {
    const long before = allocations;
    for (auto _ : state) {
        control.draw_barcode();
        benchmark::DoNotOptimize(read_every_pixel(*control.Picture().Graphic()));
    }
    state.counters["allocations_per_render"] = double(allocations - before) / double(state.iterations());
}

// Whitens a working bitmap of w x h, copies it, and turns it into a third
// bitmap, writing every pixel each time: the cost of touching the pixels.
void floor_fill_copy_turn(benchmark::State& state, int w, int h, deg_kind turn) {
    lcl::TBitmap work, copy, turned;
    work.SetSize(w, h);
    if (sideways(turn))
        turned.SetSize(h, w);
    else
        turned.SetSize(w, h);
    for (auto _ : state) {
        // A plain whole-buffer fill: the canvas would keep white rows as one pattern row.
        std::fill_n(work.pixels(), std::size_t(w) * std::size_t(h), lcl::clWhite);
        copy.Assign(work);
        switch (turn) {
            case ulvetraku::deg90: lcl::copy_turned(work, turned, lcl::turn_kind::clockwise); break;
            case ulvetraku::deg180: lcl::copy_turned(work, turned, lcl::turn_kind::half); break;
            case ulvetraku::deg270: lcl::copy_turned(work, turned, lcl::turn_kind::counter_clockwise); break;
            default: turned.Assign(work);
        }
        benchmark::DoNotOptimize(turned.row(0));
        benchmark::ClobberMemory();
    }
}

// The least a render to a new picture of w x h can cost: the picture's
// bitmap made (its pixels from recycled memory), every pixel written once
// from one row and read once, with no bar or text drawn.
void least_picture(benchmark::State& state, int w, int h) {
    for (auto _ : state) {
        lcl::TBitmap picture;
        picture.SetSize(w, h);
        benchmark::DoNotOptimize(read_every_pixel(picture));
    }
}

void demo_render(benchmark::State& state) {
    Ulvetrak control(nullptr);
    control.code_set = 'B';
    control.rotate = ulvetraku::deg90;
    control.SetBounds(0, 0, 120, 304);
    render(state, control);
}

void demo_floor(benchmark::State& state) { floor_fill_copy_turn(state, 304, 120, ulvetraku::deg90); }

// libzint drawing a symbol with text, 2 pixels per module, `height` modules
// of bars, turned, into its buffer.
zint_symbol* zint_drawing(int symbology, const std::string& code, int degrees, int option_2, float height) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->option_2 = option_2;
    symbol->scale = 1;
    symbol->height = height;
    symbol->show_hrt = 1;
    ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(code.data()), int(code.size()), degrees);
    return symbol;
}

// libzint drawing a symbol, whose pixels are then read once.
void libzint_render(benchmark::State& state, int symbology, const std::string& code, int degrees, int option_2 = 0,
                    float height = 40) {
    for (auto _ : state) {
        zint_symbol* symbol = zint_drawing(symbology, code, degrees, option_2, height);
        unsigned char seen = 0;
        for (std::size_t i = 0, n = std::size_t(symbol->bitmap_width) * std::size_t(symbol->bitmap_height) * 3; i < n; ++i)
            seen ^= symbol->bitmap[i];
        benchmark::DoNotOptimize(seen);
        ZBarcode_Delete(symbol);
    }
}

// The height in modules that makes libzint's picture of a symbol `across`
// pixels across, text included: its bars are 2 pixels a module, its text
// rows come on top.
float zint_height(int symbology, const std::string& code, int option_2, int across) {
    zint_symbol* symbol = zint_drawing(symbology, code, 0, option_2, float(across / 2));
    const float height = float(across / 2) - float(symbol->bitmap_height - across) / 2;
    ZBarcode_Delete(symbol);
    return height;
}

// As tall as the control's picture of the case, 80 pixels.
float zint_height(const symbol_case& c) { return zint_height(c.zint_symbology, c.zint_code, c.zint_option_2, 80); }

// libzint drawing the demo's symbol: Code 128 "ULVETRAK", turned by 90
// degrees, 120 pixels across like the demonstration control's picture.
void demo_libzint(benchmark::State& state) {
    libzint_render(state, BARCODE_CODE128, "ULVETRAK", 90, 0, zint_height(BARCODE_CODE128, "ULVETRAK", 0, 120));
}

std::string case_name(const symbol_case& c, int turn) {
    return c.name + "/" + std::string(ulvetraku::deg_kind_names[std::size_t(turn)]);
}

void register_symbologies() {
    for (const symbol_case& c : symbol_cases)
        for (int turn = 0; turn < 4; ++turn) {
            const std::string name = case_name(c, turn);
            benchmark::RegisterBenchmark(("render/" + name).c_str(), [&c, turn](benchmark::State& state) {
                render(state, *usual_control(c, turn));
            });
            benchmark::RegisterBenchmark(("floor/" + name).c_str(), [&c, turn](benchmark::State& state) {
                const auto control = usual_control(c, turn);
                floor_fill_copy_turn(state, control->work_bitmap->Width(), control->work_bitmap->Height(),
                                     deg_kind(turn));
            });
            if (turn == 0)
                benchmark::RegisterBenchmark(("least/" + name).c_str(), [&c](benchmark::State& state) {
                    const auto control = usual_control(c, 0);
                    least_picture(state, control->Width(), control->Height());
                });
            benchmark::RegisterBenchmark(("libzint/" + name).c_str(), [&c, turn](benchmark::State& state) {
                libzint_render(state, c.zint_symbology, c.zint_code, 90 * turn, c.zint_option_2, zint_height(c));
            });
        }
}

// Renders a control at each size, and with each length of code, for the scaling table.
void register_scaling() {
    for (const auto& [w, h] : {std::pair{120, 304}, {500, 500}, {1000, 1000}, {2000, 2000}, {4000, 4000}})
        benchmark::RegisterBenchmark(("pixels/" + std::to_string(w) + "x" + std::to_string(h)).c_str(),
                                     [w = w, h = h](benchmark::State& state) {
                                         Ulvetrak control(nullptr);
                                         control.rotate = ulvetraku::deg90;
                                         control.SetBounds(0, 0, w, h);
                                         render(state, control);
                                     });
    for (const int length : {1, 10, 100, 1000, 10000})
        benchmark::RegisterBenchmark(("code_length/" + std::to_string(length)).c_str(),
                                     [length](benchmark::State& state) {
                                         Ulvetrak control(nullptr);
                                         control.code = std::string(std::size_t(length), 'A');
                                         control.SetBounds(0, 0, 1000, 80);
                                         render(state, control);
                                     });
}

// The picture's size in pixels for each case, ours and libzint's, unturned:
// a comparison draws the same symbol into about as many pixels.
void print_sizes() {
    for (const symbol_case& c : symbol_cases) {
        const auto control = usual_control(c, 0);
        control->draw_barcode();
        const lcl::TBitmap& picture = *control->Picture().Graphic();
        zint_symbol* symbol = zint_drawing(c.zint_symbology, c.zint_code, 0, c.zint_option_2, zint_height(c));
        std::printf("size %s ours %dx%d libzint %dx%d\n", c.name.c_str(), picture.Width(), picture.Height(),
                    symbol->bitmap_width, symbol->bitmap_height);
        ZBarcode_Delete(symbol);
    }
    zint_symbol* demo = zint_drawing(BARCODE_CODE128, "ULVETRAK", 90, 0, zint_height(BARCODE_CODE128, "ULVETRAK", 0, 120));
    std::printf("size demo ours 120x304 libzint %dx%d\n", demo->bitmap_width, demo->bitmap_height);
    ZBarcode_Delete(demo);
}

// Remembers the time per iteration of every benchmark while printing the
// usual table, in colour only on a terminal.
class recording_reporter : public benchmark::ConsoleReporter {
public:
    recording_reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) seconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

void print_ratio(const std::map<std::string, double>& t, const std::string& name, const std::string& a,
                 const std::string& b) {
    if (t.count(a) && t.count(b)) std::printf("ratio %s %.2f\n", name.c_str(), t.at(a) / t.at(b));
}

long minor_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A 4000 x 4000 control rendering again and again, with its page faults per render.
void repeated_large_render(benchmark::State& state) {
    Ulvetrak control(nullptr);
    control.rotate = ulvetraku::deg90;
    control.SetBounds(0, 0, 4000, 4000);
    control.draw_barcode();
    const long before = minor_faults();
    for (auto _ : state) control.draw_barcode();
    state.counters["page_faults_per_render"] = double(minor_faults() - before) / double(state.iterations());
}

}  // namespace

BENCHMARK(demo_render);
BENCHMARK(demo_floor);
BENCHMARK(demo_libzint);
BENCHMARK(repeated_large_render)->Unit(benchmark::kMillisecond);

// The GS1 validator over an element string of 48 data characters, parsed and
// checked as a symbol check does (target: under a microsecond).
void gs1_validation(benchmark::State& state) {
    const std::string text = "(01)09506000134352(17)271231(10)ABCDEFGHIJKLMNOPQR(21)A";
    for (auto _ : state) benchmark::DoNotOptimize(ulvetraku::gs1::check_element_string(text));
}
BENCHMARK(gs1_validation);

int main(int argc, char** argv) {
    // libzint allocates and frees its buffers on every call: without this, its
    // speed depends on whether the rows run before it left the heap's top in
    // place or gave it back (a trimmed top faults its pages in again on every
    // call, twice libzint's usual time). Kept, as in a long-running program.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    register_symbologies();
    register_scaling();
    register_matrix_benchmarks();
    benchmark::Initialize(&argc, argv);
    recording_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.seconds;
    print_ratio(t, "demo_render_vs_floor", "demo_render", "demo_floor");
    print_ratio(t, "demo_render_vs_libzint", "demo_render", "demo_libzint");
    for (const symbol_case& c : symbol_cases)
        for (int turn = 0; turn < 4; ++turn) {
            const std::string name = case_name(c, turn);
            print_ratio(t, name + "_vs_floor", "render/" + name, "floor/" + name);
            print_ratio(t, name + "_vs_libzint", "render/" + name, "libzint/" + name);
            print_ratio(t, name + "_least_vs_libzint", "least/" + name, "libzint/" + name);
        }
    print_matrix_comparisons(t);
    print_sizes();
    benchmark::Shutdown();
}
