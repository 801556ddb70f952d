/*
 * Keeps, in one file per environment under the user's cache folder, the faces fontconfig gave for
 * font names and for characters a family lacks. open() names the file by a hash of the environment
 * key, then accepts its contents only if the stored key matches in full and every watched path
 * still has its recorded state; a mismatch or a malformed field gives an empty store that still
 * knows its file. record() and record_fallback() call renew(), add the entry and rewrite the whole
 * file as NUL-separated fields, in the order open() reads them.
 */
#include "platform/graphics/text/font_store.h"

#include "platform/graphics/text/fontconfig_library.h"


#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace lcl::text {

namespace {

namespace fs = std::filesystem;

// Begins the environment key, so a file written in another layout never matches and is read as an
// empty store.
constexpr const char* format_name = "ulvetrak-font-store-2";
// Larger files are read as empty by read_file, so open() starts with an empty store.
constexpr std::size_t max_file_bytes = std::size_t(1) << 20;
// renew() starts anew once a map reaches its bound: at 256 names the next record clears everything
// and keeps only the new entry.
constexpr std::size_t max_fonts = 256;
constexpr std::size_t max_fallbacks = 4096;

// The environment fontconfig reads, besides its files: where its
// configuration and the user's folders are, the languages, and the program's
// name, which configuration rules may test; and where the dynamic loader
// looks for fontconfig itself.
constexpr const char* environment_variables[] = {
    "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG", "LC_ALL", "LC_CTYPE", "LANG",
    "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "LD_LIBRARY_PATH", "LD_PRELOAD"};

// The loader's list of libraries, which says where fontconfig is found.
constexpr const char* loader_cache = "/etc/ld.so.cache";

// The running executable's path, so each program gets its own store; empty when the link cannot be
// read.
std::string program_path() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).string();
}

// Everything besides files that the answers depend on, as one text.
std::string environment_key() {
    std::string key = format_name;
    key += '\n' + program_path() + '\n';
    for (const char* name : environment_variables) {
        const char* value = std::getenv(name);
        // A set variable gives "NAME=value" and an unset one "NAME-", so unset and empty differ:
        // HOME unset is "HOME-", HOME empty is "HOME=".
        key += std::string(name) + (value ? "=" + std::string(value) : std::string("-")) + '\n';
    }
    return key;
}

// FNV-1a, to name the store of each environment.
std::uint64_t hash_of(const std::string& text) {
    // The 64-bit FNV offset basis; each byte is XORed in and then multiplied by the FNV prime,
    // wrapping modulo 2^64. A collision only leads open() to compare the full key and reject the
    // file.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

fs::path cache_folder() {
    // Only absolute paths count; with neither variable usable the path is empty and the store
    // never reads or writes a file.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') return fs::path(cache) / "ulvetrak";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return fs::path(home) / ".cache" / "ulvetrak";
    return {};
}

// What a change of the path would change: its time of change, size, inode and
// mode, or that it is missing.
std::string state_of(const std::string& path) {
    struct stat info {};
    // A path that appears later turns "missing" into a real state, so creating a watched file
    // makes the store stale.
    if (stat(path.c_str(), &info) != 0) return "missing";
    // The nanoseconds make two changes within the same second differ.
    return std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec) + ' ' +
           std::to_string(info.st_size) + ' ' + std::to_string(info.st_ino) + ' ' + std::to_string(info.st_mode);
}

void add_all(std::set<std::string>& paths, FcStrList* list) {
    // fontconfig may give no list; StrListDone frees it once its strings have been copied into the
    // set.
    if (!list) return;
    while (FcChar8* path = loaded_fontconfig().StrListNext(list)) paths.insert(reinterpret_cast<const char*>(path));
    loaded_fontconfig().StrListDone(list);
}

// The files and folders whose state fontconfig's answers depend on: the
// library's file (an update of fontconfig replaces it) and the loader's list,
// the configuration files it read and their folders, its configuration and
// font folders, and the places where a user's configuration or fonts would
// appear (not the home folder itself, which changes far too often).
std::vector<std::string> watched_paths(FcConfig* config) {
    // The set drops duplicates and sorts, so the same environment always writes its paths in the
    // same order.
    std::set<std::string> paths{loaded_fontconfig().library_file, loader_cache};
    FcConfigFileInfoIter files;
    loaded_fontconfig().ConfigFileInfoIterInit(config, &files);
    do {
        FcChar8* name = nullptr;
        FcChar8* description = nullptr;
        FcBool enabled = FcFalse;
        // continue in a do-while still reaches the condition, so a failed Get moves on to the next
        // file instead of looping.
        if (!loaded_fontconfig().ConfigFileInfoIterGet(config, &files, &name, &description, &enabled)) continue;
        const std::string path = reinterpret_cast<const char*>(name);
        paths.insert(path);
        // The folder as well, since adding or removing a file in it changes the folder's time.
        paths.insert(fs::path(path).parent_path().string());
        // The strings Get hands out are freed here, after being copied.
        loaded_fontconfig().StrFree(name);
        loaded_fontconfig().StrFree(description);
    } while (loaded_fontconfig().ConfigFileInfoIterNext(config, &files));
    add_all(paths, loaded_fontconfig().ConfigGetConfigDirs(config));
    add_all(paths, loaded_fontconfig().ConfigGetFontDirs(config));
    // Watched even when absent, so creating it marks the store stale.
    paths.insert("/etc/fonts/local.conf");
    const auto user_folder = [](const char* variable, const char* below_home) -> fs::path {
        const char* value = std::getenv(variable);
        if (value && value[0] == '/') return value;
        const char* home = std::getenv("HOME");
        return home && home[0] == '/' ? fs::path(home) / below_home : fs::path();
    };
    if (const fs::path config_home = user_folder("XDG_CONFIG_HOME", ".config"); !config_home.empty()) {
        paths.insert((config_home / "fontconfig").string());
        paths.insert((config_home / "fontconfig" / "fonts.conf").string());
        paths.insert((config_home / "fontconfig" / "conf.d").string());
    }
    if (const fs::path data_home = user_folder("XDG_DATA_HOME", ".local/share"); !data_home.empty())
        paths.insert((data_home / "fonts").string());
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        for (const char* name : {".fonts.conf", ".fonts.conf.d", ".fonts"}) paths.insert((fs::path(home) / name).string());
    }
    // An empty entry, such as an unknown library file or the parent of a bare file name, is not
    // watched.
    paths.erase("");
    return {paths.begin(), paths.end()};
}

// Fields separated by NUL bytes, which no path or font name holds.
class fields {
public:
    explicit fields(std::string text) : text_(std::move(text)) {}
    // A field must end with a NUL; trailing bytes without one are refused, so a file cut off
    // mid-field fails to parse.
    bool next(std::string& field) {
        if (pos_ >= text_.size()) return false;
        const std::size_t end = text_.find('\0', pos_);
        if (end == std::string::npos) return false;
        field = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }
    bool next_number(std::size_t& number) {
        std::string field;
        // At most 9 digits, so the value stays below 10^9 and fits stoul and the int casts in
        // open(); signs, spaces and empty fields are refused.
        if (!next(field) || field.empty() || field.size() > 9 || field.find_first_not_of("0123456789") != std::string::npos)
            return false;
        number = std::stoul(field);
        return true;
    }

private:
    std::string text_;
    std::size_t pos_ = 0;
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (!in) return text;
    text.assign(std::istreambuf_iterator<char>(in), {});
    // An unreadable or oversized file reads as empty, which open() then treats as an empty store.
    return text.size() <= max_file_bytes ? text : std::string();
}

}  // namespace

font_store font_store::open() {
    font_store store;
    const fs::path folder = cache_folder();
    // Without a cache folder file_ stays empty, and record() keeps nothing.
    if (folder.empty()) return store;
    const std::string key = environment_key();
    std::ostringstream name;
    name << "fonts-" << std::hex << hash_of(key);
    // Set before reading, so even a rejected file is replaced by the next record.
    store.file_ = folder / name.str();

    fields in(read_file(store.file_));
    std::string stored_key;
    std::size_t watched = 0, fonts = 0, fallbacks = 0;
    // The full key is compared, not just the hash in the file's name.
    if (!in.next(stored_key) || stored_key != key || !in.next_number(watched)) return store;
    std::vector<std::pair<std::string, std::string>> states;
    for (std::size_t i = 0; i < watched; ++i) {
        std::string path, state;
        // One watched path whose state differs makes the whole file stale.
        if (!in.next(path) || !in.next(state) || state_of(path) != state) return store;
        states.emplace_back(path, state);
    }
    if (!in.next_number(fonts)) return store;
    std::map<std::pair<std::string, int>, stored_font> found;
    for (std::size_t i = 0; i < fonts; ++i) {
        std::string font_name;
        std::size_t styles = 0, index = 0;
        stored_font font;
        if (!in.next(font_name) || !in.next_number(styles) || !in.next(font.path) || !in.next_number(index) ||
            !in.next(font.family))
            return store;
        font.index = int(index);
        // emplace keeps the first of duplicate keys.
        found.emplace(std::make_pair(font_name, int(styles)), font);
    }
    if (!in.next_number(fallbacks)) return store;
    std::map<fallback_key, stored_font> found_fallbacks;
    for (std::size_t i = 0; i < fallbacks; ++i) {
        std::string family;
        std::size_t styles = 0, character = 0, index = 0;
        stored_font font;
        if (!in.next(family) || !in.next_number(styles) || !in.next_number(character) || !in.next(font.path) ||
            !in.next_number(index))
            return store;
        font.index = int(index);
        found_fallbacks.emplace(fallback_key{family, int(styles), char32_t(character)}, font);
    }
    // Moved in only after every field has parsed, so a partly readable file leaves all three
    // empty.
    store.watched_ = std::move(states);
    store.fonts_ = std::move(found);
    store.fallbacks_ = std::move(found_fallbacks);
    return store;
}

const stored_font* font_store::find(const std::string& name, int styles) const {
    const auto found = fonts_.find({name, styles});
    return found == fonts_.end() ? nullptr : &found->second;
}

const stored_font* font_store::find_fallback(const std::string& family, int styles, char32_t character) const {
    const auto found = fallbacks_.find({family, styles, character});
    return found == fallbacks_.end() ? nullptr : &found->second;
}

void font_store::renew(FcConfig* config) {
    // Keeps the contents while a snapshot exists and neither map is full; an empty watched_ (a new
    // or rejected store) or a full map drops everything and snapshots the paths as they are now.
    if (!watched_.empty() && fonts_.size() < max_fonts && fallbacks_.size() < max_fallbacks) return;
    fonts_.clear();
    fallbacks_.clear();
    watched_.clear();
    for (const std::string& path : watched_paths(config)) watched_.emplace_back(path, state_of(path));
}

void font_store::record(FcConfig* config, const std::string& name, int styles, const stored_font& font) {
    // NUL separates the file's fields, so a name or path holding one would shift every field after
    // it.
    if (file_.empty() || !config || name.find('\0') != std::string::npos || font.path.find('\0') != std::string::npos)
        return;
    renew(config);
    fonts_[{name, styles}] = font;
    write();
}

void font_store::record_fallback(FcConfig* config, const std::string& family, int styles, char32_t character,
                                 const stored_font& font) {
    if (file_.empty() || !config || family.find('\0') != std::string::npos || font.path.find('\0') != std::string::npos)
        return;
    renew(config);
    fallbacks_[{family, styles, character}] = font;
    write();
}

void font_store::write() const {
    // Key, watched count, path and state pairs, font count, five fields per font, fallback count,
    // five per fallback: the order open() reads.
    std::string text = environment_key() + '\0' + std::to_string(watched_.size()) + '\0';
    for (const auto& [path, state] : watched_) text += path + '\0' + state + '\0';
    text += std::to_string(fonts_.size()) + '\0';
    for (const auto& [key, stored] : fonts_)
        text += key.first + '\0' + std::to_string(key.second) + '\0' + stored.path + '\0' + std::to_string(stored.index) +
                '\0' + stored.family + '\0';
    text += std::to_string(fallbacks_.size()) + '\0';
    for (const auto& [key, stored] : fallbacks_)
        text += std::get<0>(key) + '\0' + std::to_string(std::get<1>(key)) + '\0' + std::to_string(std::get<2>(key)) +
                '\0' + stored.path + '\0' + std::to_string(stored.index) + '\0';

    // Written beside the file and renamed over it, so that a reader sees the whole of one version.
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    // mkstemp replaces the XXXXXX in place with a new, unique file in the same folder, so the
    // rename stays on one filesystem.
    std::string temporary = (file_.parent_path() / ".fonts-XXXXXX").string();
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return;
    const bool written = ::write(descriptor, text.data(), text.size()) == ssize_t(text.size());
    const bool closed = ::close(descriptor) == 0;
    // Any failed step removes the temporary and leaves the previous file as it was.
    if (!written || !closed || std::rename(temporary.c_str(), file_.c_str()) != 0) ::unlink(temporary.c_str());
}

}  // namespace lcl::text
