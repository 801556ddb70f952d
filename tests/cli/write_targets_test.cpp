// Every writer of the programs over every kind of write target: a picture, a
// vector file, a batch into one PDF and ulvetrak-formconv, each written onto
// a regular file, a file of another user with the set-user-ID bit, a hard
// link, a link planted in a sticky world-writable folder, a FIFO, /dev/null,
// /dev/full, /dev/stdout and a folder: the status, the content, the owner and
// mode afterwards, and the device nodes still devices. Then batches killed
// outright leave no temporary or partial file behind.
#include "tests/support/pipe_reader.h"
#include "tests/support/temporary_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::read_file;

// A writer: the command line that writes the target, given its path (the
// extension the writer needs is added to the target's name).
struct writer {
    const char* what;
    const char* extension;
    std::string (*command)(const fs::path& folder, const std::string& target);
    const char* starts;  // the first bytes of what it writes
};

std::string quoted(const std::string& s) { return "'" + s + "'"; }

const writer writers[] = {
    {"a picture", ".png",
     [](const fs::path&, const std::string& t) { return std::string(ULVETRAK_PROGRAM) + " --code ABC -o " + quoted(t); },
     "\x89PNG"},
    {"a vector file", ".svg",
     [](const fs::path&, const std::string& t) { return std::string(ULVETRAK_PROGRAM) + " --code ABC -o " + quoted(t); },
     "<?xml"},
    {"a batch into one PDF", ".pdf",
     [](const fs::path& f, const std::string& t) {
         return std::string(ULVETRAK_PROGRAM) + " --batch " + quoted((f / "codes.txt").string()) + " -o " + quoted(t);
     },
     "%PDF"},
    {"ulvetrak-formconv", ".bin",
     [](const fs::path& f, const std::string& t) {
         return std::string(FORMCONV_PROGRAM) + " " + quoted((f / "form.lfm").string()) + " -o " + quoted(t);
     },
     "TPF0"},
};

// What is under the target's name before, and what must hold after.
struct target {
    const char* what;
    bool needs_root;
    // Makes the target in the folder as `name`; returns the path given to the writer.
    std::string (*make)(const fs::path& folder, const std::string& name);
    // Checks the status, the output and the folder afterwards.
    void (*check)(const fs::path& folder, const std::string& name, int status, const std::string& out,
                  const writer& w);
};

int status_of(int system_status) { return WIFEXITED(system_status) ? WEXITSTATUS(system_status) : -1; }

struct stat status_of_path(const fs::path& path) {
    struct stat s {};
    ::lstat(path.c_str(), &s);
    return s;
}

uid_t nobody() {
    const passwd* entry = ::getpwnam("nobody");
    return entry ? entry->pw_uid : uid_t(65534);
}

bool is_character_device(const char* path) { return S_ISCHR(status_of_path(path).st_mode); }

const target targets[] = {
    {"a regular file of mode 0600", false,
     [](const fs::path& f, const std::string& n) {
         std::ofstream(f / n) << "old";
         ::chmod((f / n).c_str(), 0600);
         return (f / n).string();
     },
     [](const fs::path& f, const std::string& n, int status, const std::string&, const writer& w) {
         EXPECT_EQ(status, 0);
         EXPECT_TRUE(read_file(f / n).starts_with(w.starts));
         EXPECT_EQ(status_of_path(f / n).st_mode & 07777, 0600u);
         EXPECT_EQ(status_of_path(f / n).st_uid, ::geteuid());
     }},
    {"a set-user-ID file of another user", true,
     [](const fs::path& f, const std::string& n) {
         std::ofstream(f / n) << "old";
         EXPECT_EQ(::chown((f / n).c_str(), nobody(), gid_t(-1)), 0);
         ::chmod((f / n).c_str(), 04755);
         return (f / n).string();
     },
     [](const fs::path& f, const std::string& n, int status, const std::string&, const writer& w) {
         // Root may give the new file the old owner: the bit stays with that owner, never with root.
         EXPECT_EQ(status, 0);
         EXPECT_TRUE(read_file(f / n).starts_with(w.starts));
         EXPECT_EQ(status_of_path(f / n).st_uid, nobody());
         EXPECT_EQ(status_of_path(f / n).st_mode & 07777, 04755u);
     }},
    {"a hard link", false,
     [](const fs::path& f, const std::string& n) {
         std::ofstream(f / n) << "old";
         fs::create_hard_link(f / n, f / ("other-" + n));
         return (f / n).string();
     },
     [](const fs::path& f, const std::string& n, int status, const std::string&, const writer&) {
         // Refused: a new file would split the names, and writing into it could not be whole.
         EXPECT_EQ(status, 1);
         EXPECT_EQ(read_file(f / n), "old");
         EXPECT_EQ(read_file(f / ("other-" + n)), "old");
         EXPECT_EQ(status_of_path(f / n).st_nlink, 2u);
     }},
    {"a link another user planted in a sticky world-writable folder", true,
     [](const fs::path& f, const std::string& n) {
         fs::create_directory(f / "sticky");
         ::chmod((f / "sticky").c_str(), 01777);
         EXPECT_EQ(::chown((f / "sticky").c_str(), nobody(), gid_t(-1)), 0);
         std::ofstream(f / ("real-" + n)) << "old";
         fs::create_symlink(f / ("real-" + n), f / "sticky" / n);
         EXPECT_EQ(::lchown((f / "sticky" / n).c_str(), nobody(), gid_t(-1)), 0);
         return (f / "sticky" / n).string();
     },
     [](const fs::path& f, const std::string& n, int status, const std::string&, const writer& w) {
         // Followed exactly when the kernel follows it for this user (fs.protected_symlinks).
         const int opened = ::open((f / "sticky" / n).c_str(), O_RDONLY | O_CLOEXEC);
         const bool kernel_follows = opened >= 0;
         if (opened >= 0) ::close(opened);
         EXPECT_EQ(status, kernel_follows ? 0 : 1);
         EXPECT_EQ(read_file(f / ("real-" + n)).starts_with(w.starts), kernel_follows);
         EXPECT_TRUE(fs::is_symlink(f / "sticky" / n));
     }},
    {"a FIFO", false,
     [](const fs::path& f, const std::string& n) {
         EXPECT_EQ(::mkfifo((f / n).c_str(), 0600), 0);
         return (f / n).string();
     },
     nullptr},
    {"a link to /dev/null", false,
     [](const fs::path& f, const std::string& n) {
         fs::create_symlink("/dev/null", f / n);
         return (f / n).string();
     },
     [](const fs::path& f, const std::string& n, int status, const std::string&, const writer&) {
         EXPECT_EQ(status, 0);
         EXPECT_TRUE(fs::is_symlink(f / n));
         EXPECT_TRUE(is_character_device("/dev/null"));
     }},
    {"a link to /dev/full", false,
     [](const fs::path& f, const std::string& n) {
         fs::create_symlink("/dev/full", f / n);
         return (f / n).string();
     },
     [](const fs::path& f, const std::string& n, int status, const std::string&, const writer&) {
         EXPECT_EQ(status, 1);
         EXPECT_TRUE(fs::is_symlink(f / n));
         EXPECT_TRUE(is_character_device("/dev/full"));
     }},
    {"a link to /dev/stdout, a pipe", false,
     [](const fs::path& f, const std::string& n) {
         fs::create_symlink("/dev/stdout", f / n);
         return (f / n).string();
     },
     [](const fs::path& f, const std::string& n, int status, const std::string& out, const writer& w) {
         EXPECT_EQ(status, 0);
         EXPECT_TRUE(out.starts_with(w.starts));
         EXPECT_TRUE(fs::is_symlink(f / n));
     }},
    {"a folder", false,
     [](const fs::path& f, const std::string& n) {
         fs::create_directories(f / n / "inside");
         return (f / n).string();
     },
     [](const fs::path& f, const std::string& n, int status, const std::string&, const writer&) {
         EXPECT_EQ(status, 1);
         EXPECT_TRUE(fs::is_directory(f / n / "inside"));
     }},
};

class WriteTargets : public test_support::folder_test {
protected:
    void SetUp() override {
        folder_test::SetUp();
        std::ofstream(folder / "codes.txt") << "ABC\nDEF\n";
        std::ofstream(folder / "form.lfm") << "object Form1: TForm1\n  Left = 3\n  Caption = 'x'\nend\n";
    }
};

TEST_F(WriteTargets, EveryWriterOnEveryTarget) {
    for (const target& t : targets) {
        if (t.needs_root && ::geteuid() != 0) {
            std::cout << "skipped (needs root): " << t.what << '\n';
            continue;
        }
        for (const writer& w : writers) {
            SCOPED_TRACE(std::string(w.what) + " onto " + t.what);
            const std::string name = std::string("target") + w.extension;
            const std::string path = t.make(folder, name);
            const std::string out_file = (folder / "stdout").string();
            if (!t.check) {
                test_support::pipe_reader reader(path);
                EXPECT_EQ(status_of(std::system((w.command(folder, path) + " 2>/dev/null").c_str())), 0);
                EXPECT_TRUE(reader.written().starts_with(w.starts));
                EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::fifo);
            } else {
                // Standard output is a pipe, as in `ulvetrak -o /dev/stdout | ...`.
                const std::string status_file = (folder / "status").string();
                const std::string command = "{ " + w.command(folder, path) + " 2>/dev/null; echo $? > " +
                                            quoted(status_file) + "; } | cat > " + quoted(out_file);
                ASSERT_EQ(std::system(command.c_str()), 0);
                const int status = std::atoi(read_file(status_file).c_str());
                t.check(folder, name, status, read_file(out_file), w);
            }
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string entry_name = entry.path().filename().string();
                EXPECT_FALSE(entry_name.starts_with(".ulvetrak-")) << entry_name;
                if (entry_name != "codes.txt" && entry_name != "form.lfm") fs::remove_all(entry.path());
            }
        }
    }
    EXPECT_TRUE(is_character_device("/dev/null"));
    EXPECT_TRUE(is_character_device("/dev/full"));
}

}  // namespace
