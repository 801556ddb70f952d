#include "output/file_formats.h"

#include "control/rendering.h"
#include "platform/graphics/errors.h"

#include <array>
#include <cctype>
#include <stdexcept>
#include <vector>

namespace ulvetrak_output {

namespace {

std::string png_file(ulvetraku::Ulvetrak& control, int dots_per_inch) {
    return ulvetraku::png_bytes(control, dots_per_inch);
}

std::string bmp_file(ulvetraku::Ulvetrak& control, int dots_per_inch) {
    return ulvetraku::bmp_bytes(control, dots_per_inch);
}

// The recorded drawing as it is, so that a render is not repeated for the
// file; a control that records nothing is rendered with a recording.
template <vector_format format>
std::string vector_drawing_file(ulvetraku::Ulvetrak& control, int dots_per_inch) {
    const int dpi = dots_per_inch > 0 ? dots_per_inch : ulvetraku::default_dpi;
    if (!control.recording) return vector_picture(control, format, dpi);
    return vector_file(*control.recording, control.Width(), control.Height(), format, dpi);
}

constexpr std::array<file_format, 5> formats{{
    {"PNG", ".png", std::nullopt, true, png_file},
    {"BMP", ".bmp", std::nullopt, false, bmp_file},
    {"SVG", ".svg", vector_format::svg, true, vector_drawing_file<vector_format::svg>},
    {"PDF", ".pdf", vector_format::pdf, true, vector_drawing_file<vector_format::pdf>},
    {"EPS", ".eps", vector_format::eps, false, vector_drawing_file<vector_format::eps>},
}};

bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    text.remove_prefix(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(suffix[i])))
            return false;
    return true;
}

// "a, b or c" of the field of the formats that `which` takes.
template <typename Field, typename Which>
std::string listed(Field field, Which which) {
    std::vector<std::string_view> items;
    for (const file_format& f : formats)
        if (which(f)) items.push_back(f.*field);
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
        text += items[i];
    }
    return text;
}

}  // namespace

std::span<const file_format> file_formats() { return formats; }

const file_format* file_format_of(std::string_view path) {
    for (const file_format& f : formats)
        if (ends_with_ignoring_case(path, f.extension)) return &f;
    return nullptr;
}

const file_format& default_file_format() { return formats[0]; }

std::string extensions_listed() {
    return listed(&file_format::extension, [](const file_format&) { return true; });
}

std::string transparent_formats_listed() {
    return listed(&file_format::name, [](const file_format& f) { return f.transparent_background; });
}

std::string file_bytes(ulvetraku::Ulvetrak& control, const file_format& format, const std::string& path,
                       int dots_per_inch) {
    try {
        return format.bytes(control, dots_per_inch);
    } catch (const lcl::EOutOfResources&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(ulvetraku::write_failure(path, e.what()));
    }
}

bool holds_cmyk(const file_format& format) {
    return format.vector && holds_colors(*format.vector, color_model::cmyk);
}

std::string cmyk_formats_listed() { return listed(&file_format::name, holds_cmyk); }

std::string file_bytes(ulvetraku::Ulvetrak& control, const file_format& format, const std::string& path,
                       int dots_per_inch, color_model colors) {
    if (colors == color_model::rgb) return file_bytes(control, format, path, dots_per_inch);
    if (!holds_cmyk(format))
        throw std::runtime_error(ulvetraku::write_failure(
            path, std::string(format.name) + " files hold RGB colours only; write " + cmyk_formats_listed() +
                      " for CMYK"));
    const int dpi = dots_per_inch > 0 ? dots_per_inch : ulvetraku::default_dpi;
    try {
        if (!control.recording) return vector_picture(control, *format.vector, dpi, colors);
        return vector_file(*control.recording, control.Width(), control.Height(), *format.vector, dpi, colors);
    } catch (const lcl::EOutOfResources&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(ulvetraku::write_failure(path, e.what()));
    }
}

std::string file_bytes(ulvetraku::Ulvetrak& control, const std::string& path, int dots_per_inch) {
    const file_format* format = file_format_of(path);
    if (!format)
        throw std::runtime_error(
            ulvetraku::write_failure(path, "no format has its extension; name a " + extensions_listed() + " file"));
    return file_bytes(control, *format, path, dots_per_inch);
}

void write_file(ulvetraku::Ulvetrak& control, const std::string& path, int dots_per_inch) {
    ulvetraku::write_bytes(path, file_bytes(control, path, dots_per_inch));
}

}  // namespace ulvetrak_output
