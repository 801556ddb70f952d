// Form-description benchmarks over a form of real size (about 2 MB: several
// hundred components with their properties, lists and collections, and
// pictures in hexadecimal): reading the text, reading the binary form, and
// converting. After the table, "ratio" lines: text read speed over the goal
// of 100 MB/s, the read against a floor (one pass counting the lines), and
// the tree's peak memory over the file's size (goal: under 3).
#include "platform/streaming/form_binary_reader.h"
#include "platform/streaming/form_convert.h"
#include "platform/streaming/form_syntax.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

// Every allocation is counted by its usable size, so that a read reports its peak memory.
namespace {
std::atomic<long> live_bytes{0};
std::atomic<long> peak_bytes{0};
}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const long now = live_bytes += long(malloc_usable_size(p));
    long peak = peak_bytes;
    while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (p) live_bytes -= long(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// Hexadecimal lines of a picture of `bytes` bytes, 64 digits a line.
std::string picture_data(std::size_t bytes, int seed) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = "{\n";
    unsigned state = unsigned(seed) * 2654435761u + 1;
    for (std::size_t i = 0; i < bytes; ++i) {
        if (i % 32 == 0) out += "      ";
        state = state * 1103515245u + 12345u;
        out += digits[state >> 28];
        out += digits[(state >> 24) & 0xF];
        if (i % 32 == 31) out += '\n';
    }
    return out + "\n    }";
}

std::string component(int i) {
    const std::string n = std::to_string(i);
    return "  object Panel" + n + ": TPanel\n    Left = " + n + "\n    Top = " + std::to_string(i * 3) +
           "\n    Width = 185\n    Height = 41\n    Caption = 'Panel " + n + " ' + #1090#1077#1089#1090\n"
           "    Font.Style = [fsBold, fsItalic]\n    Color = $00E1FFFF\n    Scale = 1.25\n    Images = DM.Icons16\n"
           "    Items.Strings = (\n      'first'\n      'second'\n    )\n    Columns = <\n      item\n        Width = 64\n"
           "        Title.Caption = 'Name'\n      end>\n    object Ulvetrak" + n + ": Ulvetrak\n      code = 'ULVETRAK'\n"
           "      kind = ul_code128\n    end\n  end\n";
}

const std::string& form_text() {
    static const std::string text = [] {
        std::string t = "object Form1: TForm1\n  Caption = 'Form1'\n";
        for (int i = 0; i < 1200; ++i) t += component(i);
        for (int i = 0; i < 4; ++i)
            t += "  object Image" + std::to_string(i) + ": TImage\n    Picture.Data = " + picture_data(170000, i) + "\n  end\n";
        return t + "end\n";
    }();
    return text;
}

const std::string& form_binary() {
    static const std::string binary = lcl::form_syntax::convert_form(form_text());
    return binary;
}

void read_text(benchmark::State& state) {
    const std::string& text = form_text();
    for (auto _ : state) benchmark::DoNotOptimize(lcl::form_syntax::parse(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["file_MB"] = double(text.size()) / 1e6;
}

void read_text_floor(benchmark::State& state) {
    const std::string& text = form_text();
    for (auto _ : state) benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\n'));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void read_binary(benchmark::State& state) {
    const std::string& binary = form_binary();
    for (auto _ : state) benchmark::DoNotOptimize(lcl::form_syntax::read_binary(binary));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(binary.size()));
}

void text_to_binary(benchmark::State& state) {
    const std::string& text = form_text();
    for (auto _ : state) benchmark::DoNotOptimize(lcl::form_syntax::convert_form(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void binary_to_text(benchmark::State& state) {
    const std::string& binary = form_binary();
    for (auto _ : state) benchmark::DoNotOptimize(lcl::form_syntax::convert_form(binary));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(binary.size()));
}

BENCHMARK(read_text)->Unit(benchmark::kMillisecond);
BENCHMARK(read_text_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(read_binary)->Unit(benchmark::kMillisecond);
BENCHMARK(text_to_binary)->Unit(benchmark::kMillisecond);
BENCHMARK(binary_to_text)->Unit(benchmark::kMillisecond);

// Remembers the CPU time per iteration of every benchmark while printing the
// usual table, in colour only on a terminal.
class remembering_reporter : public benchmark::ConsoleReporter {
public:
    remembering_reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) seconds[run.benchmark_name()] = run.GetAdjustedCPUTime() / 1e3;
        ConsoleReporter::ReportRuns(runs);
    }
};

// The peak of memory held while the text is read, over the file's size.
double tree_memory_over_file() {
    const std::string& text = form_text();
    const long before = live_bytes;
    peak_bytes = before;
    {
        const auto tree = lcl::form_syntax::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    return double(peak_bytes - before) / double(text.size());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    remembering_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.seconds;
    if (t.count("read_text")) {
        const double megabytes_per_second = double(form_text().size()) / 1e6 / t.at("read_text");
        std::printf("ratio form_read_text_vs_100_MB_per_s %.2f\n", megabytes_per_second / 100);
        if (t.count("read_text_floor"))
            std::printf("ratio form_read_text_vs_floor %.2f\n", t.at("read_text") / t.at("read_text_floor"));
    }
    std::printf("ratio form_tree_memory_vs_file %.2f\n", tree_memory_over_file());
    benchmark::Shutdown();
    return 0;
}
