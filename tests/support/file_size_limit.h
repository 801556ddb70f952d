#pragma once
// A limit on the size of the files this process writes, while it lives: a
// write beyond it fails with EFBIG (File too large), the signal it would
// raise ignored. Failed writes made so work for every user, root included,
// where a folder without write permission would not stop root.
#include <sys/resource.h>

namespace test_support {

class file_size_limit {
public:
    explicit file_size_limit(rlim_t bytes);
    ~file_size_limit();
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;

private:
    rlimit before_{};
};

}  // namespace test_support
