#include "tests/support/temporary_folder.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace test_support {

namespace fs = std::filesystem;

void folder_test::SetUp() {
    const std::string suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    folder = fresh_folder("ulvetrak-" + suite + "-" + std::to_string(::getpid()));
}

void folder_test::TearDown() { fs::remove_all(folder); }

fs::path fresh_folder(const std::string& name) {
    const fs::path folder = fs::path(testing::TempDir()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test_support
