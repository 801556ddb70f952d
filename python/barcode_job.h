#pragma once
// One control made, checked and rendered exactly as the ulvetrak command makes
// it for one output file: the command's own option table reads the
// arguments, so a Python keyword option gives the bytes the command gives.
// A job is made with the interpreter's lock held and rendered without it;
// its accessors take a lock of their own, since reading a picture settles
// its rows.
#include "check/symbol_check.h"
#include "cli/command_line.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ulvetrak_python {

// A stored control: a form description's bytes, the name it goes by in
// messages, and the component to take (empty: the first Ulvetrak).
struct stored_form {
    std::string description;
    std::string name;
    std::string component;
};

class barcode_job {
public:
    // Reads the command's arguments (no -o), with `output` as the command's
    // -o, whose extension chooses the render (raster or vector); raises
    // ulvetrak_cli::usage_error naming the option.
    barcode_job(const std::vector<std::string>& args, const std::string& output, std::optional<stored_form> form);

    // Makes the control, renders it at the command's size and checks it;
    // raises std::runtime_error (a form that cannot be read, a picture too
    // large). Needs no interpreter lock.
    void render();

    // Whether the check keeps a file from being made (an error, without --as-is),
    // and the errors' messages, one a line.
    bool refused() const { return refused_; }
    std::string refusal() const;
    const ulvetraku::symbol_check& check() const { return check_; }

    std::string pattern();
    int width();
    int height();

    // The bytes of the file `path` names by its extension, from this job's
    // render; raises usage_error when the format cannot hold what the
    // options ask for (a transparent background in BMP or EPS).
    std::string bytes(const std::string& path);

    // The picture as rows of R, G, B, A bytes, top row first.
    const std::vector<std::uint8_t>& rgba();

private:
    ulvetrak_cli::command command_;
    std::optional<stored_form> form_;
    std::unique_ptr<ulvetraku::Ulvetrak> control_;
    ulvetraku::symbol_check check_;
    bool refused_ = false;
    std::optional<std::vector<std::uint8_t>> rgba_;
    std::mutex lock_;
};

// Whether the path's extension names a vector file; raises usage_error
// naming the extensions when it names no format.
bool vector_path(const std::string& path);

}  // namespace ulvetrak_python
