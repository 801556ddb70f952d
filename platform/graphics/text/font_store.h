#pragma once
// Font names resolved in earlier runs, and the faces that drew characters
// the found faces lack, kept in a file of the user's cache folder with the state of everything fontconfig's answer depends on: its
// configuration files and folders, the font folders, the environment, the
// program and the library's version. While none of these has changed, a name
// found there resolves to the face fontconfig gave for it, and a short run
// need not load fontconfig's configuration, which costs most of its time.
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// fontconfig's configuration, as fontconfig.h declares it.
typedef struct _FcConfig FcConfig;

namespace lcl::text {

// Where a name's face is: its file and face index, and the family that
// fontconfig was asked for.
struct stored_font {
    std::string path;
    int index = 0;
    std::string family;
};

class font_store {
public:
    // The store of this environment, with what its file holds if that file
    // is readable and still current; an empty store otherwise.
    static font_store open();

    const stored_font* find(const std::string& name, int styles) const;

    // Adds a name's face, found by fontconfig with `config`, and writes the
    // file again with the state of the configuration as it is now. Nothing
    // is kept where the user has no cache folder or it cannot be written.
    void record(FcConfig* config, const std::string& name, int styles, const stored_font& font);

    // The face that draws a character which the faces found for the family
    // and styles lack; its path is empty where no face has the character.
    const stored_font* find_fallback(const std::string& family, int styles, char32_t character) const;
    void record_fallback(FcConfig* config, const std::string& family, int styles, char32_t character,
                         const stored_font& font);

private:
    using fallback_key = std::tuple<std::string, int, char32_t>;
    // Starts the record anew when the state it was read with is gone or it has grown too large.
    void renew(FcConfig* config);
    void write() const;

    std::filesystem::path file_;
    std::map<std::pair<std::string, int>, stored_font> fonts_;  // by name and styles
    std::map<fallback_key, stored_font> fallbacks_;             // by family, styles and character
    std::vector<std::pair<std::string, std::string>> watched_;  // path and state when recorded
};

}  // namespace lcl::text
