#pragma once
// Replaying a recorded drawing on a cairo context, and cairo's font faces for
// the text engine's font files, kept for as long as a file is written.
#include "control/drawing.h"
#include "output/cairo_library.h"
#include "output/page_size.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace ulvetrak_output {

// cairo's faces by font file and index, made once for the whole process: a
// face is loaded and its glyphs' outlines kept once, not for every file.
class font_faces {
public:
    font_faces() = default;
    ~font_faces();
    font_faces(const font_faces&) = delete;
    font_faces& operator=(const font_faces&) = delete;
    // The face of that index in that file; thread-safe.
    cairo_font_face_t* face(const std::string& file, int index);

private:
    std::mutex mutex_;
    std::map<std::pair<std::string, int>, cairo_font_face_t*> faces_;
};

font_faces& shared_font_faces();

// Draws the page: the background, then the drawing turned as it says, in
// pixels of 1/dots_per_inch inch (cairo's units are points).
void replay(cairo_t* cr, const ulvetraku::drawing& drawing, int width, int height, int dots_per_inch,
            font_faces& fonts);

// Raises std::runtime_error with cairo's message when the status is not success.
void check(cairo_status_t status, const std::string& what);

}  // namespace ulvetrak_output
