#include "check/symbol_check.h"

#include <cmath>
#include <cstdio>

// The symbol contrast of the colours a control draws in, as ISO/IEC 15416
// (print quality of linear symbols, also applied to 2-D symbols by ISO/IEC
// 15415) defines it: the highest reflectance less the lowest. A colour's
// reflectance is taken as its relative luminance, the CIE Y of the sRGB
// colour: what a camera reader sees in the grey image it decodes, and the
// light a white-light scanner gets back. Below 20% the standard grades the
// symbol F, one that scanners are not expected to read.
namespace ulvetraku {

namespace {

constexpr double least_readable_contrast = 0.20;

// The linear light of an sRGB component.
double linear(std::uint8_t component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(lcl::TColor color) {
    return 0.2126 * linear(lcl::Red(color)) + 0.7152 * linear(lcl::Green(color)) + 0.0722 * linear(lcl::Blue(color));
}

std::string hex(lcl::TColor color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", lcl::Red(color), lcl::Green(color), lcl::Blue(color));
    return text;
}

}  // namespace

void check_contrast(const Ulvetrak& control, std::vector<finding>& findings) {
    if (control.transparent_background) return;  // what shows through is not known here
    const lcl::TColor ink = control.ink_color(), paper = control.paper_color();
    const double contrast = std::abs(luminance(paper) - luminance(ink));
    if (contrast >= least_readable_contrast) return;
    findings.push_back({severity::warning, 0,
                        std::string(symbology_name(control.kind)) + ": the colour " + hex(ink) + " on " + hex(paper) +
                            " has a symbol contrast of " + std::to_string(int(contrast * 100)) +
                            "% (the difference of their luminances), below the " +
                            std::to_string(int(least_readable_contrast * 100)) +
                            "% that ISO/IEC 15416 asks of a readable symbol; choose a darker foreground or a lighter "
                            "background"});
}

}  // namespace ulvetraku
