// The store of resolved font names: an answer recorded is found by a later
// run in the same state, and every change that could change fontconfig's
// answer makes the store forget it. Each case makes its own font folder,
// configuration and cache folder.
#include "platform/graphics/text/font_store.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using lcl::text::font_store;
using lcl::text::stored_font;

const fs::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const fs::path sawarabi = "/usr/share/fonts/truetype/sawarabi-gothic/sawarabi-gothic-medium.ttf";

// A folder with a font folder holding DejaVu Sans, a folder with a
// configuration naming it, and a cache folder; the environment points at
// them while it lives.
class scratch {
public:
    scratch() {
        // mkdtemp replaces the six X characters in place with a unique suffix and creates the
        // folder, so root_ takes a copy before this buffer goes out of scope.
        char name[] = "/tmp/ulvetrak-font-store-XXXXXX";
        root_ = mkdtemp(name);
        fs::create_directories(root_ / "fonts");
        fs::create_directories(root_ / "config");
        fs::create_symlink(dejavu, root_ / "fonts" / "DejaVuSans.ttf");
        // The configuration lists only the scratch font folder and a fontconfig cache folder
        // inside root_, so fontconfig sees DejaVu Sans alone and writes no cache outside the
        // scratch folder.
        std::ofstream(config()) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (root_ / "fonts").string()
                                << "</dir><cachedir>" << (root_ / "fc-cache").string() << "</cachedir></fontconfig>\n";
        // Both variables are overwritten and stay set after the scratch is gone; each new scratch
        // sets them afresh.
        setenv("FONTCONFIG_FILE", config().c_str(), 1);
        setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    }
    ~scratch() {
        std::error_code error;
        // The error_code overload keeps the destructor from throwing if removal fails.
        fs::remove_all(root_, error);
    }
    fs::path root() const { return root_; }
    fs::path config() const { return root_ / "config" / "fonts.conf"; }

    // Records a name, and the face of a character its face lacks, as a
    // process that loaded this configuration does.
    void record(const std::string& name) const {
        // This reads FONTCONFIG_FILE as set by the constructor, so it sees only the scratch
        // configuration.
        FcConfig* config = FcInitLoadConfigAndFonts();
        // ASSERT_NE here returns only from record, not from the calling test.
        ASSERT_NE(config, nullptr);
        font_store store = font_store::open();
        store.record(config, name, 0, {dejavu.string(), 0, "sans-serif"});
        store.record_fallback(config, "sans-serif", 0, U'表', {sawarabi.string(), 0, ""});
        // An empty stored_font records that no face has this character, which a later
        // find_fallback returns with an empty path.
        store.record_fallback(config, "sans-serif", 0, U'\U0010FFFD', {});
        FcConfigDestroy(config);
    }

private:
    fs::path root_;
};

// Unset variables map to nullopt, so restore can unset them instead of setting them to an empty
// string.
std::map<std::string, std::optional<std::string>> saved_variables(std::initializer_list<const char*> names) {
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    return saved;
}

void restore(const std::map<std::string, std::optional<std::string>>& saved) {
    for (const auto& [name, value] : saved) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

// Checks a second open of the store against what record wrote: the name and style key, and the
// family and character key for fallbacks.
TEST(FontStore, ARecordedNameIsFoundByALaterRun) {
    scratch s;
    s.record("default");
    const font_store later = font_store::open();
    const stored_font* found = later.find("default", 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->path, dejavu.string());
    EXPECT_EQ(found->index, 0);
    EXPECT_EQ(found->family, "sans-serif");
    EXPECT_EQ(later.find("default", 1), nullptr) << "styles are part of the key";
    EXPECT_EQ(later.find("serif", 0), nullptr);
    const stored_font* japanese = later.find_fallback("sans-serif", 0, U'表');
    ASSERT_NE(japanese, nullptr);
    EXPECT_EQ(japanese->path, sawarabi.string());
    const stored_font* nowhere = later.find_fallback("sans-serif", 0, U'\U0010FFFD');
    ASSERT_NE(nowhere, nullptr) << "that no face has a character is kept too";
    EXPECT_TRUE(nowhere->path.empty());
    EXPECT_EQ(later.find_fallback("serif", 0, U'表'), nullptr) << "the family is part of the key";
}

TEST(FontStore, AnyChangeThatMayChangeTheAnswerForgetsIt) {
    struct Case {
        const char* change;
        std::function<void(const scratch&)> make;
    };
    // Each case changes one thing after recording; a fresh open must then find neither the name
    // nor the fallback.
    const Case cases[] = {
        {"a font added to a font folder",
         [](const scratch& s) { fs::create_symlink(sawarabi, s.root() / "fonts" / "sawarabi.ttf"); }},
        {"the configuration file rewritten",
         [](const scratch& s) { std::ofstream(s.config(), std::ios::app) << "<!-- changed -->\n"; }},
        {"another configuration file", [](const scratch& s) { setenv("FONTCONFIG_FILE", (s.root() / "config" / "other.conf").c_str(), 1); }},
        {"another language", [](const scratch&) { setenv("LC_ALL", "ja_JP.UTF-8", 1); }},
        {"another search path for fontconfig's library",
         [](const scratch& s) { setenv("LD_LIBRARY_PATH", (s.root() / "lib").c_str(), 1); }},
        {"a broken store file",
         [](const scratch& s) {
             // Truncates every file in the store's folder under XDG_CACHE_HOME to 40 bytes, so
             // this case depends on the store keeping its files there.
             for (const auto& entry : fs::directory_iterator(s.root() / "cache" / "ulvetrak")) fs::resize_file(entry.path(), 40);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Only these two are saved because each scratch sets FONTCONFIG_FILE and XDG_CACHE_HOME
        // itself.
        const std::map<std::string, std::optional<std::string>> saved = saved_variables({"LC_ALL", "LD_LIBRARY_PATH"});
        {
            // The inner block destroys the scratch and its folder before the variables are
            // restored.
            scratch s;
            s.record("default");
            // Proves the record was found before the change, so a missing answer below is due to
            // the change alone.
            ASSERT_NE(font_store::open().find("default", 0), nullptr);
            c.make(s);
            EXPECT_EQ(font_store::open().find("default", 0), nullptr);
            EXPECT_EQ(font_store::open().find_fallback("sans-serif", 0, U'表'), nullptr);
        }
        restore(saved);
    }
}

TEST(FontStore, WithoutACacheFolderNothingIsKept) {
    scratch s;
    // The value is copied because unsetenv may invalidate the pointer getenv returned.
    const char* home = std::getenv("HOME");
    const std::string saved_home = home ? home : "";
    unsetenv("HOME");
    // With neither HOME nor XDG_CACHE_HOME set there is no cache folder; record must still return
    // normally and leave nothing for a later open.
    unsetenv("XDG_CACHE_HOME");
    s.record("default");
    EXPECT_EQ(font_store::open().find("default", 0), nullptr);
    // HOME is set again only if it was set before; XDG_CACHE_HOME is left unset for the next
    // scratch to set.
    if (home) setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
