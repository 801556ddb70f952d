#include "cli/batch.h"

#include "cli/batch_input.h"
#include "cli/file_queue.h"
#include "cli/line_findings.h"
#include "cli/output_file.h"
#include "cli/output_template.h"
#include "cli/render_job.h"
#include "cli/symbol_report.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace ulvetrak_cli {

namespace {

using ulvetraku::Ulvetrak;
using clock = std::chrono::steady_clock;

// The lines of the input, LF or CRLF; a last line without an end counts too.
std::vector<std::string> read_lines(std::istream& in, std::ostream& notes) {
    std::vector<std::string> lines;
    batch_input input(in, notes);
    for (std::string line; input.next(line);) lines.push_back(std::move(line));
    return lines;
}

// What the workers share: the next line to take, and what they found.
struct batch_state {
    batch_state(const std::vector<std::string>& codes, const output_template& names, const command& options)
        : codes(codes), names(names), options(options), findings(options) {}
    const std::vector<std::string>& codes;
    const output_template& names;
    const command& options;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    line_findings findings;
    std::string failure;
    file_queue files;
};

void render_lines(batch_state& state) {
    const auto made = make_control(state.options);
    Ulvetrak& control = *made;
    const std::string given_addon = control.addon;
    while (!state.failed && !state.files.failed()) {
        const std::size_t i = state.next++;
        if (i >= state.codes.size()) return;
        try {
            take_line(control, state.options, state.codes[i], given_addon);
            control.forget_last_symbol();
            size_and_render(control, state.options);
            if (!state.findings.accept(i + 1, control)) {
                ++state.done;
                continue;
            }
            std::string path = state.names.path_for((long long)(i + 1));
            std::string bytes = output_bytes(control, path, state.options);
            state.files.write("line " + std::to_string(i + 1), std::move(path), std::move(bytes));
        } catch (const std::exception& e) {
            const std::lock_guard lock(state.mutex);
            if (!state.failed.exchange(true)) state.failure = "line " + std::to_string(i + 1) + ": " + e.what();
        }
        ++state.done;
    }
}

// Waits for the workers; on a terminal, shows how far they are once a second has passed.
void wait_for(std::vector<std::future<void>>& workers, const batch_state& state, std::ostream& err, bool terminal) {
    const auto start = clock::now();
    bool shown = false;
    for (auto& worker : workers) {
        while (worker.wait_for(std::chrono::milliseconds(200)) != std::future_status::ready) {
            if (!terminal || clock::now() - start < std::chrono::seconds(1)) continue;
            err << "\rulvetrak: " << state.done << " of " << state.codes.size() << " codes" << std::flush;
            shown = true;
        }
        worker.get();
    }
    if (shown) err << '\n';
}

// --pattern and --check-only, line after line: a refused line's pattern is an empty line.
int check_lines(const command& c, const std::vector<std::string>& codes, std::ostream& out, std::ostream& err) {
    const auto control = make_control(c);
    const std::string given_addon = control->addon;
    bool refused = false;
    std::size_t messages = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        take_line(*control, c, codes[i], given_addon);
        control->forget_last_symbol();
        const ulvetraku::symbol_check check = checked(*control, c);
        refused = refused || (check.has_errors() && (c.check_only || !c.as_is));
        if (c.check_only) {
            std::ostringstream lines;
            print_check(check, c, lines);
            std::istringstream each(lines.str());
            for (std::string line; std::getline(each, line);) out << "line " << i + 1 << ": " << line << '\n';
            continue;
        }
        const symbol_report report = report_of(check, c);
        for (const std::string& message : report.messages)
            if (++messages <= listed_messages) err << "ulvetrak: line " << i + 1 << ": " << message << '\n';
        out << (report.refused ? std::string() : control->encode_code()) << '\n';
    }
    print_left_out(err, messages);
    return refused ? 1 : 0;
}

}  // namespace

int run_batch(const command& c, std::istream& input, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> codes = read_lines(input, err);
    if (c.pattern || c.check_only) return check_lines(c, codes, out, err);
    const output_template names(c.output);
    batch_state state(codes, names, c);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::future<void>> workers;
    for (unsigned k = 0; k < std::min<std::size_t>(cores, std::max<std::size_t>(codes.size(), 1)); ++k)
        workers.push_back(std::async(std::launch::async, render_lines, std::ref(state)));
    wait_for(workers, state, err, &err == &std::cerr && isatty(STDERR_FILENO));
    const std::string write_failure = state.files.finish();
    const bool stopped = state.failed || !write_failure.empty();
    if (stopped) err << "ulvetrak: " << (state.failed ? state.failure : write_failure) << '\n';
    state.findings.print(err, state.files.written(), "file");
    return stopped || state.findings.refused() != 0 ? 1 : 0;
}

}  // namespace ulvetrak_cli
