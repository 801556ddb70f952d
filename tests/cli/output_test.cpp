// Files written whole or not at all, and standard output checked like a file.
#include "tests/cli/cli_fixture.h"
#include "tests/support/decoders.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/pipe_reader.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::fresh_folder;
using test_support::names_in;
using cli_fixture::read_file;
using cli_fixture::result;
using cli_fixture::ulvetrak;

// A tmpfs of `bytes` mounted on a folder while it lives; mounted() is false
// where the test may not mount one.
class small_file_system {
public:
    small_file_system(const fs::path& folder, std::size_t bytes) : folder_(folder) {
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~small_file_system() {
        if (mounted_) ::umount(folder_.c_str());
    }
    small_file_system(const small_file_system&) = delete;
    small_file_system& operator=(const small_file_system&) = delete;
    bool mounted() const { return mounted_; }

private:
    fs::path folder_;
    bool mounted_ = false;
};

TEST(WholeFile, AFailedWriteLeavesTheExistingFileAsItWasAndNothingElse) {
    const fs::path folder = fresh_folder("ulvetrak-failed-write");
    for (const std::string name : {"kept.png", "kept.bmp"}) {
        const fs::path kept = folder / name;
        ASSERT_EQ(ulvetrak({"--code", "A", "-o", kept.string()}).status, 0);
        const std::string before = read_file(kept);
        result r;
        {
            const test_support::file_size_limit limit(64);  // less than any picture file
            r = ulvetrak({"--code", "a longer code than before", "-o", kept.string()});
        }
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_NE(r.err.find("cannot write '" + kept.string() + "': File too large"), std::string::npos) << r.err;
        EXPECT_EQ(read_file(kept), before) << name;
    }
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"kept.bmp", "kept.png"}));
}

TEST(WholeFile, AFileReplacedKeepsItsPermissionsAndALinkIsWrittenThrough) {
    const fs::path folder = fresh_folder("ulvetrak-replaced");
    const fs::path file = folder / "file.png", link = folder / "link.png";
    std::ofstream(file) << "old";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("file.png", link);
    ASSERT_EQ(ulvetrak({"--code", "A", "-o", link.string()}).status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_file(file).substr(1, 3), "PNG");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"file.png", "link.png"}));
}

TEST(WholeFile, APipeIsWrittenIntoAndStaysAPipe) {
    // A pipe cannot be replaced by a file without taking it from its reader:
    // the picture goes into it, also through a link to it.
    const fs::path folder = fresh_folder("ulvetrak-pipe");
    const fs::path pipe = folder / "pipe.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("pipe.png", folder / "link.png");
    for (const char* name : {"pipe.png", "link.png"}) {
        test_support::pipe_reader reader(pipe.string());
        const result r = ulvetrak({"--code", "PIPE", "-o", (folder / name).string()});
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(reader.written().substr(0, 4), "\x89PNG") << name;
        EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo) << name;
    }
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"link.png", "pipe.png"}));
}

TEST(WholeFile, ABatchIntoAFullFileSystemLeavesOnlyWholeFilesThatDecode) {
    const fs::path folder = fresh_folder("ulvetrak-full");
    const small_file_system small(folder, 200 * 1024);
    if (!small.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    const fs::path codes = fs::path(testing::TempDir()) / "ulvetrak-full-codes.txt";
    std::ofstream list(codes);
    for (int line = 1; line <= 40; ++line) list << "LINE" << line << '\n';
    list.close();
    // A BMP of this code is some 50 KB: three or four fit.
    const result r = ulvetrak({"--code-set", "B", "--margin-left", "40", "--margin-right", "40", "--batch",
                               codes.string(), "-o", (folder / "%d.bmp").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    const std::vector<std::string> names = names_in(folder);
    EXPECT_FALSE(names.empty());
    EXPECT_TRUE(r.err.ends_with("ulvetrak: " + std::to_string(names.size()) +
                                " files written, 0 lines refused, 0 lines with warnings\n"))
        << r.err;
    for (const std::string& name : names) {
        const std::string line = name.substr(0, name.find('.'));
        ASSERT_EQ(name, line + ".bmp");
        const auto bitmap = cli_fixture::read_bmp(folder / name);
        EXPECT_EQ(test_support::zxing_read(*bitmap, "Code128"), "LINE" + line) << name;
    }
}

// Every batch that a failed write stops ends with its count, wherever the
// file system cannot be made full: a size limit makes every write fail.
TEST(WholeFile, ABatchStoppedByAFailedWriteStillCountsWhatItWrote) {
    const fs::path folder = fresh_folder("ulvetrak-stopped");
    const fs::path codes = folder / "codes.txt";
    std::ofstream(codes) << "A\nB\nC\n";
    struct Case {
        std::string output, last_lines;
    };
    const std::string pdf = (folder / "all.pdf").string();
    const Case cases[] = {
        {(folder / "%d.png").string(), "ulvetrak: 0 files written, 0 lines refused, 0 lines with warnings\n"},
        {(folder / "%d.svg").string(), "ulvetrak: 0 files written, 0 lines refused, 0 lines with warnings\n"},
        {pdf, "ulvetrak: 0 pages written, 0 lines refused, 0 lines with warnings\nulvetrak: '" + pdf +
                  "' left as it was\n"},
    };
    for (const Case& c : cases) {
        result r;
        {
            const test_support::file_size_limit limit(64);  // less than any file
            r = ulvetrak({"--batch", codes.string(), "-o", c.output});
        }
        EXPECT_EQ(r.status, 1) << c.output;
        EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
        EXPECT_TRUE(r.err.ends_with(c.last_lines)) << r.err;
    }
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"codes.txt"});
}

TEST(StandardOutput, AFailedWriteIsStatus1WithAMessage) {
    const std::vector<std::string> cases[] = {{"--pattern"}, {"--help"}, {"--version"}, {"-o", "-"}};
    for (const auto& args : cases) {
        std::ostream failing(nullptr);
        std::ostringstream err;
        EXPECT_EQ(ulvetrak_cli::run(args, failing, err), 1) << args[0];
        EXPECT_EQ(err.str(), "ulvetrak: cannot write to standard output\n") << args[0];
    }
}

TEST(StandardOutput, TheProgramsWritingToAFullDeviceExitWith1) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const std::string codes = (fs::path(testing::TempDir()) / "ulvetrak-full-device.txt").string();
    std::ofstream(codes) << "A\nB\n";
    struct Case {
        std::string program, args;
    };
    const Case cases[] = {
        {ULVETRAK_PROGRAM, "--pattern"},
        {ULVETRAK_PROGRAM, "--help"},
        {ULVETRAK_PROGRAM, "--version"},
        {ULVETRAK_PROGRAM, "-o -"},
        {ULVETRAK_PROGRAM, "--batch " + codes + " --pattern"},
        {FORMCONV_PROGRAM, DEMO_DESCRIPTION},
        {FORMCONV_PROGRAM, "--help"},
    };
    for (const Case& c : cases) {
        const std::string err = (fs::path(testing::TempDir()) / "ulvetrak-full-device.err").string();
        const int status = std::system((c.program + " " + c.args + " > /dev/full 2> " + err).c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.args;
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.program << " " << c.args;
        EXPECT_EQ(read_file(err), fs::path(c.program).filename().string() +
                                      ": cannot write to standard output: No space left on device\n")
            << c.program << " " << c.args;
    }
}

}  // namespace
