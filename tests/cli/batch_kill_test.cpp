// Batches of every kind killed outright (SIGKILL) in the middle: the folder
// holds no temporary name and no partial file afterwards, and a one-PDF
// batch leaves the file it would have replaced as it was. Nothing waits for
// time: a file batch has a FIFO that no one reads among its outputs, so that
// it cannot end before the kill, whose moment varies and must not matter; a
// one-PDF batch is killed once it has read most of a long input from a pipe.
#include "tests/support/temporary_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::names_in;
using test_support::read_file;

// Whether the file holds a whole file of its format, judged by its end (or, for BMP, its stated size).
bool complete(const fs::path& path) {
    const std::string bytes = read_file(path);
    const std::string ext = path.extension().string();
    if (ext == ".png") return bytes.ends_with(std::string("IEND\xAE\x42\x60\x82", 8));
    if (ext == ".svg") return bytes.ends_with("</svg>\n");
    if (ext == ".eps") return bytes.ends_with("%%EOF\n");
    if (ext == ".bmp" && bytes.size() >= 6) {
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + 2, 4);
        return size == bytes.size();
    }
    return false;
}

// Starts the command with the given arguments, its output and messages discarded; returns its process id.
pid_t start(const std::vector<std::string>& args) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

void kill_outright(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

class BatchKill : public test_support::folder_test {
protected:
    void SetUp() override {
        folder_test::SetUp();
        fs::create_directories(folder / "out");
    }
};

TEST_F(BatchKill, AFileBatchKilledLeavesOnlyWholeFiles) {
    for (const char* ext : {".png", ".svg", ".bmp", ".eps"}) {
        SCOPED_TRACE(ext);
        std::ofstream codes(folder / "codes.txt");
        for (int line = 1; line <= 12; ++line) codes << "CODE" << line << '\n';
        codes.close();
        // The last file is a FIFO with no reader: the batch blocks there for good.
        const fs::path fifo = folder / "out" / ("12" + std::string(ext));
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const pid_t pid = start({ULVETRAK_PROGRAM, "--batch", (folder / "codes.txt").string(), "-o",
                                 (folder / "out" / ("%d" + std::string(ext))).string()});
        kill_outright(pid);
        for (const std::string& name : names_in(folder / "out")) {
            EXPECT_FALSE(name.starts_with(".")) << name;
            if (folder / "out" / name != fifo) {
                EXPECT_TRUE(complete(folder / "out" / name)) << name;
            }
        }
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out");
    }
}

TEST_F(BatchKill, AOnePdfBatchKilledLeavesTheOldFileAndNothingElse) {
    const fs::path input = folder / "codes.fifo", target = folder / "out" / "labels.pdf";
    std::ofstream(target) << "old";
    ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
    const pid_t pid = start({ULVETRAK_PROGRAM, "--batch", input.string(), "-o", target.string()});
    const int codes = ::open(input.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(codes, 0);
    // Far more than the pipe holds: once written, the batch has read, and drawn as pages, most of it.
    const std::string line = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ01\n";
    std::string lines;
    while (lines.size() < 256 * 1024) lines += line;
    for (std::size_t done = 0; done < lines.size();) {
        const ssize_t n = ::write(codes, lines.data() + done, lines.size() - done);
        ASSERT_GT(n, 0);
        done += std::size_t(n);
    }
    kill_outright(pid);
    ::close(codes);
    EXPECT_EQ(read_file(target), "old");
    EXPECT_EQ(names_in(folder / "out"), std::vector<std::string>{"labels.pdf"});
}

}  // namespace
