#pragma once
// A test's own folder for the files it writes, made empty before each test
// and removed after it, and what tests ask of a folder and its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// A fixture whose `folder` is named after its suite and the process: tests
// that run side by side (ctest runs each in a process of its own), and test
// programs of other builds running at once, never share one.
class folder_test : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path folder;
};

// A folder of that name in the tests' temporary folder, made empty.
std::filesystem::path fresh_folder(const std::string& name);

// The names in the folder, sorted: a write that left a temporary file behind shows here.
std::vector<std::string> names_in(const std::filesystem::path& folder);

// The file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

}  // namespace test_support
