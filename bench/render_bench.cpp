// Times a render of the demonstration window's control against the floor for
// the same pixels: whiten the working bitmap, copy it, and turn it into a
// second bitmap. After the table, one "ratio <name> <value>" line per comparison.
#include "control/ulvetraku.h"
#include "platform/graphics/canvas.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using ulvetraku::Ulvetrak;

void demo_render(benchmark::State& state) {
    Ulvetrak control(nullptr);
    control.kind = ulvetraku::ul_code128;
    control.code_set = 'B';
    control.code = "ULVETRAK";
    control.base_size = 2;
    control.rotate = ulvetraku::deg90;
    control.SetBounds(0, 0, 120, 304);
    for (auto _ : state) {
        control.draw_barcode();
        benchmark::DoNotOptimize(control.Picture().Graphic());
    }
}
BENCHMARK(demo_render);

void floor_fill_copy_turn(benchmark::State& state) {
    lcl::TBitmap work, copy, turned;
    work.SetSize(304, 120);
    turned.SetSize(120, 304);
    for (auto _ : state) {
        work.Canvas().FillRect(0, 0, 304, 120);
        copy.Assign(work);
        for (int x = 0; x < 304; ++x)
            for (int y = 0; y < 120; ++y) turned.row(x)[119 - y] = work.row(y)[x];
        benchmark::DoNotOptimize(turned.row(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(floor_fill_copy_turn);

// Remembers the time per iteration of every benchmark while printing the usual table.
class recording_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    recording_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.seconds;
    if (t.count("demo_render") && t.count("floor_fill_copy_turn"))
        std::printf("ratio demo_render_vs_floor %.2f\n", t.at("demo_render") / t.at("floor_fill_copy_turn"));
    benchmark::Shutdown();
}
