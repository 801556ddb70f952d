#include "platform/graphics/text/text_renderer.h"

#include "platform/graphics/text/font_store.h"
#include "platform/graphics/text/fontconfig_library.h"
#include "platform/graphics/text/glyph_outline.h"
#include "platform/strings/utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lcl::text {

namespace {

// When the rendered glyphs of all faces exceed this many bytes, they are dropped
// before the next glyph is rendered; each glyph also counts a fixed overhead.
// Their measures stay: measuring a text never renders a glyph twice.
constexpr std::size_t glyph_budget = std::size_t(32) << 20;
constexpr std::size_t glyph_overhead = 64;
// The same for glyph outlines: beyond this many bytes they are dropped before
// the next is loaded (those in use stay alive with their users).
constexpr std::size_t outline_budget = std::size_t(8) << 20;
// Pixels added around a face's declared bounding box: hinting may move ink a little past it.
constexpr int reach_slack = 2;
// Resolved font names kept before the table is emptied, so endless distinct names stay bounded.
constexpr std::size_t name_limit = 1024;
// Characters whose fallback face a face keeps before its table is emptied.
constexpr std::size_t fallback_limit = 4096;
constexpr const char* default_family = "sans-serif";
// The styles that choose a face, as bits of one number.
constexpr int bold_style = 1, italic_style = 2;

// Coverage in 4 steps (0, 85, 170, 255): black text on white then takes four
// grey levels, which PNG stores in 2 bits a pixel instead of 8, and its edges
// still look smooth at the sizes of a barcode's text.
std::uint8_t four_levels(std::uint8_t coverage) { return std::uint8_t((coverage * 3 + 127) / 255 * 85); }

// Where a glyph draws: the pen advance, and the offset and size of its coverage image.
struct glyph_metrics {
    int advance = 0;
    int left = 0, top = 0;
    int width = 0, rows = 0;
};

// A glyph as drawn: the pen advance, the offset of its coverage image from the
// pen on the baseline (top counts upward), and the coverage, 0 to 255 per pixel.
struct rendered_glyph {
    int advance = 0;
    int left = 0, top = 0;
    int width = 0, rows = 0;
    std::vector<std::uint8_t> coverage;
};

// An opened font file, the glyph index of each ASCII character, and the
// family and styles it was first found for: characters it lacks are looked
// for in the faces fontconfig sorts for that request.
struct face_file {
    FT_Face face = nullptr;
    std::string path;
    int index = 0;
    std::array<FT_UInt, 128> ascii_index{};
    std::string family;
    int styles = 0;
    FcFontSet* fallback_order = nullptr;  // sorted on first need, fonts adding no character left out
};

// 26.6 fixed-point pixels rounded down and up to whole pixels.
std::int64_t floor_px(FT_Pos v) { return std::int64_t(v) >> 6; }
std::int64_t ceil_px(FT_Pos v) { return (std::int64_t(v) + 63) >> 6; }

}  // namespace

class sized_face {
public:
    face_file* file = nullptr;
    FT_Size size = nullptr;
    int pixels = 0;
    int ascent = 0, descent = 0;
    int max_advance = 0;
    // How far ink may reach from the pen: left of it, right of it, above and
    // below the baseline; widened, under the cache's lock, by the faces that
    // draw the characters this one lacks.
    std::atomic<int> reach_left = 0, reach_right = 0, reach_up = 0, reach_down = 0;
    // By character, the face that draws a character this one lacks; nullptr
    // where no installed face has it (this face's missing-glyph box draws it).
    std::unordered_map<char32_t, sized_face*> fallbacks;
    std::unordered_map<FT_UInt, rendered_glyph> glyphs;  // by glyph index
    std::array<const rendered_glyph*, 128> ascii{};     // by character, into glyphs
    // Kept for the face's life: at most one entry per glyph of the face.
    std::unordered_map<FT_UInt, glyph_metrics> metrics;  // by glyph index
    // By character, into metrics; set once, read without the cache's lock.
    std::array<std::atomic<const glyph_metrics*>, 128> ascii_metrics{};
};

namespace {

class face_cache {
public:
    ~face_cache();
    // The face and index of a character's glyph, and the pen advance it is measured with.
    struct placed_glyph {
        const sized_face* face;
        FT_UInt index;
        int advance;
    };
    placed_glyph placed(sized_face& face, char32_t character);
    sized_face* face_for(const face_request& request);
    const rendered_glyph& glyph(sized_face& face, char32_t character);
    const glyph_metrics& metrics(sized_face& face, char32_t character);
    std::shared_ptr<const glyph_outline> outline(const glyph_place& place);
    // Shared by threads that only draw glyphs already rendered; taken alone
    // for anything that looks up, renders or drops glyphs.
    std::shared_mutex mutex;

private:
    void initialise();
    // fontconfig's configuration, loaded on first need: names the store does
    // not know and characters a face lacks need it, others do not.
    FcConfig* fontconfig();
    face_file* resolve(const std::string& name, int styles);
    face_file* stored(const std::string& name, int styles);
    face_file* match(const std::string& family, int styles);
    face_file* open(const std::string& path, int index);
    sized_face* sized(face_file* file, int pixels);
    // A face and the index of a character's glyph in it.
    struct glyph_source {
        sized_face* face;
        FT_UInt index;
    };
    glyph_source source_of(sized_face& face, char32_t character);
    sized_face* fallback(sized_face& face, char32_t character);
    face_file* fallback_file(face_file& file, char32_t character);
    face_file* sorted_fallback_file(face_file& file, char32_t character);
    const rendered_glyph& glyph_at(sized_face& face, FT_UInt index);
    rendered_glyph render(sized_face& face, FT_UInt index) const;
    glyph_outline load_outline(const glyph_place& place);
    void drop_glyphs();

    bool initialised_ = false;
    FT_Library library_ = nullptr;
    font_store store_;
    bool fontconfig_loaded_ = false;
    FcConfig* config_ = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<face_file>> files_;   // by path and face index
    std::map<std::pair<std::string, int>, face_file*> names_;          // nullptr: no font at all
    std::map<std::pair<face_file*, int>, std::unique_ptr<sized_face>> sized_;  // by pixels per em
    std::size_t glyph_bytes_ = 0;
    using outline_key = std::tuple<std::string, int, unsigned, int>;  // file, face index, glyph, pixels per em
    std::map<outline_key, std::shared_ptr<const glyph_outline>> outlines_;
    std::size_t outline_bytes_ = 0;
};

face_cache& cache() {
    static face_cache instance;
    return instance;
}

face_cache::~face_cache() {
    for (auto& entry : sized_) FT_Done_Size(entry.second->size);
    for (auto& entry : files_) {
        FT_Done_Face(entry.second->face);
        if (entry.second->fallback_order) loaded_fontconfig().FontSetDestroy(entry.second->fallback_order);
    }
    if (library_) FT_Done_FreeType(library_);
    if (config_) loaded_fontconfig().ConfigDestroy(config_);
}

void face_cache::initialise() {
    initialised_ = true;
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    store_ = font_store::open();
}

FcConfig* face_cache::fontconfig() {
    if (!fontconfig_loaded_) {
        fontconfig_loaded_ = true;
        const fontconfig_functions* library = fontconfig_library();
        config_ = library ? library->InitLoadConfigAndFonts() : nullptr;
    }
    return config_;
}

sized_face* face_cache::face_for(const face_request& request) {
    if (!initialised_) initialise();
    face_file* file = resolve(request.name, (request.bold ? bold_style : 0) | (request.italic ? italic_style : 0));
    return file ? sized(file, request.pixels_per_em) : nullptr;
}

face_file* face_cache::resolve(const std::string& name, int styles) {
    const auto key = std::make_pair(name, styles);
    if (const auto found = names_.find(key); found != names_.end()) return found->second;
    face_file* file = stored(name, styles);
    if (!file) {
        // A name holding a NUL is no font's name: fontconfig would read only its first part.
        const bool nameable = name.find('\0') == std::string::npos;
        file = nameable ? match(name == "default" ? default_family : name, styles) : nullptr;
        if (!file) file = match(default_family, styles);
        if (file) store_.record(config_, name, styles, {file->path, file->index, file->family});
    }
    if (names_.size() >= name_limit) names_.clear();
    names_.emplace(key, file);
    return file;
}

// The request for a family in these styles, with the configuration's and
// the defaults' substitutions made; nullptr when out of memory.
FcPattern* family_pattern(FcConfig* config, const std::string& family, int styles) {
    FcPattern* pattern = loaded_fontconfig().PatternCreate();
    if (!pattern) return nullptr;
    loaded_fontconfig().PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    loaded_fontconfig().PatternAddInteger(pattern, FC_WEIGHT, styles & bold_style ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    loaded_fontconfig().PatternAddInteger(pattern, FC_SLANT, styles & italic_style ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    loaded_fontconfig().ConfigSubstitute(config, pattern, FcMatchPattern);
    loaded_fontconfig().DefaultSubstitute(pattern);
    return pattern;
}

// The face the store holds for the name, opened without fontconfig; nullptr
// when the store does not know the name or its file cannot be opened.
face_file* face_cache::stored(const std::string& name, int styles) {
    const stored_font* font = library_ ? store_.find(name, styles) : nullptr;
    if (!font) return nullptr;
    face_file* file = open(font->path, font->index);
    if (file && file->family.empty()) {
        file->family = font->family;
        file->styles = styles;
    }
    return file;
}

// fontconfig answers an unknown family with its default sans-serif face; the
// caller retries with sans-serif when the answer cannot be opened.
face_file* face_cache::match(const std::string& family, int styles) {
    if (!library_ || !fontconfig()) return nullptr;
    FcPattern* pattern = family_pattern(config_, family, styles);
    if (!pattern) return nullptr;
    FcResult result = FcResultNoMatch;
    FcPattern* found = loaded_fontconfig().FontMatch(config_, pattern, &result);
    loaded_fontconfig().PatternDestroy(pattern);
    if (!found) return nullptr;
    face_file* file = nullptr;
    FcChar8* path = nullptr;
    int index = 0;
    if (loaded_fontconfig().PatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
        loaded_fontconfig().PatternGetInteger(found, FC_INDEX, 0, &index);
        file = open(reinterpret_cast<const char*>(path), index);
    }
    loaded_fontconfig().PatternDestroy(found);
    if (file && file->family.empty()) {
        file->family = family;
        file->styles = styles;
    }
    return file;
}

// Only scalable faces are kept: every size must be available.
face_file* face_cache::open(const std::string& path, int index) {
    const auto key = std::make_pair(path, index);
    if (const auto found = files_.find(key); found != files_.end()) return found->second.get();
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path.c_str(), index, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    auto file = std::make_unique<face_file>();
    file->face = face;
    file->path = path;
    file->index = index;
    for (char32_t c = 0; c < 128; ++c) file->ascii_index[c] = FT_Get_Char_Index(face, c);
    return files_.emplace(key, std::move(file)).first->second.get();
}

sized_face* face_cache::sized(face_file* file, int pixels) {
    const auto key = std::make_pair(file, pixels);
    if (const auto found = sized_.find(key); found != sized_.end()) return found->second.get();
    FT_Face face = file->face;
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0) return nullptr;
    FT_Activate_Size(size);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0) {
        FT_Done_Size(size);
        return nullptr;
    }
    auto made = std::make_unique<sized_face>();
    sized_face& s = *made;
    const FT_Size_Metrics& m = size->metrics;
    s.file = file;
    s.size = size;
    s.pixels = pixels;
    s.ascent = int(std::max<std::int64_t>(ceil_px(m.ascender), 0));
    s.descent = int(std::max<std::int64_t>(ceil_px(-m.descender), 0));
    s.max_advance = int(ceil_px(FT_MulFix(face->max_advance_width, m.x_scale)) + 1);
    s.reach_left = int(std::max<std::int64_t>(-floor_px(FT_MulFix(face->bbox.xMin, m.x_scale)), 0)) + reach_slack;
    s.reach_right = int(std::max<std::int64_t>(ceil_px(FT_MulFix(face->bbox.xMax, m.x_scale)), s.max_advance)) + reach_slack;
    s.reach_up = int(std::max<std::int64_t>(ceil_px(FT_MulFix(face->bbox.yMax, m.y_scale)), s.ascent)) + reach_slack;
    s.reach_down = int(std::max<std::int64_t>(-floor_px(FT_MulFix(face->bbox.yMin, m.y_scale)), s.descent)) + reach_slack;
    return sized_.emplace(key, std::move(made)).first->second.get();
}

const rendered_glyph& face_cache::glyph(sized_face& face, char32_t character) {
    const bool ascii = character < 128;
    if (ascii && face.ascii[character]) return *face.ascii[character];
    const glyph_source source = source_of(face, character);
    const rendered_glyph& found = glyph_at(*source.face, source.index);
    if (ascii) face.ascii[character] = &found;
    return found;
}

const glyph_metrics& face_cache::metrics(sized_face& face, char32_t character) {
    const bool ascii = character < 128;
    if (ascii)
        if (const glyph_metrics* known = face.ascii_metrics[character].load(std::memory_order_acquire)) return *known;
    const glyph_source source = source_of(face, character);
    auto found = source.face->metrics.find(source.index);
    if (found == source.face->metrics.end()) {
        glyph_at(*source.face, source.index);
        found = source.face->metrics.find(source.index);
    }
    if (ascii) face.ascii_metrics[character].store(&found->second, std::memory_order_release);
    return found->second;
}

const rendered_glyph& face_cache::glyph_at(sized_face& face, FT_UInt index) {
    auto found = face.glyphs.find(index);
    if (found == face.glyphs.end()) {
        if (glyph_bytes_ > glyph_budget) drop_glyphs();
        found = face.glyphs.emplace(index, render(face, index)).first;
        glyph_bytes_ += found->second.coverage.size() + glyph_overhead;
        const rendered_glyph& g = found->second;
        face.metrics.try_emplace(index, glyph_metrics{g.advance, g.left, g.top, g.width, g.rows});
    }
    return found->second;
}

// The face's own glyph when it has one; else the glyph of the face that
// draws the character for it; else the face's missing-glyph box (index 0).
face_cache::glyph_source face_cache::source_of(sized_face& face, char32_t character) {
    const FT_UInt index = character < 128 ? face.file->ascii_index[character] : FT_Get_Char_Index(face.file->face, character);
    if (index != 0) return {&face, index};
    sized_face* other = fallback(face, character);
    return other ? glyph_source{other, FT_Get_Char_Index(other->file->face, character)} : glyph_source{&face, 0};
}

// The face at this face's size that draws a character it lacks, found once
// per character; its ink widens how far this face's text may reach.
sized_face* face_cache::fallback(sized_face& face, char32_t character) {
    if (const auto known = face.fallbacks.find(character); known != face.fallbacks.end()) return known->second;
    face_file* file = fallback_file(*face.file, character);
    sized_face* other = file ? sized(file, face.pixels) : nullptr;
    if (other) {
        const auto widen = [](std::atomic<int>& reach, int by) { reach.store(std::max(reach.load(), by)); };
        widen(face.reach_left, other->reach_left);
        widen(face.reach_right, other->reach_right);
        widen(face.reach_up, other->reach_up);
        widen(face.reach_down, other->reach_down);
    }
    if (face.fallbacks.size() >= fallback_limit) face.fallbacks.clear();
    face.fallbacks.emplace(character, other);
    return other;
}

// The face that draws a character the file lacks, as the store of earlier
// runs knows it or else as fontconfig sorts it (and then kept in the store);
// nullptr when no face has it.
face_file* face_cache::fallback_file(face_file& file, char32_t character) {
    if (const stored_font* known = store_.find_fallback(file.family, file.styles, character)) {
        face_file* other = known->path.empty() ? nullptr : open(known->path, known->index);
        if (known->path.empty() || (other && other != &file && FT_Get_Char_Index(other->face, character) != 0)) return other;
    }
    face_file* found = sorted_fallback_file(file, character);
    const stored_font kept = found ? stored_font{found->path, found->index, {}} : stored_font{};
    store_.record_fallback(config_, file.family, file.styles, character, kept);
    return found;
}

// The first face that has the character among those fontconfig sorts for the
// family and styles the file was found for; nullptr when none has it.
face_file* face_cache::sorted_fallback_file(face_file& file, char32_t character) {
    if (!file.fallback_order) {
        if (!fontconfig()) return nullptr;
        FcPattern* pattern = family_pattern(config_, file.family, file.styles);
        if (!pattern) return nullptr;
        FcResult result = FcResultNoMatch;
        file.fallback_order = loaded_fontconfig().FontSort(config_, pattern, FcTrue, nullptr, &result);
        loaded_fontconfig().PatternDestroy(pattern);
        if (!file.fallback_order) return nullptr;
    }
    for (int i = 0; i < file.fallback_order->nfont; ++i) {
        const FcPattern* font = file.fallback_order->fonts[i];
        FcCharSet* characters = nullptr;
        FcChar8* path = nullptr;
        int index = 0;
        if (loaded_fontconfig().PatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch || !loaded_fontconfig().CharSetHasChar(characters, character))
            continue;
        if (loaded_fontconfig().PatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) continue;
        loaded_fontconfig().PatternGetInteger(font, FC_INDEX, 0, &index);
        face_file* other = open(reinterpret_cast<const char*>(path), index);
        if (other && other != &file && FT_Get_Char_Index(other->face, character) != 0) return other;
    }
    return nullptr;
}

face_cache::placed_glyph face_cache::placed(sized_face& face, char32_t character) {
    const glyph_source source = source_of(face, character);
    return {source.face, source.index, metrics(face, character).advance};
}

void face_cache::drop_glyphs() {
    for (auto& entry : sized_) {
        entry.second->glyphs.clear();
        entry.second->ascii.fill(nullptr);
    }
    glyph_bytes_ = 0;
}

// A glyph that cannot be loaded or rendered draws nothing and takes no room.
rendered_glyph face_cache::render(sized_face& face, FT_UInt index) const {
    rendered_glyph glyph;
    FT_Face ft = face.file->face;
    FT_Activate_Size(face.size);
    if (FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT | FT_LOAD_RENDER) != 0) return glyph;
    const FT_GlyphSlot slot = ft->glyph;
    // Advances never run backwards nor past the face's widest, so a pen only moves right, and boundedly.
    glyph.advance = int(std::clamp<std::int64_t>(floor_px(slot->advance.x + 32), 0, face.max_advance));
    const FT_Bitmap& image = slot->bitmap;
    const bool readable = image.pixel_mode == FT_PIXEL_MODE_GRAY && image.pitch >= int(image.width);
    if (!readable || image.width == 0 || image.rows == 0) return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int(image.width);
    glyph.rows = int(image.rows);
    glyph.coverage.resize(std::size_t(glyph.width) * std::size_t(glyph.rows));
    for (int row = 0; row < glyph.rows; ++row)
        std::transform(image.buffer + std::size_t(row) * std::size_t(image.pitch),
                       image.buffer + std::size_t(row) * std::size_t(image.pitch) + glyph.width,
                       glyph.coverage.begin() + std::ptrdiff_t(row) * glyph.width, four_levels);
    return glyph;
}

std::shared_ptr<const glyph_outline> face_cache::outline(const glyph_place& place) {
    outline_key key{place.file, place.face_index, place.glyph, place.pixels_per_em};
    if (const auto found = outlines_.find(key); found != outlines_.end()) return found->second;
    if (outline_bytes_ > outline_budget) {
        outlines_.clear();
        outline_bytes_ = 0;
    }
    auto loaded = std::make_shared<const glyph_outline>(load_outline(place));
    outline_bytes_ += loaded->steps.size() + loaded->points.size() * sizeof(glyph_outline::point) + glyph_overhead;
    return outlines_.emplace(std::move(key), std::move(loaded)).first->second;
}

// Unhinted, as vector renderers draw glyphs at any scale; without bitmaps,
// which have no outline. A glyph at no size has none either.
glyph_outline face_cache::load_outline(const glyph_place& place) {
    if (!initialised_) initialise();
    face_file* file = library_ && place.pixels_per_em > 0 ? open(place.file, place.face_index) : nullptr;
    sized_face* face = file ? sized(file, place.pixels_per_em) : nullptr;
    if (!face) return {};
    FT_Activate_Size(face->size);
    if (FT_Load_Glyph(file->face, place.glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
    return outline_in(*file->face->glyph);
}

}  // namespace

sized_face* face_for(const face_request& request) {
    const std::unique_lock lock(cache().mutex);
    return cache().face_for(request);
}

int line_height(const sized_face& face) { return face.ascent + face.descent; }

namespace {

// Runs `measure` with the ASCII metrics already cached, which need no lock
// (they stay for the face's life); when one is missing, again from the start
// under the cache's lock, with metrics looked up and cached as needed.
template <class Measure>
auto measured(sized_face& face, Measure measure) {
    static const glyph_metrics none;
    bool missing = false;
    auto result = measure([&](char32_t c) -> const glyph_metrics& {
        if (const glyph_metrics* m = c < 128 ? face.ascii_metrics[c].load(std::memory_order_acquire) : nullptr) return *m;
        missing = true;
        return none;
    });
    if (!missing) return result;
    const std::unique_lock lock(cache().mutex);
    return measure([&](char32_t c) -> const glyph_metrics& { return cache().metrics(face, c); });
}

}  // namespace

std::int64_t advance_of(sized_face& face, std::string_view text) {
    return measured(face, [&](auto metrics) {
        std::int64_t advance = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            const utf8_char c = utf8_char_at(text, pos);
            advance += metrics(c.code_point).advance;
            pos += c.size;
        }
        return advance;
    });
}

bool may_reach(const sized_face& face, std::int64_t x, std::int64_t y, std::size_t bytes, int width, int height) {
    if (bytes == 0) return false;
    // Beyond 2^32 bytes the text reaches everywhere anyway; the cap keeps the product in range.
    const auto pens = std::int64_t(std::min<std::size_t>(bytes - 1, std::size_t(1) << 32));
    const std::int64_t left = x - face.reach_left;
    const std::int64_t right = x + pens * face.max_advance + face.reach_right;
    const std::int64_t baseline = y + face.ascent;
    const std::int64_t top = std::min(y, baseline - face.reach_up);
    const std::int64_t bottom = std::max(y + line_height(face), baseline + face.reach_down);
    return right > 0 && left < width && bottom > 0 && top < height;
}

namespace {

// The advance and ink box of `text`, its glyphs' measures given by `metrics`
// (anything with advance, left, top, width and rows).
template <class Metrics>
text_extent extent_of(const sized_face& face, std::string_view text, Metrics metrics) {
    text_extent extent{0, {0, 0, 0, 0}};
    pixel_box& box = extent.ink;
    bool empty = true;
    std::int64_t& pen = extent.advance;
    for (std::size_t pos = 0; pos < text.size();) {
        const utf8_char c = utf8_char_at(text, pos);
        const auto& glyph = metrics(c.code_point);
        if (glyph.width > 0 && glyph.rows > 0) {
            const pixel_box g{pen + glyph.left, std::int64_t(face.ascent) - glyph.top, pen + glyph.left + glyph.width,
                              std::int64_t(face.ascent) - glyph.top + glyph.rows};
            box = empty ? g
                        : pixel_box{std::min(box.left, g.left), std::min(box.top, g.top), std::max(box.right, g.right),
                                    std::max(box.bottom, g.bottom)};
            empty = false;
        }
        pen += glyph.advance;
        pos += c.size;
    }
    return extent;
}

}  // namespace

pixel_box ink_box(sized_face& face, std::string_view text) {
    return measured(face, [&](auto metrics) { return extent_of(face, text, metrics).ink; });
}

glyph_hold::glyph_hold(sized_face& face) : face_(face) { cache().mutex.lock_shared(); }

glyph_hold::~glyph_hold() {
    if (alone_)
        cache().mutex.unlock();
    else
        cache().mutex.unlock_shared();
}

bool glyph_hold::ready(std::string_view text) const {
    if (alone_) return true;
    return std::all_of(text.begin(), text.end(), [this](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 128 && face_.ascii[byte] != nullptr;
    });
}

void glyph_hold::alone() {
    if (alone_) return;
    cache().mutex.unlock_shared();
    cache().mutex.lock();
    alone_ = true;
}

int glyph_hold::reach_left() const { return face_.reach_left; }

int glyph_hold::ascent() const { return face_.ascent; }

// Held shared, every character asked for is one that ready() found rendered.
glyph_bitmap glyph_hold::glyph(char32_t character) {
    const rendered_glyph& g = alone_ ? cache().glyph(face_, character) : *face_.ascii[character];
    return {g.advance, g.left, g.top, g.width, g.rows, g.coverage.data()};
}

text_extent glyph_hold::extent(std::string_view text) {
    return extent_of(face_, text, [this](char32_t c) { return glyph(c); });
}

namespace {

// Places the glyphs of `text` found by `lookup` (a character's placed glyph,
// or nullopt when it has none at hand); false when it finds none for one.
// The pen moves by the advances the text is measured and drawn with.
template <class Lookup>
bool place_glyphs(sized_face& face, int x, int y, std::string_view text, Lookup lookup, std::vector<glyph_place>& out) {
    const std::int64_t baseline = std::int64_t(y) + face.ascent;
    std::int64_t pen = x;
    for (std::size_t pos = 0; pos < text.size();) {
        const utf8_char c = utf8_char_at(text, pos);
        const std::optional<face_cache::placed_glyph> glyph = lookup(c.code_point);
        if (!glyph) return false;
        out.push_back({glyph->face->file->path, glyph->face->file->index, glyph->index, face.pixels, pen, baseline});
        pen += glyph->advance;
        pos += c.size;
    }
    return true;
}

}  // namespace

// ASCII characters that the face has and has measured need no lock: their
// glyph indexes and metrics stay for the face's life.
std::vector<glyph_place> glyph_places(sized_face& face, int x, int y, std::string_view text) {
    std::vector<glyph_place> out;
    const auto known = [&face](char32_t c) -> std::optional<face_cache::placed_glyph> {
        const FT_UInt index = c < 128 ? face.file->ascii_index[c] : 0;
        const glyph_metrics* metrics = index != 0 ? face.ascii_metrics[c].load(std::memory_order_acquire) : nullptr;
        if (!metrics) return std::nullopt;
        return face_cache::placed_glyph{&face, index, metrics->advance};
    };
    if (place_glyphs(face, x, y, text, known, out)) return out;
    out.clear();
    const std::unique_lock lock(cache().mutex);
    const auto looked_up = [&face](char32_t c) { return std::optional(cache().placed(face, c)); };
    place_glyphs(face, x, y, text, looked_up, out);
    return out;
}

std::shared_ptr<const glyph_outline> outline_of(const glyph_place& place) {
    const std::unique_lock lock(cache().mutex);
    return cache().outline(place);
}

}  // namespace lcl::text
