#include "output/glyph_paths.h"

#include "output/svg_text.h"

#include <cmath>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <tuple>

namespace ulvetrak_output {

namespace {

using lcl::text::glyph_outline;

// Beyond this many bytes of path data the cache is emptied before the next
// glyph is added (files being written keep theirs alive).
constexpr std::size_t path_budget = std::size_t(8) << 20;
constexpr std::size_t entry_overhead = 96;
// Paths a thread keeps in front of the shared ones before it lets them go.
constexpr std::size_t seen_limit = 4096;

// Path data written compactly in whole glyph units: relative commands,
// lines along an axis as h and v, a command letter only where the command
// changes (pairs after a move continue as lines), and no space before a minus
// sign or after a letter.
class path_writer {
public:
    // A move, line, conic (q) or cubic (c) step to the last of its points.
    void step(char letter, const glyph_outline::point* p, std::size_t points) {
        const long long x = units(p[points - 1].x), y = units(p[points - 1].y);
        if (letter == 'l' && (x == x_ || y == y_)) {
            command(y == y_ ? 'h' : 'v');
            number(y == y_ ? x - x_ : y - y_);
        } else {
            command(letter);
            for (std::size_t k = 0; k < points; ++k) {
                number(units(p[k].x) - x_);
                number(units(p[k].y) - y_);
            }
        }
        x_ = x;
        y_ = y;
        if (letter == 'm') start_x_ = x, start_y_ = y;
    }
    // Closes the contour: the pen goes back to its start.
    void close() {
        command('z');
        x_ = start_x_;
        y_ = start_y_;
    }
    std::string take() && { return std::move(data_).take(); }

private:
    static long long units(double pixels) { return std::llround(pixels * glyph_units_per_pixel); }
    void command(char letter) {
        if (letter != last_ && !(letter == 'l' && last_ == 'm')) {
            data_ << letter;
            after_letter_ = true;
        }
        last_ = letter;
    }
    void number(long long v) {
        if (!after_letter_ && v >= 0) data_ << ' ';
        data_ << v;
        after_letter_ = false;
    }
    svg_text data_;
    char last_ = 0;
    bool after_letter_ = true;
    long long x_ = 0, y_ = 0, start_x_ = 0, start_y_ = 0;
};

// Each contour closed before the next opens, and the last at the end.
std::string path_data(const glyph_outline& outline) {
    using step = glyph_outline::step;
    path_writer out;
    const glyph_outline::point* p = outline.points.data();
    for (const step s : outline.steps) {
        if (s == step::move && p != outline.points.data()) out.close();
        const std::size_t points = s == step::conic ? 2 : s == step::cubic ? 3 : 1;
        out.step(s == step::move ? 'm' : s == step::line ? 'l' : s == step::conic ? 'q' : 'c', p, points);
        p += points;
    }
    if (!outline.steps.empty()) out.close();
    return std::move(out).take();
}

// Paths by glyph, pixels per em, face index and font file: most look-ups
// are told apart by the glyph before the file's name is compared, and none
// copies the name.
struct path_key {
    unsigned glyph;
    int pixels_per_em, face_index;
    std::string file;
};
struct key_order {
    using is_transparent = void;
    static auto viewed(const path_key& k) {
        return std::make_tuple(k.glyph, k.pixels_per_em, k.face_index, std::string_view(k.file));
    }
    static auto viewed(const lcl::text::glyph_place& p) {
        return std::make_tuple(p.glyph, p.pixels_per_em, p.face_index, std::string_view(p.file));
    }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return viewed(a) < viewed(b);
    }
};
using path_map = std::map<path_key, std::shared_ptr<const std::string>, key_order>;

path_key key_of(const lcl::text::glyph_place& p) { return {p.glyph, p.pixels_per_em, p.face_index, p.file}; }

// The paths of every thread; a path is made once for the process.
std::shared_ptr<const std::string> shared_path_data(const lcl::text::glyph_place& place) {
    static std::shared_mutex mutex;
    static path_map paths;
    static std::size_t bytes = 0;
    {
        const std::shared_lock lock(mutex);
        if (const auto found = paths.find(place); found != paths.end()) return found->second;
    }
    auto made = std::make_shared<const std::string>(path_data(*lcl::text::outline_of(place)));
    const std::unique_lock lock(mutex);
    if (bytes > path_budget) {
        paths.clear();
        bytes = 0;
    }
    bytes += made->size() + place.file.size() + entry_overhead;
    return paths.emplace(key_of(place), std::move(made)).first->second;
}

}  // namespace

// Each thread keeps the paths it looked up, so that files look their glyphs
// up without a lock shared by the threads.
std::shared_ptr<const std::string> glyph_path_data(const lcl::text::glyph_place& place) {
    thread_local path_map seen;
    if (const auto found = seen.find(place); found != seen.end()) return found->second;
    std::shared_ptr<const std::string> path = shared_path_data(place);
    if (seen.size() >= seen_limit) seen.clear();
    seen.emplace(key_of(place), path);
    return path;
}

}  // namespace ulvetrak_output
