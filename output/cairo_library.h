#pragma once
// cairo's functions, loaded from libcairo.so.2 when the first vector file is
// made: programs that write none (most single calls of the command) do not
// load cairo and the libraries it needs at start-up.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>

namespace ulvetrak_output {

// The functions the vector files use, by their names without "cairo_".
// clang-format off
#define ULVETRAK_CAIRO_FUNCTIONS(F) \
    F(clip) F(create) F(destroy) F(fill) F(font_face_destroy) F(ft_font_face_create_for_pattern) \
    F(matrix_init) F(pdf_surface_create) F(pdf_surface_create_for_stream) F(pdf_surface_set_size) \
    F(ps_surface_create_for_stream) F(ps_surface_set_eps) F(rectangle) F(restore) F(save) F(scale) \
    F(set_font_face) F(set_font_size) F(set_source_rgb) F(show_glyphs) F(show_page) F(status) \
    F(status_to_string) F(surface_destroy) F(surface_finish) F(surface_status) F(transform)
// clang-format on

struct cairo_functions {
#define ULVETRAK_CAIRO_MEMBER(name) decltype(&::cairo_##name) name;
    ULVETRAK_CAIRO_FUNCTIONS(ULVETRAK_CAIRO_MEMBER)
#undef ULVETRAK_CAIRO_MEMBER
};

// The functions, cairo loaded on the first call (thread-safe); raises
// std::runtime_error saying what to install when cairo cannot be loaded.
const cairo_functions& cairo();

}  // namespace ulvetrak_output
