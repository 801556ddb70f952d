#pragma once
// A name in the temporary folder for a file that a test writes and a real
// program reads (or the other way round), removed when it goes out of scope.
#include <string>

namespace test_support {

class temporary_file {
public:
    // A new name no other file has, with that ending; raises std::runtime_error when none can be made.
    explicit temporary_file(const std::string& suffix = "");
    // That very name (a file another program writes beside a temporary one).
    static temporary_file named(const std::string& path);
    ~temporary_file();
    temporary_file(const temporary_file&) = delete;
    temporary_file& operator=(const temporary_file&) = delete;
    temporary_file(temporary_file&& other) noexcept;
    const std::string& path() const { return path_; }

private:
    temporary_file(const std::string& path, bool) : path_(path) {}
    std::string path_;
};

}  // namespace test_support
