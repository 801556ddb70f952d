#include "cli/batch.h"

#include "cli/file_queue.h"
#include "cli/output_template.h"
#include "cli/picture_file.h"
#include "cli/render_job.h"
#include "cli/vector_output.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

namespace ulvetrak_cli {

namespace {

using ulvetraku::Ulvetrak;
using clock = std::chrono::steady_clock;

constexpr std::size_t listed_lines = 10;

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
    std::vector<std::size_t> without_symbol;  // 1-based line numbers
    std::string failure;
    file_queue files;
};

// Whether the last render drew no symbol. A painter starts at the left
// margin and moves cur_x on for every module, so only a render that left
// cur_x at 0 (nothing painted) or at the margin needs the code encoded again to tell.
bool drew_no_symbol(const Ulvetrak& control) {
    return (control.cur_x == 0 || control.cur_x == control.margin_left) && control.encode_code().empty();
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
            if (drew_no_symbol(control)) {
                const std::lock_guard lock(state.mutex);
                state.without_symbol.push_back(i + 1);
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

std::string summary(const batch_state& state, std::size_t written) {
    std::vector<std::size_t> lines = state.without_symbol;
    std::sort(lines.begin(), lines.end());
    std::string text = "ulvetrak: " + std::to_string(written) + " files written, " + std::to_string(lines.size()) +
                       (lines.size() == 1 ? " code" : " codes") + " drew no symbol";
    for (std::size_t k = 0; k < lines.size() && k < listed_lines; ++k)
        text += (k == 0 ? " (lines " : ", ") + std::to_string(lines[k]);
    if (!lines.empty()) text += lines.size() > listed_lines ? ", ...)" : ")";
    return text;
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

}  // namespace

int run_batch(const command& c, std::istream& input, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> codes = read_lines(input);
    if (c.pattern) {
        const auto control = make_control(c);
        for (const std::string& code : codes) {
            control->code = code;
            out << control->encode_code() << '\n';
        }
        return 0;
    }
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
    err << summary(state, codes.size()) << '\n';
    return 0;
}

}  // namespace ulvetrak_cli
