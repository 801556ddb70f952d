#include "cli/batch.h"

#include "cli/file_queue.h"
#include "cli/output_template.h"
#include "cli/picture_file.h"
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

constexpr std::size_t listed_messages = 20;

// The lines of the input, LF or CRLF; a last line without an end counts too.
std::vector<std::string> read_lines(std::istream& in) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// What the workers share: the next line to take, and what they found.
struct batch_state {
    batch_state(const std::vector<std::string>& codes, const output_template& names, const command& options)
        : codes(codes), names(names), options(options) {}
    const std::vector<std::string>& codes;
    const output_template& names;
    const command& options;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::vector<std::pair<std::size_t, std::string>> messages;  // by 1-based line number
    std::size_t refused = 0, warned = 0;
    std::string failure;
    file_queue files;
};

// Keeps what the symbol check found on a line; true when the line gets its file.
bool accept_line(batch_state& state, std::size_t line, const Ulvetrak& control) {
    const symbol_report report = report_of(ulvetraku::check_symbol(control), state.options);
    if (report.messages.empty() && !report.refused && !report.warned) return true;
    const std::lock_guard lock(state.mutex);
    for (const std::string& message : report.messages) state.messages.emplace_back(line, message);
    state.refused += report.refused;
    state.warned += report.warned && !report.refused;
    return !report.refused;
}

void render_lines(batch_state& state) {
    const auto made = make_control(state.options);
    Ulvetrak& control = *made;
    while (!state.failed && !state.files.failed()) {
        const std::size_t i = state.next++;
        if (i >= state.codes.size()) return;
        try {
            control.code = state.codes[i];
            control.cur_x = 0;  // as in a new control, whatever the line before drew
            size_and_render(control, state.options);
            if (!accept_line(state, i + 1, control)) {
                ++state.done;
                continue;
            }
            std::string path = state.names.path_for((long long)(i + 1));
            std::string bytes = encoded_picture(control.Picture().Bitmap(), path);
            state.files.write("line " + std::to_string(i + 1), std::move(path), std::move(bytes));
        } catch (const std::exception& e) {
            const std::lock_guard lock(state.mutex);
            if (!state.failed.exchange(true)) state.failure = "line " + std::to_string(i + 1) + ": " + e.what();
        }
        ++state.done;
    }
}

// The first messages by line, then how many more there were, then the counts.
void print_summary(batch_state& state, std::ostream& err) {
    std::stable_sort(state.messages.begin(), state.messages.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < state.messages.size() && k < listed_messages; ++k)
        err << "ulvetrak: line " << state.messages[k].first << ": " << state.messages[k].second << '\n';
    if (state.messages.size() > listed_messages)
        err << "ulvetrak: " << state.messages.size() - listed_messages << " more messages\n";
    const std::size_t written = state.codes.size() - state.refused;
    err << "ulvetrak: " << written << (written == 1 ? " file" : " files") << " written, " << state.refused
        << (state.refused == 1 ? " line" : " lines") << " refused, " << state.warned
        << (state.warned == 1 ? " line" : " lines") << " with warnings\n";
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
    bool refused = false;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        control->code = codes[i];
        control->cur_x = 0;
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
        for (const std::string& message : report.messages) err << "ulvetrak: line " << i + 1 << ": " << message << '\n';
        out << (report.refused ? std::string() : control->encode_code()) << '\n';
    }
    return refused ? 1 : 0;
}

}  // namespace

int run_batch(const command& c, std::istream& input, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> codes = read_lines(input);
    if (c.pattern || c.check_only) return check_lines(c, codes, out, err);
    const output_template names(c.output);
    batch_state state(codes, names, c);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::future<void>> workers;
    for (unsigned k = 0; k < std::min<std::size_t>(cores, std::max<std::size_t>(codes.size(), 1)); ++k)
        workers.push_back(std::async(std::launch::async, render_lines, std::ref(state)));
    wait_for(workers, state, err, &err == &std::cerr && isatty(STDERR_FILENO));
    const std::string write_failure = state.files.finish();
    if (state.failed || !write_failure.empty()) {
        err << "ulvetrak: " << (state.failed ? state.failure : write_failure) << '\n';
        return 1;
    }
    print_summary(state, err);
    return state.refused == 0 ? 0 : 1;
}

}  // namespace ulvetrak_cli
