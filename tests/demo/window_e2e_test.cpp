// The real demonstration program on an X display (ctest starts this test
// under xvfb-run): find its window, type into the edit box and press the
// button with xdotool, photograph the window and decode the control's area.
#include "platform/graphics/bmp_codec.h"
#include "tests/support/decoders.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Where the control, the edit box and the button lie in the window's client area.
constexpr int control_left = 40, control_top = 80, control_width = 120, control_height = 304;
constexpr int edit_x = 48 + 270 / 2, edit_y = 32 + 23 / 2;
constexpr int button_x = 40 + 128 / 2, button_y = 408 + 40 / 2;
// How many screenshots to take, a tenth of a second apart, while the window catches up.
constexpr int attempts = 50;

const std::filesystem::path bin = std::filesystem::canonical("/proc/self/exe").parent_path();

std::string output_of(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer;
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    return out;
}

void run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// The demonstration program, ended when the test ends.
class demo_process {
public:
    demo_process() {
        const std::string program = (bin / "ulvetrak-demo").string();
        char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
        if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = -1;
    }
    ~demo_process() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    demo_process(const demo_process&) = delete;
    demo_process& operator=(const demo_process&) = delete;
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// The control's part of a photograph of the window.
std::unique_ptr<lcl::TBitmap> control_area(const std::string& window) {
    const std::string file = "/tmp/ulvetrak-e2e-" + std::to_string(getpid()) + ".bmp";
    if (std::system((bin / "ulvetrak-screenshot").string().append(" " + window + " " + file).c_str()) != 0) return nullptr;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(file.c_str());
    lcl::TBitmap shot;
    lcl::ReadBmp(bytes, shot);
    auto area = std::make_unique<lcl::TBitmap>();
    area->SetSize(control_width, control_height);
    for (int y = 0; y < control_height; ++y)
        for (int x = 0; x < control_width; ++x) area->set_pixel(x, y, shot.pixel(control_left + x, control_top + y));
    return area;
}

TEST(DemoProgram, RendersWhatIsTypedWhenTheButtonIsClicked) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (ctest runs this test under xvfb-run)";
    const demo_process demo;
    ASSERT_TRUE(demo.started());
    std::istringstream found(output_of("timeout 20 xdotool search --sync --name '^Form1$'"));
    std::string window;
    ASSERT_TRUE(found >> window) << "no window named Form1";
    EXPECT_NE(output_of("xdotool getwindowgeometry " + window).find("Geometry: 465x463"), std::string::npos);

    const std::string at = "xdotool mousemove --window " + window + " ";
    run(at + std::to_string(edit_x) + " " + std::to_string(edit_y) + " click --repeat 3 1");  // selects the text
    run("xdotool type abc");
    run(at + std::to_string(button_x) + " " + std::to_string(button_y) + " click 1");

    std::string decoded;
    for (int i = 0; i < attempts && decoded != "abc"; ++i) {
        usleep(100000);
        if (const auto area = control_area(window)) decoded = test_support::zbar_read(*test_support::with_border(*area, 10), "code128");
    }
    EXPECT_EQ(decoded, "abc");
}

}  // namespace
