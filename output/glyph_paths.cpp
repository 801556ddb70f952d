#include "output/glyph_paths.h"

#include "output/svg_numbers.h"

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace ulvetrak_output {

namespace {

using lcl::text::glyph_outline;

// Beyond this many bytes of path data the cache is emptied before the next
// glyph is added (files being written keep theirs alive).
constexpr std::size_t path_budget = std::size_t(8) << 20;
constexpr std::size_t entry_overhead = 96;

// Path data written compactly: a command letter only where the command
// changes (pairs after a move continue as lines), and no space before a minus
// sign or after a letter.
class path_writer {
public:
    void command(char letter, const glyph_outline::point* p, std::size_t points) {
        if (letter != last_ && !(letter == 'L' && last_ == 'M')) {
            data_ += letter;
            after_letter_ = true;
        }
        last_ = letter;
        for (std::size_t k = 0; k < points; ++k) {
            coordinate(p[k].x);
            coordinate(p[k].y);
        }
    }
    void close() {
        data_ += 'Z';
        last_ = 'Z';
        after_letter_ = true;
    }
    const std::string& data() const { return data_; }

private:
    void coordinate(double pixels) {
        const long long units = std::llround(pixels * glyph_units_per_pixel);
        if (!after_letter_ && units >= 0) data_ += ' ';
        append_number(data_, units);
        after_letter_ = false;
    }
    std::string data_;
    char last_ = 0;
    bool after_letter_ = true;
};

// Each contour closed before the next opens, and the last at the end.
std::string path_data(const glyph_outline& outline) {
    using step = glyph_outline::step;
    path_writer out;
    const glyph_outline::point* p = outline.points.data();
    for (const step s : outline.steps) {
        if (s == step::move && p != outline.points.data()) out.close();
        const std::size_t points = s == step::conic ? 2 : s == step::cubic ? 3 : 1;
        out.command(s == step::move ? 'M' : s == step::line ? 'L' : s == step::conic ? 'Q' : 'C', p, points);
        p += points;
    }
    if (!outline.steps.empty()) out.close();
    return out.data();
}

struct path_cache {
    std::mutex mutex;
    std::map<std::tuple<std::string, int, unsigned, int>, std::shared_ptr<const std::string>> paths;
    std::size_t bytes = 0;
};

}  // namespace

std::shared_ptr<const std::string> glyph_path_data(const lcl::text::glyph_place& place) {
    static path_cache cache;
    auto key = std::make_tuple(place.file, place.face_index, place.glyph, place.pixels_per_em);
    {
        const std::lock_guard lock(cache.mutex);
        if (const auto found = cache.paths.find(key); found != cache.paths.end()) return found->second;
    }
    auto made = std::make_shared<const std::string>(path_data(*lcl::text::outline_of(place)));
    const std::lock_guard lock(cache.mutex);
    if (cache.bytes > path_budget) {
        cache.paths.clear();
        cache.bytes = 0;
    }
    cache.bytes += made->size() + place.file.size() + entry_overhead;
    return cache.paths.emplace(std::move(key), std::move(made)).first->second;
}

}  // namespace ulvetrak_output
