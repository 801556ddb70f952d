// Files written whole or not at all at the level of their library: the error
// numbers it returns, pipes written into rather than replaced, files named
// relative to an open directory, and the file another writer fills under a
// temporary name.
#include "platform/files/whole_file.h"
#include "tests/support/pipe_reader.h"
#include "tests/support/temporary_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::names_in;
using test_support::read_file;

using WholeFile = test_support::folder_test;

TEST_F(WholeFile, ReturnsTheErrorNumberAndLeavesNothingBehind) {
    struct Case {
        const char* what;
        std::string name;
        std::function<void(const fs::path&)> make;  // what is in the folder before
        int error;
    };
    const Case cases[] = {
        {"a folder that does not exist", "missing/a.png", [](const fs::path&) {}, ENOENT},
        {"a directory under the name", "a.png", [](const fs::path& f) { fs::create_directory(f / "a.png"); }, EISDIR},
        {"a file as the folder", "file/a.png", [](const fs::path& f) { std::ofstream(f / "file") << "x"; }, ENOTDIR},
    };
    for (const Case& c : cases) {
        c.make(folder);
        const std::vector<std::string> before = names_in(folder);
        EXPECT_EQ(lcl::write_whole_file((folder / c.name).string(), "bytes"), c.error) << c.what;
        EXPECT_EQ(names_in(folder), before) << c.what;
        for (const std::string& name : before) fs::remove_all(folder / name);
    }
}

TEST_F(WholeFile, WritesANameRelativeToAnOpenDirectory) {
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(directory, 0);
    std::ofstream(folder / "b.png") << "old";
    for (const char* name : {"a.png", "b.png"}) {
        EXPECT_EQ(lcl::write_whole_file_at(directory, name, "new"), 0) << name;
        EXPECT_EQ(read_file(folder / name), "new") << name;
    }
    ::close(directory);
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"a.png", "b.png"}));
}

TEST_F(WholeFile, APipeIsWrittenIntoAndStaysAPipe) {
    // A pipe cannot be replaced by a file without taking it from its reader:
    // the bytes go into it, also through a link to it.
    const fs::path pipe = folder / "pipe.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("pipe.png", folder / "link.png");
    for (const char* name : {"pipe.png", "link.png"}) {
        test_support::pipe_reader reader(pipe.string());
        EXPECT_EQ(lcl::write_whole_file((folder / name).string(), "through the pipe"), 0) << name;
        EXPECT_EQ(reader.written(), "through the pipe") << name;
        EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo) << name;
    }
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"link.png", "pipe.png"}));
}

// A tmpfs mounted on a folder while it lives, with a pipe in it, then made
// read-only; mounted() is false where the test may not mount one.
class read_only_folder_with_a_pipe {
public:
    read_only_folder_with_a_pipe(const fs::path& folder, const char* pipe) : folder_(folder) {
        fs::create_directory(folder);
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=65536") == 0;
        if (!mounted_) return;
        read_only_ = ::mkfifo((folder / pipe).c_str(), 0600) == 0 &&
                     ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~read_only_folder_with_a_pipe() {
        if (mounted_) ::umount(folder_.c_str());
    }
    read_only_folder_with_a_pipe(const read_only_folder_with_a_pipe&) = delete;
    read_only_folder_with_a_pipe& operator=(const read_only_folder_with_a_pipe&) = delete;
    bool mounted() const { return mounted_; }
    bool read_only() const { return read_only_; }

private:
    fs::path folder_;
    bool mounted_ = false, read_only_ = false;
};

TEST_F(WholeFile, APipeInAFolderWhereNoFileCanBeMadeIsWrittenInto) {
    // As /dev for most users: no file can be made beside the pipe.
    const read_only_folder_with_a_pipe read_only(folder / "read-only", "pipe.png");
    if (!read_only.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    ASSERT_TRUE(read_only.read_only());
    const fs::path pipe = folder / "read-only" / "pipe.png";
    test_support::pipe_reader reader(pipe.string());
    EXPECT_EQ(lcl::write_whole_file(pipe.string(), "through the pipe"), 0);
    EXPECT_EQ(reader.written(), "through the pipe");
    EXPECT_EQ(lcl::write_whole_file((folder / "read-only" / "file.png").string(), "bytes"), EROFS);
}

TEST_F(WholeFile, AFileWrittenInPartsTakesTheNameOnlyOnCommit) {
    const fs::path path = folder / "labels.pdf";
    std::ofstream(path) << "old";
    {
        lcl::whole_file file(path.string());
        EXPECT_EQ(file.write("never "), 0);
        EXPECT_EQ(file.write("committed"), 0);
    }
    EXPECT_EQ(read_file(path), "old");
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"labels.pdf"});
    {
        lcl::whole_file file(path.string());
        EXPECT_EQ(file.write("wh"), 0);
        EXPECT_EQ(file.write("ole"), 0);
        EXPECT_EQ(file.commit(), 0);
    }
    EXPECT_EQ(read_file(path), "whole");
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"labels.pdf"});
}

TEST_F(WholeFile, ADirectoryUnderTheNameStopsTheFirstStep) {
    const fs::path path = folder / "labels.pdf";
    fs::create_directories(path / "inside");
    lcl::whole_file file(path.string());
    EXPECT_EQ(file.error(), EISDIR);
    EXPECT_EQ(file.write("whole"), EISDIR);
    EXPECT_EQ(file.commit(), EISDIR);
    EXPECT_EQ(lcl::file_error_text(file.error()), "Is a directory");
    EXPECT_TRUE(fs::exists(path / "inside"));
}

}  // namespace
